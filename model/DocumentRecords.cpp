#include "DocumentRecords.h"

#include <utility>

namespace model {

DocumentRecords TakeRecords(const EditorState& state) { return state.Doc.Records(); }

void SwapRecords(EditorState& state, DocumentRecords& records) {
  std::swap(state.Doc.Records(), records);
  // The lowering's preparation is no step of its own, so steps taken before it hold the
  // amount "not prepared": that must not come back over layers that are prepared.
  if (state.Doc.LowerAmount < 0.0f && records.LowerAmount >= 0.0f)
    std::swap(state.Doc.LowerAmount, records.LowerAmount);
  if (state.Tools.SelectedElement > state.Doc.PlacedLast) state.Tools.SelectedElement = -1;
}

size_t BytesOf(const DocumentRecords& records) {
  return sizeof(DocumentRecords) + records.PlacedElements.capacity() * sizeof(PlacedElement);
}

}  // namespace model
