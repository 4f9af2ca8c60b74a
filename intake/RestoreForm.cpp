#include "RestoreForm.h"

#include <QPixmap>

#include "Device.h"

TRestoreForm::TRestoreForm(EditorState& state) : SkinnedWindow("Restore", 1024, 768), state_(state) {
  ImageBack = new QLabel(this);
  ImageBack->setGeometry(0, 0, 1024, 768);
  ButtonImage1 = new TButtonImage(this);
  ButtonImage1->move(17, 0);
  ButtonImage1->SetCaption("ZOOMIN");
  ButtonImage1->SetBounceUp(true);
  ButtonImage2 = new TButtonImage(this);
  ButtonImage2->move(90, 0);
  ButtonImage2->SetCaption("ZOOMOUT");
  ButtonImage2->SetBounceUp(true);
  ButtonImage4 = new TButtonImage(this);
  ButtonImage4->move(163, 0);
  ButtonImage4->SetCaption("UNDO");
  ButtonImage4->SetBounceUp(true);
  ButtonImage3 = new TButtonImage(this);
  ButtonImage3->move(236, 0);
  ButtonImage3->SetCaption("DONE");
  ButtonImage3->SetBounceUp(true);
  ButtonImageShape = new TButtonImage(this);
  ButtonImageShape->move(448, 0);
  ButtonImageShape->SetCaption("SHAPE");
  ButtonImageShape->SetBounceUp(false);
  FormCreate();
}

void TRestoreForm::FormCreate() {
  move(0, 0);
  SkinButtons(ProgramResources(), state_, "RESTOREMAIN");
  ImageBack->setPixmap(QPixmap::fromImage(ResourcePicture("RES_RESTOREMAIN_BACK")));
}
