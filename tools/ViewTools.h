// The view tools: ZOOM and MOVE drags. They measure the pointer's travel since the last
// event and hand it to the view's navigation, which the window provides.
#pragma once

#include <functional>

#include "Tool.h"

namespace tools {

// How a view drag reaches the view: the window routes it through its own navigation so
// the scroll bars follow. DirectViewDrags changes the state's view alone.
struct ViewDrags {
  std::function<void(int32_t dy)> Zoom;
  std::function<void(float dx, float dy)> Pan;
};
ViewDrags DirectViewDrags(EditorState& state);

class ViewTool : public Tool {
 public:
  explicit ViewTool(ViewDrags drags) : drags_(std::move(drags)) {}

 protected:
  // Travel since the last pointer event (MouseX/MouseY are refreshed after the tools).
  static float Dx(const EditorState& state, PanelPoint p) { return static_cast<float>(p.X - state.Tools.MouseX); }
  static float Dy(const EditorState& state, PanelPoint p) { return static_cast<float>(p.Y - state.Tools.MouseY); }
  ViewDrags drags_;
};

// Dragging down zooms in, up zooms out.
class ZoomTool : public ViewTool {
 public:
  using ViewTool::ViewTool;
  void Drag(EditorState& state, PanelPoint p) override;
  int32_t CursorCode(const EditorState&) const override;
};

// The picture follows the pointer until a scroll range ends.
class PanTool : public ViewTool {
 public:
  using ViewTool::ViewTool;
  void Drag(EditorState& state, PanelPoint p) override;
  int32_t CursorCode(const EditorState&) const override;
};

}  // namespace tools
