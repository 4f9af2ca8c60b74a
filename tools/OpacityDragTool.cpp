/*
 * Changes one of two opacities in EditorState by vertical dragging, measured from the stored
 * pointer row, and reports the gesture through Begin and End.
 */
#include "OpacityDragTool.h"

#include "PaintStamp.h"

namespace tools {

float& OpacityDragTool::Opacity(EditorState& state) const {
  return layer_ == Layer::Paint ? state.PaintOpacity : state.TintOpacity;
}

void OpacityDragTool::Drag(EditorState& state, PanelPoint p) {
  float& opacity = Opacity(state);
  const float next = paint::DragOpacity(opacity, static_cast<float>(p.Y) - static_cast<float>(state.MouseY));
  // Begin runs before the write below, so the hook still sees the old opacity.
  if (next == opacity) return;
  if (!inDrag_) {
    inDrag_ = true;
    if (hooks_.Begin) hooks_.Begin();
  }
  opacity = next;
}

void OpacityDragTool::Release(EditorState&, PanelPoint) { EndDrag(); }

void OpacityDragTool::Cancel(EditorState&) { EndDrag(); }

void OpacityDragTool::EndDrag() {
  if (!inDrag_) return;
  inDrag_ = false;
  if (hooks_.End) hooks_.End();
}

}  // namespace tools
