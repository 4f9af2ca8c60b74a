/*
 * Gives tools their default press, captured through a view transform built from the current state,
 * and their default cursor.
 */
#include "Tool.h"

#include "ElementGestures.h"
#include "RenderTickRules.h"
#include "ViewTransform.h"

namespace tools {

void Tool::Press(EditorState& state, PanelPoint p) {
  elements::CapturePress(state, model::ViewTransform::FromState(state), p.X, p.Y);
}

int32_t Tool::CursorCode(const EditorState& state) const { return PanelCursorFor(state); }

}  // namespace tools
