/*
 * Each drag rebuilds the view from the editor state, changes it by the pointer's travel since the
 * last event and stores it back, so the tools keep no state of their own.
 */
#include "ViewTools.h"

#include "ToolTable.h"
#include "ViewTransform.h"

namespace tools {

void ZoomTool::Drag(EditorState& state, PanelPoint p) {
  model::ViewTransform view = model::ViewTransform::FromState(state);
  // A move from MouseY 100 to Y 108 passes 8, a downward step that zooms in.
  view.ZoomDrag(p.Y - state.Tools.MouseY);
  view.StoreInto(state);
}
int32_t ZoomTool::CursorCode(const EditorState&) const { return model::CodeOf(model::ToolMode::ModeZoom); }

void PanTool::Drag(EditorState& state, PanelPoint p) {
  model::ViewTransform view = model::ViewTransform::FromState(state);
  view.PanDrag(Dx(state, p), Dy(state, p));
  view.StoreInto(state);
}
int32_t PanTool::CursorCode(const EditorState&) const { return model::CodeOf(model::ToolMode::ModePan); }

std::unique_ptr<Tool> MakeViewTool(const ToolRow& row, const ToolContext&) {
  // Every mode but ModeZoom gets a PanTool, so a table row with a third view mode needs its own
  // branch here.
  if (row.Mode == model::ToolMode::ModeZoom) return std::make_unique<ZoomTool>();
  return std::make_unique<PanTool>();
}

}  // namespace tools
