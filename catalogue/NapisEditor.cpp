/*
 * Lays out a fixed 400 x 160 window in code: a background picture, two captioned buttons, then
 * their skin.
 */
#include "NapisEditor.h"

#include <QPixmap>

#include "Device.h"

TNapisEditor::TNapisEditor(EditorState& state)
    : SkinnedWindow("NapisEditor", 400, 160), state_(state) {
  // Covers the whole window, so it must be created before the buttons that lie over it.
  Image1 = new QLabel(this);
  Image1->setGeometry(0, 0, 400, 160);
  Image1->setPixmap(QPixmap::fromImage(ResourcePicture("NAPISEDITOR_BACK")));
  ButtonImage1 = new TButtonImage(this);
  ButtonImage1->move(1, 128);
  ButtonImage1->SetCaption("OK");
  ButtonImage1->SetBounceUp(true);
  ButtonImage2 = new TButtonImage(this);
  ButtonImage2->move(60, 128);
  ButtonImage2->SetCaption("CANCEL");
  ButtonImage2->SetBounceUp(true);
  FormCreate();
}

void TNapisEditor::FormCreate() { SkinButtons(ProgramResources(), state_, "PALETA"); }
