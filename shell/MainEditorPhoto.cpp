// Opening a photo: the photo group's first tool picks a file, decodes it into the
// retouch window and hands over to it, with the main render tick stopped meanwhile.
#include <QFileInfo>

#include "Device.h"
#include "Dialogs.h"
#include "MainEditor.h"
#include "PictureCodecs.h"
#include "RestoreForm.h"
#include "zmienne.h"

void TMainEditor::AttachRestoreForm(TRestoreForm& restoreForm) {
  restoreForm_ = &restoreForm;
  ButtonImage15->OnClick = [this](TButtonImage*) { ButtonImage15Click(); };
}

void TMainEditor::ButtonImage15Click() {
  state_.ToolMode = 0;
  if (!ButtonImage15->ButtonState()) {
    // The user released the latched tool: only an open outline is abandoned.
    state_.OutlineClosed = true;
    state_.OutlineCount = 0;
    return;
  }
  BounceUpAll(ButtonImage15);
  // The other groups' first tools arrive with the tool palette.
  if (state_.CurrentGroup == "ZDJECIE") OpenPhoto();
}

void TMainEditor::OpenPhoto() {
  const std::optional<QString> chosen =
      services_.dialogs.OpenFile(this, OpenPictureDialogFolder, OpenPictureFilter);
  if (!chosen) {
    BounceUpAll(nullptr);
    return;
  }
  const auto missing = [this] {
    services_.dialogs.Error(this, LangString(state_, "Blad"), LangString(state_, "BrakPliku"));
    BounceUpAll(nullptr);
  };
  if (!QFileInfo(*chosen).isFile()) return missing();

  // Decoded before anything changes, so that a file refused for its name or its data
  // leaves the current document's name and placed elements alone.
  const LoadedPicture loaded = LoadPicture(*chosen);
  if (loaded.Error == PictureError::Missing) return missing();
  if (loaded.Error != PictureError::None || loaded.Picture.isNull() || !restoreForm_) {
    services_.dialogs.Error(this, LangString(state_, "Blad"), LangString(state_, "FormatPliku"));
    return;
  }
  state_.PictureFileName = chosen->toStdString();
  state_.PlacedLast = -1;
  restoreForm_->SetPicture(loaded.Picture);

  Timer1->stop();
  restoreForm_->LoadSettings();
  restoreForm_->show();
  restoreForm_->raise();
  restoreForm_->activateWindow();

  state_.TintOpacity = 0.7f;
  state_.PaintOpacity = 1.0f;
  state_.LowerAmount = -1.0f;
  state_.PaintMaskActive = false;
  state_.ToolMode = 0;

  BounceUpAll(nullptr);
}
