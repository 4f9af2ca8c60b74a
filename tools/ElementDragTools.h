// The element gestures that follow the pointer while the button is held. Each drag event
// changes the selected element from where the last event left it, except the rotation,
// which is measured from the press.
#pragma once

#include "ElementTool.h"

namespace tools {

// Follows the pointer; near a panel edge the view scrolls and the element keeps up.
class ElementMoveTool : public ElementTool {
 public:
  using ElementTool::ElementTool;

 protected:
  void Step(EditorState& state, PlacedElement& element, PanelPoint p) override;
  std::string_view StepName() const override { return "MoveElement"; }
};

// Shift keeps the proportions.
class ElementScaleTool : public ElementTool {
 public:
  using ElementTool::ElementTool;

 protected:
  void Step(EditorState& state, PlacedElement& element, PanelPoint p) override;
  std::string_view StepName() const override { return "ScaleElement"; }
  std::string_view HintKey() const override { return "WskazowkaSkala"; }
};

// Turns only the element the press was on; Shift turns it in steps of 15 degrees.
class ElementRotateTool : public ElementTool {
 public:
  using ElementTool::ElementTool;

 protected:
  void Step(EditorState& state, PlacedElement& element, PanelPoint p) override;
  std::string_view StepName() const override { return "RotateElement"; }
  std::string_view HintKey() const override { return "WskazowkaObrot"; }
};

// Drags the corner the tick caught (SelectedCorner).
class ElementCornerTool : public ElementTool {
 public:
  using ElementTool::ElementTool;

 protected:
  void Step(EditorState& state, PlacedElement& element, PanelPoint p) override;
  std::string_view StepName() const override { return "DistortElement"; }
};

class ElementFadeTool : public ElementTool {
 public:
  using ElementTool::ElementTool;

 protected:
  void Step(EditorState& state, PlacedElement& element, PanelPoint p) override;
  std::string_view StepName() const override { return "FadeElement"; }
};

}  // namespace tools
