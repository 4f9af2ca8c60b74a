// Whether the document's edits are in a file: the version of the document that the last
// saved project or picture holds, and the project Ctrl+S writes to. The title's mark and
// the question before edits could be lost read it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "EditTransaction.h"
#include "zmienne.h"

namespace model {

class SavedState {
 public:
  // Saved as it stands: a new document is in no need of saving.
  explicit SavedState(const EditTransaction& edits) : edits_(edits) { MarkSaved(); }

  // A project or a picture now holds the document as its edits have left it.
  void MarkSaved();
  // The document is in no saved file at all (work restored after a crash).
  void ForgetSaved();
  bool HasUnsavedEdits(const EditorState& state) const;

  // The project Ctrl+S writes to; empty until the document has one.
  const std::string& ProjectFileName() const { return projectFileName_; }
  void SetProjectFileName(std::string path);

  // The window's caption alone without a document; otherwise the file it is in, marked
  // while it has unsaved edits.
  std::string Title(std::string_view caption, const EditorState& state) const;

  // Called whenever what Title says may have changed by a call above.
  std::function<void()> OnChanged;

 private:
  void Changed() const {
    if (OnChanged) OnChanged();
  }

  const EditTransaction& edits_;
  uint64_t savedVersion_ = 0;
  std::string projectFileName_;
};

}  // namespace model
