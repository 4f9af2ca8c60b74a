/*
 * Scrolls and picks for one tick: TickEdgeScroll changes only the view it is given, while
 * DecideFrame builds its own from the state, so a scroll has to be stored in the state to reach
 * it.
 */
#include "FrameDecisions.h"

#include "ToolMode.h"

namespace model {

ScrollChange TickEdgeScroll(const EditorState& state, ViewTransform& view) {
  if (state.Capturing || state.ToolMode != ToolMode::ModeOutline) return {};
  return view.EdgeScrollWhileOutlining(state.MouseX, state.MouseY);
}

FrameDecision DecideFrame(EditorState& state) {
  FrameDecision decision{ViewTransform::FromState(state), -1};
  state.ViewOffsetX = decision.View.ViewOffsetX();
  state.ViewOffsetY = decision.View.ViewOffsetY();
  const HoverChoice hover = PickHover(state, decision.View);
  state.SelectedElement = hover.Element;
  state.SelectedCorner = hover.Corner;
  decision.HoverOutlined = hover.Outlined;
  return decision;
}

}  // namespace model
