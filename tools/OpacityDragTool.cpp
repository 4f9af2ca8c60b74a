/*
 * Turns vertical pointer travel into a new value for one of two document opacities, chosen when
 * the tool is built, with the whole drag as one undo step.
 */
#include "OpacityDragTool.h"

#include "PaintStamp.h"
#include "ToolTable.h"

namespace tools {

float& OpacityDragTool::Opacity(EditorState& state) const {
  return layer_ == Layer::Paint ? state.Doc.PaintOpacity : state.Doc.TintOpacity;
}

void OpacityDragTool::Drag(EditorState& state, PanelPoint p) {
  float& opacity = Opacity(state);
  const float next = paint::DragOpacity(opacity, static_cast<float>(p.Y) - static_cast<float>(state.Tools.MouseY));
  if (next == opacity) return;
  // Must come before the write, so the step opens on the old opacity; on later moves it does
  // nothing.
  step_.Start(StepName, true);
  opacity = next;
}

void OpacityDragTool::Release(EditorState&, PanelPoint) { step_.Finish(); }

void OpacityDragTool::Cancel(EditorState&) { step_.Finish(); }

std::unique_ptr<Tool> MakeOpacityDragTool(const ToolRow& row, const ToolContext& context) {
  return std::make_unique<OpacityDragTool>(
      row.Mode == model::ToolMode::ModeTintOpacity ? OpacityDragTool::Layer::Tint : OpacityDragTool::Layer::Paint,
      context);
}

}  // namespace tools
