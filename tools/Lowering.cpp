#include "Lowering.h"

#include <algorithm>

#include "LoweringPlate.h"

namespace lowering {

namespace {
// How far the surroundings are pulled back from the body before their edge is softened.
constexpr int32_t SurroundFeather = 3;
}  // namespace

float DraggedAmount(float amount, int32_t fromY, int32_t toY) {
  const float moved = amount + static_cast<float>(toY - fromY) / FullDragPixels;
  return std::clamp(moved, 0.0f, 1.0f);
}

namespace {

void BuildSurroundAlpha(EditorState& state) {
  state.SurroundLayer.CopyInverseAlpha(state.SnapshotLayer);
  state.SurroundLayer.ErodeFeatherAlpha(SurroundFeather);
}

// The surroundings' alpha followed the body mask.
void RebuildSurroundMask(EditorState& state) {
  BuildSurroundAlpha(state);
  state.LowerMaskDirty = false;
}

}  // namespace

void RebuildSurroundAlpha(EditorState& state) {
  RebuildSurroundMask(state);
  RefreshPlate(state);
}

void TakeComposition(EditorState& state, const QImage& picture) {
  state.SnapshotLayer.LoadFromBitmap(picture, false);
  state.SurroundLayer.LoadFromBitmap(picture, false);
  if (state.LowerAmount == NotPrepared) {
    state.SnapshotLayer.CopyAlpha(state.SelectionMask);
    BuildSurroundAlpha(state);
    state.LowerAmount = 0.0f;
  } else if (state.LowerMaskDirty) {
    // The body mask was edited since the surroundings were built: the lowered picture
    // shown next must not keep the old surroundings.
    RebuildSurroundMask(state);
  }
  RefreshPlate(state);
}

void ResetBodyMask(EditorState& state) {
  state.SnapshotLayer.CopyAlpha(state.SelectionMask);
  RebuildSurroundMask(state);
  state.LowerAmount = 0.0f;
  RefreshPlate(state);
}

void EnterGroupSettings(EditorState& state) {
  state.OutlineTarget = &state.SnapshotLayer;
  state.OutlineAlphaOnly = true;
  state.ToolMode = model::ToolMode::ModeNone;
  state.ActiveElementGroup = NoElementGroup;
}

void LowerTool::Drag(EditorState& state, tools::PanelPoint p) {
  const float amount = DraggedAmount(state.LowerAmount, state.MouseY, p.Y);
  if (amount == state.LowerAmount) return;
  step_.Start(StepName, true);
  state.LowerAmount = amount;
}

void LowerTool::Release(EditorState&, tools::PanelPoint) { step_.Finish(); }
void LowerTool::Cancel(EditorState&) { step_.Finish(); }

}  // namespace lowering
