// The one way the document is edited. A tool opens a named step, says what it is about
// to write (layer tiles, the document records) before writing it, and ends the step, or
// cancels it to put everything back. The transaction keeps the undo copies and marks the
// written tiles for the card: the render tick uploads them, so no tool and no window
// sends pixels itself. Whoever cares that the document changed (the unsaved mark, the
// autosave) listens here rather than in every tool.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "TileMask.h"
#include "UndoHistory.h"
#include "zmienne.h"

namespace model {

class EditTransaction {
 public:
  explicit EditTransaction(EditorState& state, size_t undoByteLimit = UndoHistory::DefaultByteLimit);
  EditTransaction(const EditTransaction&) = delete;
  EditTransaction& operator=(const EditTransaction&) = delete;

  // Opens a step; one still open is ended first.
  void Begin(std::string_view name);
  // Before writing. Outside a step the tiles are still marked for upload, but nothing is
  // kept for undo. A layer other than the document's own is only marked.
  void Touch(TBuffor_Rysowania& layer, TileMask tiles);
  void TouchLayer(LayerRole role);
  // The elements, colours, opacities and the other small records, copied once a step.
  void TouchRecords();
  // A change that undoes itself (see UndoHistory::ReapplyOnUndo).
  bool ReapplyOnUndo(std::function<void(EditorState&)> change);
  // Closes the step; one that touched something becomes an undo step and is announced.
  void End();
  // Puts back everything the step touched; nothing is announced.
  void Cancel();
  bool Open() const { return history_.InStep(); }

  // Each closes an open step first. What they restore is marked for upload.
  bool Undo();
  bool Redo();
  // A new document: nothing of the old one can be undone any more.
  void Restart();

  // Which document this is, as far as edits go: see UndoHistory::Version.
  uint64_t Version() const { return history_.Version(); }
  // Called after every change of Version: a kept step, an undo, a redo, a restart.
  void OnChanged(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }

  const UndoHistory& History() const { return history_; }
  UndoHistory& History() { return history_; }

 private:
  void Announce(uint64_t before);

  EditorState& state_;
  UndoHistory history_;
  std::vector<std::function<void()>> listeners_;
};

// The role of one of the document's layers, or nothing for a layer of its own.
std::optional<LayerRole> RoleOf(const EditorState& state, const TBuffor_Rysowania& layer);

}  // namespace model
