#include "ViewTools.h"

#include "ViewTransform.h"

namespace tools {

ViewDrags DirectViewDrags(EditorState& state) {
  const auto through = [&state](auto change) {
    model::ViewTransform view = model::ViewTransform::FromState(state);
    change(view);
    view.StoreInto(state);
  };
  return {[through](int32_t dy) { through([dy](model::ViewTransform& v) { v.ZoomDrag(dy); }); },
          [through](float dx, float dy) { through([dx, dy](model::ViewTransform& v) { v.PanDrag(dx, dy); }); }};
}

void ZoomTool::Drag(EditorState& state, PanelPoint p) {
  if (drags_.Zoom) drags_.Zoom(p.Y - state.Tools.MouseY);
}
int32_t ZoomTool::CursorCode(const EditorState&) const { return model::CodeOf(model::ToolMode::ModeZoom); }

void PanTool::Drag(EditorState& state, PanelPoint p) {
  if (drags_.Pan) drags_.Pan(Dx(state, p), Dy(state, p));
}
int32_t PanTool::CursorCode(const EditorState&) const { return model::CodeOf(model::ToolMode::ModePan); }

}  // namespace tools
