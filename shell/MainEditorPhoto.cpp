// Opening a photo: the photo group's first tool picks a file, decodes it and hands it
// over for retouching with the main render tick stopped; the retouched photo comes back
// to become the document.
#include <QDir>
#include <QFileInfo>
#include <utility>

#include "Device.h"
#include "Dialogs.h"
#include "DocumentSetup.h"
#include "GLSurface.h"
#include "MainEditor.h"
#include "PictureCodecs.h"
#include "PictureRefusal.h"
#include "EditTransaction.h"
#include "FinishChoices.h"
#include "zmienne.h"

void TMainEditor::OpenPhoto() {
  const std::optional<QString> chosen =
      services_.dialogs.OpenFile(this, OpenPictureDialogFolder, OpenPictureFilter);
  if (!chosen) {
    BounceUpAll(nullptr);
    return;
  }
  OpenPhotoFile(*chosen);
}

void TMainEditor::OpenPhotoFile(const QString& chosen) {
  const auto missing = [this] {
    services_.dialogs.Error(this, LangString(state_, "Blad"), LangString(state_, "BrakPliku"));
    BounceUpAll(nullptr);
  };
  if (!QFileInfo(chosen).isFile()) return missing();
  if (QFileInfo(chosen).suffix().toLower() == "ora") {
    OpenProject(chosen);
    BounceUpAll(nullptr);
    return;
  }

  // Decoded before anything changes, so that a file refused for its name or its data
  // leaves the current document's name and placed elements alone.
  const LoadedPicture loaded = LoadPicture(chosen);
  if (loaded.Error == PictureError::Missing) return missing();
  if (loaded.Error != PictureError::None || loaded.Picture.isNull() || !OnPhotoOpened) {
    services_.dialogs.Error(this, LangString(state_, "Blad"), RefusalText(state_, loaded, chosen));
    return;
  }
  state_.PictureFileName = chosen.toStdString();
  state_.Doc.PlacedLast = -1;

  Timer1->stop();
  OnPhotoOpened(loaded.Picture);

  state_.Doc.TintOpacity = 0.7f;
  state_.Doc.PaintOpacity = 1.0f;
  state_.Doc.LowerAmount = -1.0f;
  state_.Doc.PaintMaskActive = false;
  tools::ApplyRememberedChoices(state_, *services_.Settings);
  state_.Tools.ToolMode = model::ToolMode::ModeNone;

  BounceUpAll(nullptr);
}

void TMainEditor::AcceptPhoto(const QImage& photo) {
  if (services_.GLView.GLWindowHandle) services_.GLView.GLWindowHandle->MakeCurrent();
  DocumentSetup::AcceptPhoto(state_, photo, {Panel1->width(), Panel1->height()});
  // A new photo starts a new history: the old steps describe another document, and the
  // pictures of its own are no one's any more.
  edits_->Restart();
  ReleaseOwnTextures(std::exchange(ownTextures_, {}));
  projectFileName_.clear();
  MarkSaved();
  ScrollBarX->setMaximum(state_.View.ScrollRangeX);
  ScrollBarY->setMaximum(state_.View.ScrollRangeY);
  Timer1->start();
  // The retouch window has gone; the keys (undo, zoom, Escape) belong to the editor now,
  // also where no window manager passes the focus on.
  activateWindow();
}
