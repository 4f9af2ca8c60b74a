#include "DocumentRecords.h"

#include <utility>

namespace model {

DocumentRecords TakeRecords(const EditorState& state) {
  DocumentRecords records;
  ForEachRecord(state, records, [](const auto& from, auto& to) { to = from; });
  return records;
}

void SwapRecords(EditorState& state, DocumentRecords& records) {
  ForEachRecord(state, records, [](auto& a, auto& b) {
    using std::swap;
    swap(a, b);
  });
  // The lowering's preparation is no step of its own, so steps taken before it hold the
  // amount "not prepared": that must not come back over layers that are prepared.
  if (state.LowerAmount < 0.0f && records.LowerAmount >= 0.0f) std::swap(state.LowerAmount, records.LowerAmount);
  if (state.SelectedElement > state.PlacedLast) state.SelectedElement = -1;
}

size_t BytesOf(const DocumentRecords& records) {
  return sizeof(DocumentRecords) + records.PlacedElements.capacity() * sizeof(PlacedElement);
}

}  // namespace model
