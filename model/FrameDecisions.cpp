/*
 * Settles edge scrolling, the view and the hover choice for a tick; only DecideFrame writes to the
 * state.
 */
#include "FrameDecisions.h"

#include "ToolMode.h"

namespace model {

ScrollChange TickEdgeScroll(const EditorState& state, ViewTransform& view) {
  if (state.View.Capturing || state.Tools.ToolMode != ToolMode::ModeOutline) return {};
  return view.EdgeScrollWhileOutlining(state.Tools.MouseX, state.Tools.MouseY);
}

FrameDecision DecideFrame(EditorState& state) {
  FrameDecision decision{ViewTransform::FromState(state), -1};
  state.View.ViewOffsetX = decision.View.ViewOffsetX();
  state.View.ViewOffsetY = decision.View.ViewOffsetY();
  // Picks against the view built above, so the hover matches what is drawn with that same view.
  const HoverChoice hover = PickHover(state, decision.View);
  state.Tools.SelectedElement = hover.Element;
  state.Tools.SelectedCorner = hover.Corner;
  decision.HoverOutlined = hover.Outlined;
  return decision;
}

}  // namespace model
