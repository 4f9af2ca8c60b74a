/*
 * Runs the part that the element tools share: finding the selected element, capturing the press,
 * and holding one undo step per gesture. Press captures first and then calls Pressed; Drag calls
 * Step, and Release or Cancel closes the step. The L key uses the same step object, so it must
 * wait until no gesture has it open.
 */
#include "ElementTool.h"

#include <qnamespace.h>

#include "ElementGestures.h"

namespace tools {

void ElementTool::Press(EditorState& state, PanelPoint p) {
  // Closes a step that an earlier gesture left open, so that two gestures never share one.
  FinishChange();
  relit_ = -1;
  const model::ViewTransform view = model::ViewTransform::FromState(state);
  pressed_ = elements::CapturePress(state, view, p.X, p.Y) ? state.Tools.SelectedElement : -1;
  if (PlacedElement* element = elements::Selected(state)) Pressed(state, *element, p);
}

void ElementTool::Drag(EditorState& state, PanelPoint p) {
  // Looked up anew at each event, so a drag stops acting once the selection is gone.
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

void ElementTool::Hover(EditorState& state, PanelPoint) {
  if (state.Tools.SelectedElement != relit_) relit_ = -1;
}

bool ElementTool::Key(EditorState& state, int32_t key, bool pressed, KeyModifiers held) {
  if (key != Qt::Key_L || held.Ctrl) return false;
  // A drag holds its own step open; the light waits for the release.
  if (state.Tools.MouseIsDown || step_.Active()) return false;
  PlacedElement* element = elements::Selected(state);
  if (element == nullptr) return false;
  // The key's release is reported as handled but must not turn the light a second time.
  if (!pressed) return true;
  step_.Start(MatchLightStep, true);
  element->MatchLight = !element->MatchLight;
  step_.Finish();
  relit_ = state.Tools.SelectedElement;
  return true;
}

ToolHint ElementTool::Hint(const EditorState& state) const {
  // With nothing selected both indices can be -1, so equality alone would not do before indexing.
  if (relit_ >= 0 && relit_ == state.Tools.SelectedElement && relit_ < elements::LiveCount(state))
    return {state.Doc.PlacedElements[relit_].MatchLight ? "SwiatloWlaczone" : "SwiatloWylaczone", {}};
  return {std::string(HintKey()), {}};
}

void ElementTool::BeforeChange() { step_.Start(StepName(), true); }

void ElementTool::FinishChange() { step_.Finish(); }

}  // namespace tools
