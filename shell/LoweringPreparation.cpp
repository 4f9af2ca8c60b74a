#include "LoweringPreparation.h"

#include "Capture.h"
#include "LayerTiles.h"
#include "Lowering.h"

void PrepareLoweringLayers(EditorState& state, const std::string& group) {
  // The capture draws the ordinary composition, not this group's own view.
  state.CurrentGroup.clear();
  const QImage picture = PrintToBMP(state);
  state.CurrentGroup = group;
  if (!picture.isNull()) lowering::TakeComposition(state, picture);
  model::MarkAllTilesDirty(state.SnapshotLayer);
  model::MarkAllTilesDirty(state.SurroundLayer);
}
