#include "MirrorDocument.h"

#include <algorithm>
#include <array>

#include "LayerTiles.h"

namespace model {

namespace {

// The order the layers are mirrored in.
constexpr std::array<LayerRole, 8> MirrorOrder{LayerRole::Photo,     LayerRole::Selection,
                                               LayerRole::Snapshot,  LayerRole::Surround,
                                               LayerRole::Tint,      LayerRole::PaintMask,
                                               LayerRole::Paint,     LayerRole::PaintColours};

}  // namespace

void MirrorElement(PlacedElement& element, float axis) {
  ElementQuad& c = element.Corners;
  if (element.Group == GroupTrimsAndCaptions) {
    const float x0 = c[0].X, x1 = c[1].X, x2 = c[2].X, x3 = c[3].X;
    c[0].X = axis - x1;
    c[1].X = axis - x0;
    c[2].X = axis - x3;
    c[3].X = axis - x2;
    return;
  }
  for (ElementCorner& corner : c) corner.X = axis - corner.X;
}

// Mirroring is its own inverse on the layers, so the step keeps no pixels. The element
// corners are kept whole: M - (M - X) need not give X back in single precision.
void MirrorLayers(EditorState& state) {
  for (LayerRole role : MirrorOrder) {
    TBuffor_Rysowania& layer = state.Doc.Layer(role);
    layer.MirrorHorizontally();
    MarkAllTilesDirty(layer);
  }
}

bool MirrorDocument(EditorState& state, EditTransaction& edits) {
  if (state.Doc.DocWidth <= 0 || state.Doc.DocHeight <= 0) return false;
  edits.Begin(MirrorDocumentStep);
  edits.TouchRecords();
  edits.ReapplyOnUndo(MirrorLayers);
  MirrorLayers(state);
  // On an odd width the elements land one pixel left of their mirrored place.
  const float axis = static_cast<float>(2 * (state.Doc.DocWidth / 2));
  const int32_t count = std::clamp(state.Doc.PlacedLast + 1, 0, static_cast<int32_t>(state.Doc.PlacedElements.size()));
  for (int32_t i = 0; i < count; ++i) MirrorElement(state.Doc.PlacedElements[i], axis);
  edits.End();
  return true;
}

}  // namespace model
