#include "NapisEditor.h"

#include <QPixmap>

#include "Device.h"

TNapisEditor::TNapisEditor(EditorState& state)
    : SkinnedWindow("NapisEditor", 400, 160), state_(state) {
  Image1 = AddPicture({0, 0, 400, 160});
  Image1->setPixmap(QPixmap::fromImage(ResourcePicture("NAPISEDITOR_BACK")));
  ButtonImage1 = AddButton(1, 128, "OK", true);
  ButtonImage2 = AddButton(60, 128, "CANCEL", true);
  FormCreate();
}

void TNapisEditor::FormCreate() { SkinButtons(ProgramResources(), state_, "PALETA"); }
