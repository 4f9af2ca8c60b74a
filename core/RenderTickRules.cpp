/*
 * Three stateless rules for the render tick, each worked out from its arguments alone.
 */
#include "RenderTickRules.h"

#include <algorithm>

int32_t PanelCursorFor(const EditorState& state) {
  if (state.Tools.ToolMode == model::ToolMode::ModeOutline) return 13 + state.Tools.OutlineSubtract;
  if (state.Tools.ToolMode == model::ToolMode::ModeNone) return 32;
  return model::CodeOf(state.Tools.ToolMode);
}

int32_t NextTickInterval(int32_t elapsedMs) {
  // Added in 64 bits so that a huge elapsed time clamps to INT32_MAX instead of overflowing; 10
  // gives 50, 100 gives 130.
  const int64_t next = static_cast<int64_t>(elapsedMs) + 30;
  return static_cast<int32_t>(std::clamp<int64_t>(next, 50, INT32_MAX));
}

bool ShowsLoweredPicture(model::ToolMode mode) {
  using model::ToolMode;
  return mode == ToolMode::ModeLower || mode == ToolMode::ModeNone || mode == ToolMode::ModePan ||
         mode == ToolMode::ModeZoom;
}
