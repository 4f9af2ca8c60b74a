#include "LoweringPreparation.h"

#include "Capture.h"
#include "LayerTiles.h"
#include "Lowering.h"

void PrepareLoweringLayers(EditorState& state, GLSurface* surface, const std::string& group) {
  // The capture draws the ordinary composition, not this group's own view.
  state.Tools.CurrentGroup.clear();
  const QImage picture = PrintToBMP(state, surface);
  state.Tools.CurrentGroup = group;
  if (!picture.isNull()) lowering::TakeComposition(state, picture);
  model::MarkAllTilesDirty(state.Doc.SnapshotLayer);
  model::MarkAllTilesDirty(state.Doc.SurroundLayer);
}
