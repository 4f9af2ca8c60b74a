// The final picture leaves the program: saved as a JPEG, bitmap or PNG file, or printed.
// Both take the picture from the offscreen capture, so what is written is the final
// view at one document pixel per pixel, without editing marks.
#include <QFileInfo>
#include <QPrinter>

#include "Device.h"
#include "Dialogs.h"
#include "MainEditor.h"
#include "PictureCodecs.h"
#include "PicturePrint.h"
#include "zmienne.h"

void TMainEditor::SavePicture() {
  if (state_.Doc.DocWidth > 0 && state_.Doc.DocHeight > 0) {
    const QString photo = QString::fromStdString(state_.PictureFileName);
    const QString folder = photo.isEmpty() ? QString() : QFileInfo(photo).absolutePath();
    if (const auto choice = services_.dialogs.SaveFile(this, folder, SavePictureFilter)) {
      const SaveTarget target = SaveTargetFor(choice->FileName, choice->FilterIndex);
      const WriteResult written = WritePicture(PrintToBMP(), target);
      if (written.Ok) MarkSaved();
      else services_.dialogs.Error(this, LangString(state_, "Blad"), written.Message);
    }
  }
  BounceUpAll(nullptr);
}

void TMainEditor::PrintPicture() {
  if (state_.Doc.DocWidth > 0 && state_.Doc.DocHeight > 0) {
    // High resolution: the page is measured in the printer's own pixels, so the picture
    // keeps its detail instead of being reduced to screen resolution.
    QPrinter printer(QPrinter::HighResolution);
    if (services_.dialogs.Print(this, printer)) {
      const QString failure =
          PrintPictureOn(printer, PrintToBMP(), LangString(state_, "Stopka"));
      // The printer's own reason is technical and untranslated; the user gets the
      // language file's message.
      if (!failure.isEmpty())
        services_.dialogs.Error(this, LangString(state_, "Blad"), LangString(state_, "BladDruku"));
    }
  }
  BounceUpAll(nullptr);
}

void TMainEditor::BounceUpAll(TButtonImage* except) {
  for (TButtonImage* button : findChildren<TButtonImage*>())
    if (button != except && !button->BounceUp() && button->ButtonState())
      button->SetButtonState(false);
}
