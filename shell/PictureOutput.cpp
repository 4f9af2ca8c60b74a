#include "PictureOutput.h"

#include <QFileInfo>
#include <QPrinter>

#include "BeforeAfter.h"
#include "Capture.h"
#include "Device.h"
#include "Dialogs.h"
#include "PictureCodecs.h"
#include "PicturePrint.h"
#include "zmienne.h"

namespace {

// Entry 2 is PNG here; SaveTargetFor counts PNG as entry 3 of the picture filter.
inline const char* const BeforeAfterFilter = "JPEG Image File (*.jpg)|*.jpg|PNG Image File (*.png)|*.png";

QString PhotoFolder(const EditorState& state) {
  const QString photo = QString::fromStdString(state.PictureFileName);
  return photo.isEmpty() ? QString() : QFileInfo(photo).absolutePath();
}

}  // namespace

void PictureOutput::SavePicture() {
  if (state_.Doc.DocWidth <= 0 || state_.Doc.DocHeight <= 0) return;
  const auto choice = services_.dialogs.SaveFile(&window_, PhotoFolder(state_), SavePictureFilter);
  if (!choice) return;
  const SaveTarget target = SaveTargetFor(choice->FileName, choice->FilterIndex);
  const WriteResult written = WritePicture(PrintToBMP(state_, services_.GLView.GLWindowHandle), target);
  if (written.Ok) saved_.MarkSaved();
  else services_.dialogs.Error(&window_, LangString(state_, "Blad"), written.Message);
}

void PictureOutput::PrintPicture() {
  if (state_.Doc.DocWidth <= 0 || state_.Doc.DocHeight <= 0) return;
  // High resolution: the page is measured in the printer's own pixels, so the picture
  // keeps its detail instead of being reduced to screen resolution.
  QPrinter printer(QPrinter::HighResolution);
  if (!services_.dialogs.Print(&window_, printer)) return;
  const QString failure = PrintPictureOn(printer, PrintToBMP(state_, services_.GLView.GLWindowHandle),
                                         LangString(state_, "Stopka"));
  // The printer's own reason is technical and untranslated; the user gets the language
  // file's message.
  if (!failure.isEmpty()) services_.dialogs.Error(&window_, LangString(state_, "Blad"), LangString(state_, "BladDruku"));
}

void PictureOutput::SaveBeforeAfter() {
  if (state_.Doc.DocWidth <= 0 || state_.Doc.DocHeight <= 0) return;
  const auto choice = services_.dialogs.SaveFile(&window_, PhotoFolder(state_), BeforeAfterFilter);
  if (!choice) return;
  const SaveTarget target = SaveTargetFor(choice->FileName, choice->FilterIndex == 2 ? 3 : 1);
  const QImage both = BeforeAfter::SideBySide(BeforeAfter::AcceptedPhoto(state_),
                                              PrintToBMP(state_, services_.GLView.GLWindowHandle));
  const WriteResult written = WritePicture(both, target);
  if (written.Ok) saved_.MarkSaved();
  else services_.dialogs.Error(&window_, LangString(state_, "Blad"), written.Message);
}
