/*
 * Lays out the 300 x 300 colour chooser window: a background, the hue strip, a label for the
 * colour field, and OK and CANCEL buttons, which are skinned last.
 */
#include "ColorChooser.h"

#include <QPixmap>

#include "Device.h"

TColorChooser::TColorChooser(EditorState& state)
    : SkinnedWindow("ColorChooser", 300, 300), state_(state) {
  // Qt stacks later siblings on top, so the background must be created before the other children.
  Image1 = new QLabel(this);
  Image1->setGeometry(0, 0, 300, 300);
  Image1->setPixmap(QPixmap::fromImage(ResourcePicture("COLORCHOOSER_BACK")));
  Image2 = new QLabel(this);
  Image2->setGeometry(263, 7, 29, 250);
  Image2->setPixmap(QPixmap::fromImage(ResourcePicture("HUE_STRIP")));
  Image3 = new QLabel(this);
  Image3->setGeometry(8, 8, 249, 249);
  ButtonImage1 = new TButtonImage(this);
  ButtonImage1->move(1, 268);
  ButtonImage1->SetCaption("OK");
  ButtonImage1->SetBounceUp(true);
  ButtonImage2 = new TButtonImage(this);
  ButtonImage2->move(60, 268);
  ButtonImage2->SetCaption("CANCEL");
  ButtonImage2->SetBounceUp(true);
  FormCreate();
}

void TColorChooser::FormCreate() { SkinButtons(ProgramResources(), state_, "PALETA"); }
