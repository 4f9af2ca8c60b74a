// The view tools: ZOOM and MOVE drags. They measure the pointer's travel since the last
// event and change the state's view by it; the window's scroll bars follow the view.
#pragma once

#include "Tool.h"

namespace tools {

class ViewTool : public Tool {
 protected:
  // Travel since the last pointer event (MouseX/MouseY are refreshed after the tools).
  static float Dx(const EditorState& state, PanelPoint p) { return static_cast<float>(p.X - state.Tools.MouseX); }
  static float Dy(const EditorState& state, PanelPoint p) { return static_cast<float>(p.Y - state.Tools.MouseY); }
};

// Dragging down zooms in, up zooms out.
class ZoomTool : public ViewTool {
 public:
  void Drag(EditorState& state, PanelPoint p) override;
  int32_t CursorCode(const EditorState&) const override;
};

// The picture follows the pointer until a scroll range ends.
class PanTool : public ViewTool {
 public:
  void Drag(EditorState& state, PanelPoint p) override;
  int32_t CursorCode(const EditorState&) const override;
};

}  // namespace tools
