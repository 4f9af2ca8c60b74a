/*
 * Lays out a fixed 350 x 240 window in code: a background picture, then four captioned buttons
 * over it, then the skin for them.
 */
#include "ElementsChooser.h"

#include <QPixmap>

#include "Device.h"

TElementsChooser::TElementsChooser(EditorState& state)
    : SkinnedWindow("ElementsChooser", 350, 240), state_(state) {
  // Made before the buttons because Qt stacks later siblings on top; created last, this
  // window-sized label would cover them.
  Image1 = new QLabel(this);
  Image1->setGeometry(0, 0, 350, 240);
  Image1->setPixmap(QPixmap::fromImage(ResourcePicture("ELEMENTSCHOOSER_BACK")));
  ButtonImage1 = new TButtonImage(this);
  ButtonImage1->move(1, 208);
  ButtonImage1->SetCaption("OK");
  ButtonImage1->SetBounceUp(true);
  ButtonImage2 = new TButtonImage(this);
  ButtonImage2->move(60, 208);
  ButtonImage2->SetCaption("CANCEL");
  ButtonImage2->SetBounceUp(true);
  ButtonImage3 = new TButtonImage(this);
  ButtonImage3->move(313, 4);
  ButtonImage3->SetCaption("UP");
  ButtonImage3->SetBounceUp(true);
  ButtonImage4 = new TButtonImage(this);
  ButtonImage4->move(313, 181);
  ButtonImage4->SetCaption("DOWN");
  ButtonImage4->SetBounceUp(true);
  FormCreate();
}

void TElementsChooser::FormCreate() { SkinButtons(ProgramResources(), state_, "PALETA"); }
