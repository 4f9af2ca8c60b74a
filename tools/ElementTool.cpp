#include "ElementTool.h"

#include "ElementGestures.h"

namespace tools {

void ElementTool::Press(EditorState& state, PanelPoint p) {
  FinishChange();
  const model::ViewTransform view = model::ViewTransform::FromState(state);
  pressed_ = elements::CapturePress(state, view, p.X, p.Y) ? state.Tools.SelectedElement : -1;
  if (PlacedElement* element = elements::Selected(state)) Pressed(state, *element, p);
}

void ElementTool::Drag(EditorState& state, PanelPoint p) {
  if (PlacedElement* element = elements::Selected(state)) Step(state, *element, p);
}

void ElementTool::Release(EditorState&, PanelPoint) {
  FinishChange();
  pressed_ = -1;
}

void ElementTool::Cancel(EditorState&) {
  FinishChange();
  pressed_ = -1;
}

void ElementTool::BeforeChange() { step_.Start(StepName(), true); }

void ElementTool::FinishChange() { step_.Finish(); }

}  // namespace tools
