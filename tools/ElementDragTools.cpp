/*
 * Turns each drag event into one change of the selected element. ElementTool::Drag calls Step,
 * which opens the gesture's undo step if it is not open yet and passes the pointer's travel to a
 * function in elements. The travel runs from MouseX and MouseY, the pointer's place before this
 * event, to p.
 */
#include "ElementDragTools.h"

#include "ElementGestures.h"
#include "ToolTable.h"

namespace tools {

namespace {

float Dx(const EditorState& state, PanelPoint p) { return static_cast<float>(p.X - state.Tools.MouseX); }
float Dy(const EditorState& state, PanelPoint p) { return static_cast<float>(p.Y - state.Tools.MouseY); }

}  // namespace

void ElementMoveTool::Step(EditorState& state, PlacedElement& element, PanelPoint p) {
  BeforeChange();
  model::ViewTransform view = model::ViewTransform::FromState(state);
  const model::ScrollChange scrolled = view.EdgeScrollWhileMoving(state.Tools.MouseX, state.Tools.MouseY);
  view.StoreInto(state);
  // The scrolled distance is added to the pointer's own: 10 pixels of travel and 6 of scroll at
  // zoom 2 move the element 8 document pixels.
  elements::MoveBy(element, Dx(state, p) + static_cast<float>(scrolled.X),
                   Dy(state, p) + static_cast<float>(scrolled.Y), state.View.Zoom);
}

void ElementScaleTool::Step(EditorState& state, PlacedElement& element, PanelPoint p) {
  BeforeChange();
  // Shift is read at every event, so it can change the manner of scaling in the middle of a drag.
  if (p.Held.Shift) elements::ScaleEvenlyBy(element, Dx(state, p), Dy(state, p));
  else elements::ScaleBy(element, Dx(state, p), Dy(state, p));
}

void ElementRotateTool::Step(EditorState& state, PlacedElement& element, PanelPoint p) {
  // DragCorners belong to the element that was pressed; turning another one from them would give
  // it the pressed element's shape and place.
  if (!PressedOn(state.Tools.SelectedElement)) return;
  BeforeChange();
  elements::RotateFromPress(element, state, model::ViewTransform::FromState(state), p.X, p.Y, p.Held.Shift);
}

void ElementCornerTool::Step(EditorState& state, PlacedElement& element, PanelPoint p) {
  BeforeChange();
  elements::MoveCorner(element, state.Tools.SelectedCorner, Dx(state, p), Dy(state, p), state.View.Zoom);
}

void ElementFadeTool::Step(EditorState& state, PlacedElement& element, PanelPoint p) {
  BeforeChange();
  elements::FadeBy(element, Dy(state, p));
}

std::unique_ptr<Tool> MakeElementDragTool(const ToolRow& row, const ToolContext& context) {
  switch (row.Mode) {
    case model::ToolMode::ModeElementScale: return std::make_unique<ElementScaleTool>(context);
    case model::ToolMode::ModeElementRotate: return std::make_unique<ElementRotateTool>(context);
    case model::ToolMode::ModeElementCorner: return std::make_unique<ElementCornerTool>(context);
    case model::ToolMode::ModeElementOpacity: return std::make_unique<ElementFadeTool>(context);
    // Any mode without a case of its own gets the move tool.
    default: return std::make_unique<ElementMoveTool>(context);
  }
}

}  // namespace tools
