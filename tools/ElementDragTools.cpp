#include "ElementDragTools.h"

#include "ElementGestures.h"

namespace tools {

namespace {

float Dx(const EditorState& state, PanelPoint p) { return static_cast<float>(p.X - state.Tools.MouseX); }
float Dy(const EditorState& state, PanelPoint p) { return static_cast<float>(p.Y - state.Tools.MouseY); }

}  // namespace

void ElementMoveTool::Step(EditorState& state, PlacedElement& element, PanelPoint p) {
  BeforeChange();
  model::ScrollChange scrolled;
  if (Hooks().EdgeScroll) {
    scrolled = Hooks().EdgeScroll(state.Tools.MouseX, state.Tools.MouseY);
  } else {
    model::ViewTransform view = model::ViewTransform::FromState(state);
    scrolled = view.EdgeScrollWhileMoving(state.Tools.MouseX, state.Tools.MouseY);
    view.StoreInto(state);
  }
  elements::MoveBy(element, Dx(state, p) + static_cast<float>(scrolled.X),
                   Dy(state, p) + static_cast<float>(scrolled.Y), state.View.Zoom);
}

void ElementScaleTool::Step(EditorState& state, PlacedElement& element, PanelPoint p) {
  BeforeChange();
  elements::ScaleBy(element, Dx(state, p), Dy(state, p));
}

void ElementRotateTool::Step(EditorState& state, PlacedElement& element, PanelPoint p) {
  if (!PressedOn(state.Tools.SelectedElement)) return;
  BeforeChange();
  elements::RotateFromPress(element, state, model::ViewTransform::FromState(state), p.X, p.Y);
}

void ElementCornerTool::Step(EditorState& state, PlacedElement& element, PanelPoint p) {
  BeforeChange();
  elements::MoveCorner(element, state.Tools.SelectedCorner, Dx(state, p), Dy(state, p), state.View.Zoom);
}

void ElementFadeTool::Step(EditorState& state, PlacedElement& element, PanelPoint p) {
  BeforeChange();
  elements::FadeBy(element, Dy(state, p));
}

}  // namespace tools
