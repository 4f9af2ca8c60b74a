/*
 * Routes the panel's pointer and key events to the tool registered for the current ToolMode,
 * falling back to a plain Tool when the mode has none. The armed tool is looked up afresh for each
 * event, so a mode change takes effect at the next lookup. Keys and hints pass on to the current
 * group's tool when the armed one leaves them. Space turns drags into pans without changing the
 * mode.
 */
#include "PanelDispatch.h"

#include "RenderTickRules.h"
#include "ToolTable.h"

namespace tools {

using model::ToolMode;

void PanelDispatch::RegisterTable(const ToolContext& context) {
  for (const ToolRow& row : ToolTable) {
    // A mode that already has a tool is skipped, so the first row wins, as does a tool registered
    // before this call.
    if (row.Make == nullptr || ToolFor(row.Mode) != nullptr) continue;
    made_.push_back(row.Make(row, context));
    // made_ owns the tool and the lookup array holds a bare pointer, which stays valid when the
    // vector grows.
    Register(row.Mode, made_.back().get());
  }
  for (const GroupKeyRow& row : GroupKeyTable) {
    if (row.Make == nullptr) continue;
    made_.push_back(row.Make(context));
    RegisterGroup(row.Group, made_.back().get());
  }
}

void PanelDispatch::Register(ToolMode mode, Tool* tool) { tools_[model::CodeOf(mode)] = tool; }

Tool* PanelDispatch::ToolFor(ToolMode mode) const { return tools_[model::CodeOf(mode)]; }

void PanelDispatch::RegisterGroup(model::ToolGroup group, Tool* tool) {
  groupTools_[static_cast<size_t>(group)] = tool;
}

Tool* PanelDispatch::GroupTool() const {
  const std::optional<model::ToolGroup> group = model::ToolGroupFromName(state_.Tools.CurrentGroup);
  return group ? groupTools_[static_cast<size_t>(*group)] : nullptr;
}

Tool* PanelDispatch::Armed() const {
  Tool* tool = ToolFor(state_.Tools.ToolMode);
  return tool != nullptr ? tool : &unarmed_;
}

void PanelDispatch::CancelTool() {
  // Must come before the mode is reset, because Armed() finds the tool through ToolMode.
  Armed()->Cancel(state_);
  state_.Tools.ToolMode = ToolMode::ModeNone;
  state_.Tools.OutlineClosed = true;
  state_.Tools.OutlineCount = 0;
  if (OnCancel) OnCancel();
}

void PanelDispatch::MouseDown(PanelPoint p, bool rightButton) {
  if (rightButton) CancelTool();
  state_.Tools.MouseIsDown = true;
  // A Space drag is a pan only: nothing is stamped or picked.
  if (spaceHeld_) return;
  Armed()->Press(state_, p);
}

void PanelDispatch::MouseMove(PanelPoint p, bool rightButtonHeld) {
  if (state_.Doc.DocWidth > 0 && state_.Doc.DocHeight > 0) {
    Armed()->Hover(state_, p);
    // The right button's press has cancelled the tool; only a Space pan drags with it.
    if (state_.Tools.MouseIsDown && spaceHeld_) {
      if (Tool* pan = ToolFor(ToolMode::ModePan)) pan->Drag(state_, p);
    } else if (state_.Tools.MouseIsDown && !rightButtonHeld) {
      Armed()->Drag(state_, p);
    }
  }
  // Stored last, and also without a document, so tools can measure the step: moving from y 100 to
  // 120, a drag still reads MouseY as 100 and gets 20.
  state_.Tools.MouseX = p.X;
  state_.Tools.MouseY = p.Y;
}

void PanelDispatch::MouseUp(PanelPoint p) {
  state_.Tools.MouseIsDown = false;
  // The outline commits on release; the stamps, opacity drags, the lowering drag and the
  // element gestures end their gesture there, so each is one step of the history.
  Armed()->Release(state_, p);
}

void PanelDispatch::DoubleClick(PanelPoint p) { Armed()->DoubleClick(state_, p); }

int32_t PanelDispatch::CursorCode() const {
  if (spaceHeld_) return model::CodeOf(ToolMode::ModePan);
  // Asks ToolFor rather than Armed(), so a mode without a tool takes its cursor from
  // PanelCursorFor instead of the fallback tool.
  if (const Tool* tool = ToolFor(state_.Tools.ToolMode)) return tool->CursorCode(state_);
  return PanelCursorFor(state_);
}

bool PanelDispatch::Key(int32_t key, bool pressed, KeyModifiers held) {
  if (state_.Doc.DocWidth <= 0 || state_.Doc.DocHeight <= 0) return false;
  if (Armed()->Key(state_, key, pressed, held)) return true;
  Tool* group = GroupTool();
  return group != nullptr && group->Key(state_, key, pressed, held);
}

ToolHint PanelDispatch::Hint() const {
  if (spaceHeld_) return {};
  ToolHint hint = Armed()->Hint(state_);
  // An empty Key is what marks the armed tool as having no hint.
  if (Tool* group = GroupTool(); hint.Key.empty() && group != nullptr) hint = group->Hint(state_);
  return hint;
}

}  // namespace tools
