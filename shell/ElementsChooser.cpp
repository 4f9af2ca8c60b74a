#include "ElementsChooser.h"

#include <QPixmap>

#include "Device.h"

TElementsChooser::TElementsChooser(EditorState& state)
    : SkinnedWindow("ElementsChooser", 350, 240), state_(state) {
  Image1 = AddPicture({0, 0, 350, 240});
  Image1->setPixmap(QPixmap::fromImage(ResourcePicture("ELEMENTSCHOOSER_BACK")));
  ButtonImage1 = AddButton(1, 208, "OK", true);
  ButtonImage2 = AddButton(60, 208, "CANCEL", true);
  ButtonImage3 = AddButton(313, 4, "UP", true);
  ButtonImage4 = AddButton(313, 181, "DOWN", true);
  FormCreate();
}

void TElementsChooser::FormCreate() { SkinButtons(ProgramResources(), state_, "PALETA"); }
