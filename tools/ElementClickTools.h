// The element tools that act once, on the press: delete, mirror, and recolour through the
// colour chooser. Each ends the held button, as the press is the whole gesture.
#pragma once

#include <optional>
#include <utility>

#include "ElementTool.h"

namespace tools {

class ElementDeleteTool : public ElementTool {
 public:
  using ElementTool::ElementTool;

 protected:
  void Pressed(EditorState& state, PlacedElement& element, PanelPoint p) override;
  std::string_view StepName() const override { return "DeleteElement"; }
};

class ElementMirrorTool : public ElementTool {
 public:
  using ElementTool::ElementTool;

 protected:
  void Pressed(EditorState& state, PlacedElement& element, PanelPoint p) override;
  std::string_view StepName() const override { return "MirrorElement"; }
};

// Opens the colour chooser on the element's own colour. What the chooser changed (the
// colour, and a sticker's switch to its grey texture) becomes one undo step when it
// closes; a chooser closed without a change leaves no step.
class ElementRecolourTool : public ElementTool {
 public:
  using ElementTool::ElementTool;
  // The chooser has closed; the shell calls this when it does.
  void PickerClosed(EditorState& state);

 protected:
  void Pressed(EditorState& state, PlacedElement& element, PanelPoint p) override;
  std::string_view StepName() const override { return "RecolourElement"; }

 private:
  struct Before {
    int32_t Index;
    PlacedElement Element;
  };
  std::optional<Before> open_;
};

}  // namespace tools
