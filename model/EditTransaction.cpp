/*
 * Brackets writes to the document in steps held by the history, and marks touched tiles for
 * upload. Begin comes first, then Touch or TouchRecords before the write, then End or Cancel. End,
 * Undo, Redo and Restart compare the history's version before and after to decide whether
 * listeners are called.
 */
#include "EditTransaction.h"

namespace model {

std::optional<LayerRole> RoleOf(const EditorState& state, const TBuffor_Rysowania& layer) {
  // Matched by address, not content, so a copy of a document layer has no role.
  for (LayerRole role : LayerCreationOrder)
    if (&state.Doc.Layer(role) == &layer) return role;
  return std::nullopt;
}

EditTransaction::EditTransaction(EditorState& state, size_t undoByteLimit)
    : state_(state), history_(state, undoByteLimit) {}

void EditTransaction::Begin(std::string_view name) {
  if (Open()) End();
  history_.BeginStep(name);
}

void EditTransaction::Touch(TBuffor_Rysowania& layer, TileMask tiles) {
  if (layer.IsEmpty() || tiles.Empty()) return;
  const std::optional<LayerRole> role = RoleOf(state_, layer);
  for (int32_t ty = 0; ty < TileMask::Grid; ++ty)
    for (int32_t tx = 0; tx < TileMask::Grid; ++tx) {
      if (!tiles.Has(tx, ty)) continue;
      if (role) history_.TouchTile(*role, tx, ty);
      // Marked before the write: the tick that uploads it comes after the handler.
      layer.MarkTileDirty(tx, ty);
    }
}

void EditTransaction::TouchLayer(LayerRole role) {
  TBuffor_Rysowania& layer = state_.Doc.Layer(role);
  Touch(layer, TileMask::AllOf(layer));
}

void EditTransaction::TouchRecords() { history_.SaveRecords(); }

bool EditTransaction::ReapplyOnUndo(std::function<void(EditorState&)> change) {
  return history_.ReapplyOnUndo(std::move(change));
}

void EditTransaction::End() {
  if (!Open()) return;
  const uint64_t before = history_.Version();
  history_.EndStep();
  Announce(before);
}

void EditTransaction::Cancel() { history_.CancelStep(); }

bool EditTransaction::Undo() {
  End();
  // Read after End, which announces its own change; read earlier, an undo that changes nothing
  // would announce that step a second time.
  const uint64_t before = history_.Version();
  const bool undone = history_.Undo();
  Announce(before);
  return undone;
}

bool EditTransaction::Redo() {
  End();
  const uint64_t before = history_.Version();
  const bool redone = history_.Redo();
  Announce(before);
  return redone;
}

void EditTransaction::Restart() {
  const uint64_t before = history_.Version();
  history_.Clear();
  Announce(before);
}

void EditTransaction::Announce(uint64_t before) {
  if (history_.Version() == before) return;
  // A listener must not call OnChanged from here: growing the vector would invalidate this loop.
  for (const auto& listener : listeners_) listener();
}

}  // namespace model
