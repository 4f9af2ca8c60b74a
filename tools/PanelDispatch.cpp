#include "PanelDispatch.h"

#include "RenderTickRules.h"

namespace tools {

using model::ToolMode;

void PanelDispatch::Register(ToolMode mode, Tool* tool) { tools_[model::CodeOf(mode)] = tool; }

Tool* PanelDispatch::ToolFor(ToolMode mode) const { return tools_[model::CodeOf(mode)]; }

ToolMode PanelDispatch::DragMode() const { return spaceHeld_ ? ToolMode::ModePan : state_.ToolMode; }

bool PanelDispatch::DragsByMode(ToolMode mode) {
  switch (mode) {
    case ToolMode::ModePan:
    case ToolMode::ModeZoom:
    case ToolMode::ModePaint:
    case ToolMode::ModeErase:
    case ToolMode::ModeTintOpacity:
    case ToolMode::ModePaintOpacity:
    case ToolMode::ModeLower:
      return true;
    default:
      return false;
  }
}

bool PanelDispatch::IsElementGesture(ToolMode mode) {
  switch (mode) {
    case ToolMode::ModeElementRotate:
    case ToolMode::ModeElementScale:
    case ToolMode::ModeElementCorner:
    case ToolMode::ModeElementOpacity:
    case ToolMode::ModeElementMove:
      return true;
    default:
      return false;
  }
}

bool PanelDispatch::IsElementMode(ToolMode mode) {
  return IsElementGesture(mode) || mode == ToolMode::ModeElementDelete ||
         mode == ToolMode::ModeElementMirror || mode == ToolMode::ModeElementColour;
}

Tool* PanelDispatch::ElementToolFor(ToolMode mode) const {
  if (IsElementMode(mode))
    if (Tool* tool = ToolFor(mode)) return tool;
  return elementTool_;
}

void PanelDispatch::CancelTool() {
  if (Tool* tool = ToolFor(state_.ToolMode)) tool->Cancel(state_);
  state_.ToolMode = ToolMode::ModeNone;
  state_.OutlineClosed = true;
  state_.OutlineCount = 0;
  if (OnCancel) OnCancel();
}

void PanelDispatch::MouseDown(PanelPoint p, bool rightButton) {
  if (rightButton) CancelTool();
  state_.MouseIsDown = true;
  // A Space drag is a pan only: nothing is stamped or picked.
  if (spaceHeld_) return;
  const ToolMode mode = state_.ToolMode;
  if (mode == ToolMode::ModePaint || mode == ToolMode::ModeErase) {
    if (Tool* stamp = ToolFor(mode)) stamp->Press(state_, p);
  } else if (Tool* element = ElementToolFor(mode)) {
    element->Press(state_, p);
  }
}

void PanelDispatch::MouseMove(PanelPoint p, bool rightButtonHeld) {
  if (state_.DocWidth > 0 && state_.DocHeight > 0) {
    if (state_.ToolMode == ToolMode::ModeOutline)
      if (Tool* outline = ToolFor(ToolMode::ModeOutline)) outline->Hover(state_, p);
    const ToolMode drag = DragMode();
    if (state_.MouseIsDown && DragsByMode(drag))
      if (Tool* tool = ToolFor(drag)) tool->Drag(state_, p);
    if (state_.MouseIsDown && state_.SelectedElement != -1 && !rightButtonHeld && !spaceHeld_ &&
        IsElementGesture(state_.ToolMode))
      if (Tool* element = ElementToolFor(state_.ToolMode)) element->Drag(state_, p);
  }
  state_.MouseX = p.X;
  state_.MouseY = p.Y;
}

void PanelDispatch::MouseUp(PanelPoint p) {
  state_.MouseIsDown = false;
  // The outline commits on release; the stamps, opacity drags, the lowering drag and the
  // element gestures end their gesture there, so each is one step of the history.
  const ToolMode mode = state_.ToolMode;
  if (IsElementMode(mode) || mode == ToolMode::ModeOutline || mode == ToolMode::ModePaint ||
      mode == ToolMode::ModeErase || mode == ToolMode::ModePaintOpacity || mode == ToolMode::ModeTintOpacity ||
      mode == ToolMode::ModeLower)
    if (Tool* tool = ToolFor(mode)) tool->Release(state_, p);
}

void PanelDispatch::DoubleClick(PanelPoint p) {
  if (Tool* outline = ToolFor(ToolMode::ModeOutline)) outline->DoubleClick(state_, p);
}

int32_t PanelDispatch::CursorCode() const {
  if (spaceHeld_) return model::CodeOf(ToolMode::ModePan);
  if (const Tool* tool = ToolFor(state_.ToolMode)) return tool->CursorCode(state_);
  return PanelCursorFor(state_);
}

}  // namespace tools
