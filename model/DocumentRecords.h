// The small document values an undo step copies whole: the placed elements, the paint
// and tint colours and opacities, the paint finish and the film grade's flag, the
// lowering amount and the flags that go with the layers they describe. A field added here is added in ForEachRecord too, and from then
// on every undo step keeps it.
#pragma once

#include <cstddef>
#include <vector>

#include "zmienne.h"

namespace model {

struct DocumentRecords {
  std::vector<PlacedElement> PlacedElements;
  int32_t PlacedLast = -1;
  ColourChoice TintColour, PaintColour;
  float TintOpacity = 0.0f, PaintOpacity = 0.0f;
  float LowerAmount = 0.0f;
  bool LowerMaskDirty = false;
  bool PaintMaskActive = false;
  PaintFinish Finish = PaintFinish::Classic;
  bool TintGraded = false;
  // Closing the picture empties the document without freeing its layers; its undo
  // brings the size back.
  int32_t DocWidth = 0, DocHeight = 0;
  int32_t LayerPaddedWidth = -1, LayerPaddedHeight = -1;
};

// Calls visit(state field, record field) for every record; State and Records may be const.
template <typename State, typename Records, typename Visit>
void ForEachRecord(State& state, Records& records, Visit&& visit) {
  visit(state.PlacedElements, records.PlacedElements);
  visit(state.PlacedLast, records.PlacedLast);
  visit(state.TintColour, records.TintColour);
  visit(state.PaintColour, records.PaintColour);
  visit(state.TintOpacity, records.TintOpacity);
  visit(state.PaintOpacity, records.PaintOpacity);
  visit(state.LowerAmount, records.LowerAmount);
  visit(state.LowerMaskDirty, records.LowerMaskDirty);
  visit(state.PaintMaskActive, records.PaintMaskActive);
  visit(state.Finish, records.Finish);
  visit(state.TintGraded, records.TintGraded);
  visit(state.DocWidth, records.DocWidth);
  visit(state.DocHeight, records.DocHeight);
  visit(state.LayerPaddedWidth, records.LayerPaddedWidth);
  visit(state.LayerPaddedHeight, records.LayerPaddedHeight);
}

DocumentRecords TakeRecords(const EditorState& state);
// Exchanges the state's records with `records`: applying a step's copy and keeping the
// values it replaced are one move. A selection beyond the restored list is dropped.
void SwapRecords(EditorState& state, DocumentRecords& records);
// Memory the copy holds, for the history's bound.
size_t BytesOf(const DocumentRecords& records);

}  // namespace model
