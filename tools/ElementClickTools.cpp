/*
 * Carries out the element gestures that are complete at the press. ElementTool::Press captures the
 * corners, then calls Pressed, which clears MouseIsDown. Delete and mirror open and close their
 * undo step right there; recolour only remembers the element, and PickerClosed later turns the
 * outcome into a step.
 */
#include "ElementClickTools.h"

#include "ElementGestures.h"
#include "ToolTable.h"

namespace tools {

namespace {

// The texture counts too, since SwitchStickerToGrey changes that and not the colour.
bool SameLook(const PlacedElement& a, const PlacedElement& b) {
  const ColourChoice &x = a.Colour, &y = b.Colour;
  return a.Texture == b.Texture && x.Colour == y.Colour && x.HueRed == y.HueRed &&
         x.HueGreen == y.HueGreen && x.HueBlue == y.HueBlue && x.HueRow == y.HueRow &&
         x.FieldX == y.FieldX && x.FieldY == y.FieldY;
}

}  // namespace

void ElementDeleteTool::Pressed(EditorState& state, PlacedElement&, PanelPoint) {
  state.Tools.MouseIsDown = false;
  BeforeChange();
  // Works by index: after the erase the element reference passed in no longer names this element.
  elements::Delete(state, state.Tools.SelectedElement);
  FinishChange();
}

void ElementMirrorTool::Pressed(EditorState& state, PlacedElement& element, PanelPoint) {
  state.Tools.MouseIsDown = false;
  BeforeChange();
  elements::MirrorFromPress(element, state);
  FinishChange();
}

void ElementRecolourTool::Pressed(EditorState& state, PlacedElement& element, PanelPoint) {
  state.Tools.MouseIsDown = false;
  // Must be filled before the chooser is shown, as PickerClosed does nothing while open_ is empty.
  open_ = Before{state.Tools.SelectedElement, element};
  state.Tools.ChooserColour = &element.Colour;
  if (Shell().ShowColourChooser) Shell().ShowColourChooser([this, &state] { PickerClosed(state); });
}

void ElementRecolourTool::PickerClosed(EditorState& state) {
  if (!open_) return;
  // Emptying open_ while reading it makes a second call return at once.
  const Before before = *std::exchange(open_, std::nullopt);
  if (before.Index >= elements::LiveCount(state)) return;
  PlacedElement& element = state.Doc.PlacedElements[before.Index];
  // The chooser wrote into the element itself; no later edit may reach it through there.
  if (state.Tools.ChooserColour == &element.Colour) state.Tools.ChooserColour = nullptr;
  if (SameLook(element, before.Element)) return;
  // The step must copy the element as it was before the chooser opened.
  const PlacedElement chosen = element;
  // For red changed to blue: red goes back in, the step opens on red, then blue is written.
  element = before.Element;
  BeforeChange();
  state.Doc.PlacedElements[before.Index] = chosen;
  FinishChange();
}

std::unique_ptr<Tool> MakeElementClickTool(const ToolRow& row, const ToolContext& context) {
  switch (row.Mode) {
    case model::ToolMode::ModeElementMirror: return std::make_unique<ElementMirrorTool>(context);
    case model::ToolMode::ModeElementColour: return std::make_unique<ElementRecolourTool>(context);
    default: return std::make_unique<ElementDeleteTool>(context);
  }
}

}  // namespace tools
