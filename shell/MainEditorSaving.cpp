// What is saved and what is not: the document's version when a project or a picture was
// last written, the title's mark while edits are not in either, and the question that
// keeps them from being lost on the way out or when the picture is closed.
#include "Device.h"
#include "Dialogs.h"
#include "DocumentTitle.h"
#include "EditTransaction.h"
#include "MainEditor.h"
#include "zmienne.h"

namespace {
// The window's own caption, shown alone while there is no document.
constexpr std::string_view Caption = "MainEditor";
}  // namespace

void TMainEditor::WatchSavedState() {
  edits_->OnChanged([this] { UpdateTitle(); });
  MarkSaved();
}

bool TMainEditor::HasUnsavedEdits() const {
  return state_.Doc.DocWidth > 0 && state_.Doc.DocHeight > 0 && edits_->Version() != savedVersion_;
}

void TMainEditor::MarkSaved() {
  savedVersion_ = edits_->Version();
  UpdateTitle();
}

void TMainEditor::ForgetSaved() {
  // No version of the edit history is 0.
  savedVersion_ = 0;
  UpdateTitle();
}

void TMainEditor::UpdateTitle() {
  const bool document = state_.Doc.DocWidth > 0 && state_.Doc.DocHeight > 0;
  const std::string path = !document                     ? std::string()
                           : !projectFileName_.isEmpty() ? projectFileName_.toStdString()
                                                         : state_.PictureFileName;
  setWindowTitle(QString::fromStdString(model::DocumentTitle(Caption, path, HasUnsavedEdits())));
}

bool TMainEditor::SettleUnsavedEdits() {
  if (!HasUnsavedEdits()) return true;
  switch (services_.dialogs.QuestionNamed(this, LangString(state_, "Pytanie"), LangString(state_, "NiezapisaneZmiany"),
                                          LangString(state_, "ZapiszProjekt"), LangString(state_, "Odrzuc"),
                                          LangString(state_, "CANCEL"))) {
    case DialogAnswer::Yes: return SaveProject(true);
    case DialogAnswer::No: return true;
    case DialogAnswer::Cancel: return false;
  }
  return false;
}
