/*
 * Builds the retouch window: a background picture and a row of buttons are created first, then
 * skinned.
 */
#include "RestoreForm.h"

#include <QPixmap>

#include "Device.h"

TRestoreForm::TRestoreForm(EditorState& state) : SkinnedWindow("Restore", 1024, 768), state_(state) {
  ImageBack = AddPicture({0, 0, 1024, 768});
  ButtonImage1 = AddButton(17, 0, "ZOOMIN", true);
  ButtonImage2 = AddButton(90, 0, "ZOOMOUT", true);
  ButtonImage4 = AddButton(163, 0, "UNDO", true);
  ButtonImage3 = AddButton(236, 0, "DONE", true);
  ButtonImageShape = AddButton(448, 0, "SHAPE", false);
  // Must come after the widgets are created, since it sets the pixmap through ImageBack.
  FormCreate();
}

void TRestoreForm::FormCreate() {
  move(0, 0);
  SkinButtons(ProgramResources(), state_, "RESTOREMAIN");
  ImageBack->setPixmap(QPixmap::fromImage(ResourcePicture("RES_RESTOREMAIN_BACK")));
}
