// The picture panel's mouse dispatch: the one place that decides which tool hears which
// pointer event, in a fixed order that the tools rely on (MouseX/MouseY hold the previous
// event's position while the tools run; the right button cancels before anything else).
// Modes without a registered tool are quiet.
//
// Beyond the mouse: while Space is held a drag pans whatever tool is armed, and Escape
// cancels the current gesture as the right button does.
#pragma once

#include <array>
#include <functional>

#include "Tool.h"
#include "ToolMode.h"

namespace tools {

class PanelDispatch {
 public:
  explicit PanelDispatch(EditorState& state) : state_(state) {}

  // The tool behind a mode; null leaves the mode quiet.
  void Register(model::ToolMode mode, Tool* tool);
  Tool* ToolFor(model::ToolMode mode) const;
  // Presses that are not stamps go to the placed elements' tool family: the tool
  // registered for an element mode, otherwise this one (the press bookkeeping). The
  // element gestures' drags go the same way while an element is selected, and an element
  // mode's tool hears the release.
  void SetElementTool(Tool* tool) { elementTool_ = tool; }
  // Called after a cancel has reset the mode, so the window can release its tool buttons.
  std::function<void()> OnCancel;

  void MouseDown(PanelPoint p, bool rightButton);
  void MouseMove(PanelPoint p, bool rightButtonHeld);
  void MouseUp(PanelPoint p);
  void DoubleClick(PanelPoint p);

  // Space: while held, drags pan.
  void SetSpaceHeld(bool held) { spaceHeld_ = held; }
  bool SpaceHeld() const { return spaceHeld_; }
  // Escape, and the right button: ModeNone, the open outline dropped.
  void CancelTool();

  // The cursor the panel shows now.
  int32_t CursorCode() const;

 private:
  model::ToolMode DragMode() const;
  static bool DragsByMode(model::ToolMode mode);
  static bool IsElementGesture(model::ToolMode mode);
  static bool IsElementMode(model::ToolMode mode);
  Tool* ElementToolFor(model::ToolMode mode) const;

  EditorState& state_;
  std::array<Tool*, 256> tools_{};
  Tool* elementTool_ = nullptr;
  bool spaceHeld_ = false;
};

}  // namespace tools
