/*
 * Tells unsaved work by comparing the edit history's version with the one remembered at the last
 * save, so edits need not report here.
 */
#include "SavedState.h"

#include "DocumentTitle.h"

namespace model {

void SavedState::MarkSaved() {
  savedVersion_ = edits_.Version();
  Changed();
}

void SavedState::ForgetSaved() {
  // No version of the edit history is 0.
  savedVersion_ = 0;
  Changed();
}

bool SavedState::HasUnsavedEdits(const EditorState& state) const {
  // A remembered 7 against a current 9 means unsaved edits, but only while the document has a
  // size.
  return state.Doc.DocWidth > 0 && state.Doc.DocHeight > 0 && edits_.Version() != savedVersion_;
}

void SavedState::SetProjectFileName(std::string path) {
  projectFileName_ = std::move(path);
  Changed();
}

std::string SavedState::Title(std::string_view caption, const EditorState& state) const {
  const bool document = state.Doc.DocWidth > 0 && state.Doc.DocHeight > 0;
  // The project's name wins over the picture's.
  const std::string path = !document                   ? std::string()
                           : !projectFileName_.empty() ? projectFileName_
                                                       : state.PictureFileName;
  return DocumentTitle(caption, path, HasUnsavedEdits(state));
}

}  // namespace model
