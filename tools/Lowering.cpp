#include "Lowering.h"

#include <algorithm>

#include "LoweringPlate.h"
#include "ToolTable.h"

namespace lowering {

namespace {
// How far the surroundings are pulled back from the body before their edge is softened.
constexpr int32_t SurroundFeather = 3;
}  // namespace

float DraggedAmount(float amount, int32_t fromY, int32_t toY) {
  // From 0.25, a drag from row 100 to row 200 adds 100 / 400 and gives 0.5.
  const float moved = amount + static_cast<float>(toY - fromY) / FullDragPixels;
  return std::clamp(moved, 0.0f, 1.0f);
}

namespace {

void BuildSurroundAlpha(EditorState& state) {
  state.Doc.SurroundLayer.CopyInverseAlpha(state.Doc.SnapshotLayer);
  state.Doc.SurroundLayer.ErodeFeatherAlpha(SurroundFeather);
}

// The surroundings' alpha followed the body mask.
void RebuildSurroundMask(EditorState& state) {
  BuildSurroundAlpha(state);
  state.Doc.LowerMaskDirty = false;
}

}  // namespace

void RebuildSurroundAlpha(EditorState& state) {
  RebuildSurroundMask(state);
  RefreshPlate(state.Doc);
}

void TakeComposition(EditorState& state, const QImage& picture) {
  state.Doc.SnapshotLayer.LoadFromBitmap(picture, false);
  state.Doc.SurroundLayer.LoadFromBitmap(picture, false);
  if (state.Doc.LowerAmount == NotPrepared) {
    state.Doc.SnapshotLayer.CopyAlpha(state.Doc.SelectionMask);
    BuildSurroundAlpha(state);
    state.Doc.LowerAmount = 0.0f;
  } else if (state.Doc.LowerMaskDirty) {
    // The body mask was edited since the surroundings were built: the lowered picture
    // shown next must not keep the old surroundings.
    RebuildSurroundMask(state);
  }
  RefreshPlate(state.Doc);
}

void ResetBodyMask(EditorState& state) {
  state.Doc.SnapshotLayer.CopyAlpha(state.Doc.SelectionMask);
  RebuildSurroundMask(state);
  state.Doc.LowerAmount = 0.0f;
  RefreshPlate(state.Doc);
}

void EnterGroupSettings(EditorState& state) {
  state.Tools.OutlineTarget = &state.Doc.SnapshotLayer;
  state.Tools.OutlineAlphaOnly = true;
  state.Tools.ToolMode = model::ToolMode::ModeNone;
  state.Tools.ActiveElementGroup = NoElementGroup;
}

void LowerTool::Drag(EditorState& state, tools::PanelPoint p) {
  const float amount = DraggedAmount(state.Doc.LowerAmount, state.Tools.MouseY, p.Y);
  if (amount == state.Doc.LowerAmount) return;
  step_.Start(StepName, true);
  state.Doc.LowerAmount = amount;
}

void LowerTool::Release(EditorState&, tools::PanelPoint) { step_.Finish(); }
void LowerTool::Cancel(EditorState&) { step_.Finish(); }

}  // namespace lowering

std::unique_ptr<tools::Tool> tools::MakeLowerTool(const ToolRow&, const ToolContext& context) {
  return std::make_unique<lowering::LowerTool>(context);
}
