#include "ColorChooser.h"

#include <QPixmap>

#include "Device.h"

TColorChooser::TColorChooser(EditorState& state)
    : SkinnedWindow("ColorChooser", 300, 300), state_(state) {
  Image1 = AddPicture({0, 0, 300, 300});
  Image1->setPixmap(QPixmap::fromImage(ResourcePicture("COLORCHOOSER_BACK")));
  Image2 = AddPicture({263, 7, 29, 250});
  Image2->setPixmap(QPixmap::fromImage(ResourcePicture("HUE_STRIP")));
  Image3 = AddPicture({8, 8, 249, 249});
  ButtonImage1 = AddButton(1, 268, "OK", true);
  ButtonImage2 = AddButton(60, 268, "CANCEL", true);
  FormCreate();
}

void TColorChooser::FormCreate() { SkinButtons(ProgramResources(), state_, "PALETA"); }
