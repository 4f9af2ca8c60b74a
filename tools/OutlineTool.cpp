#include "OutlineTool.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace outline {

namespace {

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
  return &layer == &state.TintLayer ? (state.TintColour.Colour & 0x00FFFFFFu) : 0u;
}

// The padded document the finished mask is applied over.
int32_t PaddedExtent(int32_t shared) { return std::clamp(shared, 0, ScratchSide); }

// Trunc((mouse + scroll - offset) / zoom), clamped to 0 .. limit before the conversion.
int32_t DocumentCoordinate(int32_t mouse, int32_t scroll, float offset, float zoom, int32_t limit) {
  const float value = (static_cast<float>(mouse) + static_cast<float>(scroll) - offset) / zoom;
  if (!(value > 0.0f)) return 0;  // also a NaN from a zero zoom
  if (value >= static_cast<float>(limit)) return std::max(limit, 0);
  return static_cast<int32_t>(value);
}

// Entry OutlineCount + 1 := entry 1, the closing edge, then the softening pass.
void CloseAndSoften(EditorState& state, ScratchFeather feather) {
  uint8_t* scratch = Scratch(state);
  const int32_t n = std::min(state.OutlineCount, MaxCommittedPoints);
  if (n > 0) {
    auto& points = state.OutlinePoints;
    points[n + 1] = points[1];
    RasteriseEdge(scratch, points[n].x, points[n].y, points[n + 1].x, points[n + 1].y);
  }
  feather(scratch, state.DocWidth, state.DocHeight);
}

}  // namespace

uint8_t* Scratch(EditorState& state) {
  return state.OutlineScratch().data();
}

TileChange StartOutline(EditorState& state, TBuffor_Rysowania* clear, bool subtract) {
  TileChange change;
  if (clear != nullptr) change = FillWith(*clear, ClearedValue(state, *clear));
  if (state.OutlineClosed) {
    state.OutlineClosed = false;
    state.OutlineCount = 0;
    ClearScratch(state);
  }
  state.OutlineSubtract = subtract ? 1 : 0;
  state.ToolMode = OutlineToolMode;
  return change;
}

void AbandonOutline(EditorState& state) {
  state.OutlineClosed = true;
  state.OutlineCount = 0;
  state.OutlineBand.clear();
}

void ResetOutline(EditorState& state) {
  AbandonOutline(state);
  ClearScratch(state);
}

TileChange ClearOutlineTarget(EditorState& state, TBuffor_Rysowania& layer) {
  ResetOutline(state);
  return FillWithZero(layer);
}

OutlinePoint PointUnderPointer(const EditorState& state) { return PointAtPanel(state, state.MouseX, state.MouseY); }

OutlinePoint PointAtPanel(const EditorState& state, int32_t x, int32_t y) {
  return {DocumentCoordinate(x, state.ScrollX, state.ViewOffsetX, state.Zoom, state.DocWidth),
          DocumentCoordinate(y, state.ScrollY, state.ViewOffsetY, state.Zoom, state.DocHeight)};
}

void MoveRubberBand(EditorState& state, OutlinePoint point) {
  const int32_t entry = state.OutlineCount + 1;
  if (entry >= 0 && entry <= MaxCommittedPoints + 1) state.OutlinePoints[entry] = point;
}

bool WithinClosingDistance(OutlinePoint first, OutlinePoint point, float zoom) {
  const float dx = static_cast<float>(point.x - first.x), dy = static_cast<float>(point.y - first.y);
  const float reach = 10.0f / zoom;
  return dx * dx + dy * dy < reach * reach;
}

ReleaseAction ClassifyRelease(const EditorState& state) {
  const int32_t n = state.OutlineCount;
  if (n > 1 && n <= MaxCommittedPoints &&
      WithinClosingDistance(state.OutlinePoints[1], state.OutlinePoints[n + 1], state.Zoom))
    return ReleaseAction::AskToFinish;
  if (n >= MaxCommittedPoints) return ReleaseAction::FinishFull;
  return ReleaseAction::Commit;
}

TileChange CommitPoint(EditorState& state) {
  const int32_t n = state.OutlineCount;
  if (n >= MaxCommittedPoints) return FinishAfterYes(state);
  if (n > 0) {
    const OutlinePoint from = state.OutlinePoints[n], to = state.OutlinePoints[n + 1];
    RasteriseEdge(Scratch(state), from.x, from.y, to.x, to.y);
  }
  state.OutlineCount = n + 1;
  state.OutlineBand.clear();
  // The band starts at the new point: until the pointer moves, the entry after it would
  // hold whatever an earlier polygon left there (a line to the picture's corner).
  if (n + 2 <= MaxCommittedPoints + 1) state.OutlinePoints[n + 2] = state.OutlinePoints[n + 1];
  return {};
}

TileChange FinishAfterYes(EditorState& state) {
  const TileChange change = FinishOutline(state);
  state.OutlineCount = 0;
  return change;
}

TileChange FinishOnDoubleClick(EditorState& state) {
  if (state.OutlineCount <= 1) return {};
  return FinishOutline(state);
}

TileMask CloseAndFeather(EditorState& state, ScratchFeather feather) {
  if (state.OutlineClosed) return {};
  CloseAndSoften(state, feather);
  if (state.OutlineTarget == nullptr || state.OutlineTarget->IsEmpty()) return {};
  return ScratchTiles(Scratch(state), std::min(PaddedExtent(state.LayerPaddedWidth), state.OutlineTarget->PaddedWidth),
                      std::min(PaddedExtent(state.LayerPaddedHeight), state.OutlineTarget->PaddedHeight));
}

TileChange ApplyFinished(EditorState& state) {
  if (state.OutlineClosed) return {};
  TileChange change;
  if (state.OutlineTarget != nullptr) {
    change.Layer = state.OutlineTarget;
    change.Tiles = ApplyScratch(Scratch(state), *state.OutlineTarget, PaddedExtent(state.LayerPaddedWidth),
                                PaddedExtent(state.LayerPaddedHeight), state.OutlineAlphaOnly,
                                state.OutlineSubtract != 0);
  }
  state.OutlineCount = -1;
  state.OutlineBand.clear();
  ClearScratch(state);
  if (state.CurrentGroup == PaintGroupName) state.PaintMaskActive = true;
  return change;
}

TileChange FinishOutline(EditorState& state, ScratchFeather feather) {
  if (state.OutlineClosed) return {};
  CloseAndSoften(state, feather);
  return ApplyFinished(state);
}

}  // namespace outline
