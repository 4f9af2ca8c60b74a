/*
 * Gathers a polygon point by point and lands it on a layer as a softened mask. Each committed
 * point complements its edge into the scratch at once, so a finish only has to add the closing
 * edge, soften, apply and clear. OutlineCount, OutlinePoints, OutlineClosed and the scratch on the
 * editor state carry the polygon between calls. The entry after the last committed one is the
 * rubber band, so it must be moved to the wanted point before CommitPoint turns it into a
 * committed one.
 */
#include "OutlineTool.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace outline {

namespace {

// Edges complement bytes instead of setting them, so a polygon needs a zeroed scratch to start
// from: leftovers would come out inverted in the next fill.
void ClearScratch(EditorState& state) { std::memset(Scratch(state), 0, ScratchBytes); }

TileChange FillWith(TBuffor_Rysowania& layer, uint32_t value) {
  if (layer.IsEmpty()) return {};
  layer.Fill(value);
  return {&layer, TileMask::AllOf(layer)};
}

TileChange FillWithZero(TBuffor_Rysowania& layer) { return FillWith(layer, 0); }

// A cleared layer holds nothing, except that the tint keeps its colour: its area empties,
// and the polygons added next show in the chosen tint, not in black until the colour
// chooser is closed again.
uint32_t ClearedValue(const EditorState& state, const TBuffor_Rysowania& layer) {
  // Masking off the high byte leaves alpha 0 under the colour: 0x80FF8040 becomes 0x00FF8040.
  return &layer == &state.Doc.TintLayer ? (state.Doc.TintColour.Colour & 0x00FFFFFFu) : 0u;
}

// The padded document the finished mask is applied over.
int32_t PaddedExtent(int32_t shared) { return std::clamp(shared, 0, ScratchSide); }

// Trunc((mouse + scroll - offset) / zoom), clamped to 0 .. limit before the conversion.
int32_t DocumentCoordinate(int32_t mouse, int32_t scroll, float offset, float zoom, int32_t limit) {
  // With mouse 300, scroll 100, offset 50 and zoom 2 this gives 350 / 2 = 175.
  const float value = (static_cast<float>(mouse) + static_cast<float>(scroll) - offset) / zoom;
  if (!(value > 0.0f)) return 0;  // also a NaN from a zero zoom
  // Converting a float beyond the int32_t range is undefined, so large values and infinities must
  // leave here. A negative limit gives 0.
  if (value >= static_cast<float>(limit)) return std::max(limit, 0);
  return static_cast<int32_t>(value);
}

// Entry OutlineCount + 1 := entry 1, the closing edge, then the softening pass.
void CloseAndSoften(EditorState& state, ScratchFeather feather) {
  uint8_t* scratch = Scratch(state);
  // The cap keeps entry n + 1 at 1001 or below. With no committed point the closing edge is left
  // out, but the softening still runs.
  const int32_t n = std::min(state.Tools.OutlineCount, MaxCommittedPoints);
  if (n > 0) {
    auto& points = state.Tools.OutlinePoints;
    points[n + 1] = points[1];
    RasteriseEdge(scratch, points[n].x, points[n].y, points[n + 1].x, points[n + 1].y);
  }
  feather(scratch, state.Doc.DocWidth, state.Doc.DocHeight);
}

}  // namespace

uint8_t* Scratch(EditorState& state) {
  return state.Tools.OutlineScratch().data();
}

TileChange StartOutline(EditorState& state, TBuffor_Rysowania* clear, bool subtract) {
  TileChange change;
  if (clear != nullptr) change = FillWith(*clear, ClearedValue(state, *clear));
  // Only a closed outline is reset here. AbandonOutline leaves its partial edges in the scratch,
  // and they must go before new ones are complemented in.
  if (state.Tools.OutlineClosed) {
    state.Tools.OutlineClosed = false;
    state.Tools.OutlineCount = 0;
    ClearScratch(state);
  }
  state.Tools.OutlineSubtract = subtract ? 1 : 0;
  state.Tools.ToolMode = OutlineToolMode;
  return change;
}

void AbandonOutline(EditorState& state) {
  // The flag turns the finishing calls into no-ops until StartOutline opens an outline again.
  state.Tools.OutlineClosed = true;
  state.Tools.OutlineCount = 0;
  state.Tools.OutlineBand.clear();
}

void ResetOutline(EditorState& state) {
  AbandonOutline(state);
  ClearScratch(state);
}

TileChange ClearOutlineTarget(EditorState& state, TBuffor_Rysowania& layer) {
  ResetOutline(state);
  return FillWithZero(layer);
}

OutlinePoint PointUnderPointer(const EditorState& state) {
  return PointAtPanel(state, state.Tools.MouseX, state.Tools.MouseY);
}

OutlinePoint PointAtPanel(const EditorState& state, int32_t x, int32_t y) {
  return {DocumentCoordinate(x, state.View.ScrollX, state.View.ViewOffsetX, state.View.Zoom, state.Doc.DocWidth),
          DocumentCoordinate(y, state.View.ScrollY, state.View.ViewOffsetY, state.View.Zoom, state.Doc.DocHeight)};
}

