// The picture panel's mouse dispatch: every pointer event goes to the armed tool, which
// ignores what it has no use for, in a fixed order that the tools rely on (MouseX/MouseY
// hold the previous event's position while the tools run; the right button cancels
// before anything else). A mode without a registered tool only picks up the selected
// element on a press, as every tool does that has no use for the press.
//
// Beyond the mouse: while Space is held a drag pans whatever tool is armed, and Escape
// cancels the current gesture as the right button does.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "Tool.h"
#include "ToolContext.h"
#include "ToolMode.h"

namespace tools {

class PanelDispatch {
 public:
  explicit PanelDispatch(EditorState& state) : state_(state) {}

  // Makes the tool of every mode the tool table arms, each from the first row arming it,
  // and every group's tool of the group key table, all with `context`, which must
  // outlive them.
  void RegisterTable(const ToolContext& context);
  // The tool behind a mode.
  void Register(model::ToolMode mode, Tool* tool);
  Tool* ToolFor(model::ToolMode mode) const;
  // A tool for a whole group: it hears the keys the armed tool leaves, and its hint
  // shows while the armed tool has none, whatever is armed in that group.
  void RegisterGroup(model::ToolGroup group, Tool* tool);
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
  // A key for the armed tool: true when it used it.
  bool Key(int32_t key, bool pressed, KeyModifiers held);
  // What the hint line shows now.
  ToolHint Hint() const;

 private:
  // The tool of the current mode, or the one that only picks up elements.
  Tool* Armed() const;
  // The current group's own tool, if it has one.
  Tool* GroupTool() const;

  EditorState& state_;
  std::array<Tool*, 256> tools_{};
  std::array<Tool*, model::ToolGroupCount> groupTools_{};
  std::vector<std::unique_ptr<Tool>> made_;
  mutable Tool unarmed_;
  bool spaceHeld_ = false;
};

}  // namespace tools
