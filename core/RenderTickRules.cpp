#include "RenderTickRules.h"

#include <algorithm>

namespace {

constexpr int32_t EdgeBand = 25;  // pixels at each panel edge that scroll the view
constexpr int32_t EdgeStep = 10;

// A scroll bar keeps every position it is given within 0 .. its maximum.
int32_t Step(int32_t position, int32_t delta, int32_t range) {
  const int64_t moved = static_cast<int64_t>(position) + delta;
  return static_cast<int32_t>(std::clamp<int64_t>(moved, 0, std::max(range, 0)));
}

bool Within(int32_t value, int32_t low, int32_t high) { return low <= value && value <= high; }

}  // namespace

ScrollPositions EdgeScroll(const EditorState& state, ScrollPositions current, int32_t panelWidth,
                           int32_t panelHeight) {
  if (state.Capturing || state.ToolMode != model::ToolMode::ModeOutline) return current;
  ScrollPositions next = current;
  if (Within(state.MouseX, 0, EdgeBand)) next.X = Step(next.X, -EdgeStep, state.ScrollRangeX);
  if (Within(state.MouseY, 0, EdgeBand)) next.Y = Step(next.Y, -EdgeStep, state.ScrollRangeY);
  if (Within(state.MouseX, panelWidth - EdgeBand, panelWidth))
    next.X = Step(next.X, EdgeStep, state.ScrollRangeX);
  if (Within(state.MouseY, panelHeight - EdgeBand, panelHeight))
    next.Y = Step(next.Y, EdgeStep, state.ScrollRangeY);
  return next;
}

int32_t PanelCursorFor(const EditorState& state) {
  if (state.ToolMode == model::ToolMode::ModeOutline) return 13 + state.OutlineSubtract;
  if (state.ToolMode == model::ToolMode::ModeNone) return 32;
  return model::CodeOf(state.ToolMode);
}

int32_t NextTickInterval(int32_t elapsedMs) {
  const int64_t next = static_cast<int64_t>(elapsedMs) + 30;
  return static_cast<int32_t>(std::clamp<int64_t>(next, 50, INT32_MAX));
}