void MoveRubberBand(EditorState& state, OutlinePoint point) {
  const int32_t entry = state.Tools.OutlineCount + 1;
  // Right after a finish the count is -1 and the move lands in entry 0, outside the committed
  // entries.
  if (entry >= 0 && entry <= MaxCommittedPoints + 1) state.Tools.OutlinePoints[entry] = point;
}

bool WithinClosingDistance(OutlinePoint first, OutlinePoint point, float zoom) {
  const float dx = static_cast<float>(point.x - first.x), dy = static_cast<float>(point.y - first.y);
  const float reach = 10.0f / zoom;
  // Comparing squares needs no root, and the limit itself is outside: at zoom 2 the reach is 5, so
  // an offset of 3 and 4 gives 25 < 25, which is false.
  return dx * dx + dy * dy < reach * reach;
}

ReleaseAction ClassifyRelease(const EditorState& state) {
  const int32_t n = state.Tools.OutlineCount;
  // Closeness is tested before fullness, so a full table still asks when the band is near point 1.
  // The upper bound keeps n + 1 inside the table.
  if (n > 1 && n <= MaxCommittedPoints &&
      WithinClosingDistance(state.Tools.OutlinePoints[1], state.Tools.OutlinePoints[n + 1], state.View.Zoom))
    return ReleaseAction::AskToFinish;
  if (n >= MaxCommittedPoints) return ReleaseAction::FinishFull;
  return ReleaseAction::Commit;
}

TileChange CommitPoint(EditorState& state) {
  const int32_t n = state.Tools.OutlineCount;
  if (n >= MaxCommittedPoints) return FinishAfterYes(state);
  // The first point has no predecessor and so no edge. Later ones complement the edge from entry n
  // to the band entry n + 1.
  if (n > 0) {
    const OutlinePoint from = state.Tools.OutlinePoints[n], to = state.Tools.OutlinePoints[n + 1];
    RasteriseEdge(Scratch(state), from.x, from.y, to.x, to.y);
  }
  // From -1 this gives 0, so that release commits no point and the next one commits entry 1.
  state.Tools.OutlineCount = n + 1;
  state.Tools.OutlineBand.clear();
  // The band starts at the new point: until the pointer moves, the entry after it would
  // hold whatever an earlier polygon left there (a line to the picture's corner).
  if (n + 2 <= MaxCommittedPoints + 1) state.Tools.OutlinePoints[n + 2] = state.Tools.OutlinePoints[n + 1];
  return {};
}

TileChange FinishAfterYes(EditorState& state) {
  const TileChange change = FinishOutline(state);
  // FinishOutline leaves -1, which would use up one more release. The release that led here is
  // already spent, so the count goes straight to 0.
  state.Tools.OutlineCount = 0;
  return change;
}

TileChange FinishOnDoubleClick(EditorState& state) {
  if (state.Tools.OutlineCount <= 1) return {};
  return FinishOutline(state);
}

TileMask CloseAndFeather(EditorState& state, ScratchFeather feather) {
  if (state.Tools.OutlineClosed) return {};
  CloseAndSoften(state, feather);
  // The closing edge and the softening are already in the scratch here, so ApplyFinished must
  // still follow an empty result to reset the outline.
  if (state.Tools.OutlineTarget == nullptr || state.Tools.OutlineTarget->IsEmpty()) return {};
  // The area is cut to the target's own padded size, the bounds ApplyScratch also keeps to, so
  // both speak of the same tiles.
  return ScratchTiles(
      Scratch(state),
      std::min(PaddedExtent(state.Doc.LayerPaddedWidth), state.Tools.OutlineTarget->PaddedWidth),
      std::min(PaddedExtent(state.Doc.LayerPaddedHeight), state.Tools.OutlineTarget->PaddedHeight));
}

TileChange ApplyFinished(EditorState& state) {
  if (state.Tools.OutlineClosed) return {};
  TileChange change;
  // Without a target nothing is applied, but the count, band and scratch below are still reset for
  // the next polygon.
  if (state.Tools.OutlineTarget != nullptr) {
    change.Layer = state.Tools.OutlineTarget;
    change.Tiles = ApplyScratch(Scratch(state), *state.Tools.OutlineTarget, PaddedExtent(state.Doc.LayerPaddedWidth),
                                PaddedExtent(state.Doc.LayerPaddedHeight), state.Tools.OutlineAlphaOnly,
                                state.Tools.OutlineSubtract != 0);
  }
  state.Tools.OutlineCount = -1;
  state.Tools.OutlineBand.clear();
  ClearScratch(state);
  if (state.Tools.CurrentGroup == PaintGroupName) state.Doc.PaintMaskActive = true;
  return change;
}

TileChange FinishOutline(EditorState& state, ScratchFeather feather) {
  if (state.Tools.OutlineClosed) return {};
  // The tile scan of CloseAndFeather is not needed here, because ApplyScratch reports the changed
  // tiles itself.
  CloseAndSoften(state, feather);
  return ApplyFinished(state);
}

}  // namespace outline
