// The paint and tint opacity drags: dragging up 400 pixels raises the layer's opacity
// from 0 to 1, held within 0 .. 1. The gesture begins with the first move that changes
// the opacity, so a press that goes nowhere leaves nothing to undo.
#pragma once

#include "GestureStep.h"
#include "Tool.h"
#include "ToolContext.h"

namespace tools {

class OpacityDragTool : public Tool {
 public:
  enum class Layer { Paint, Tint };
  OpacityDragTool(Layer layer, const ToolContext& context) : layer_(layer), step_(context.Edits) {}

  static constexpr std::string_view StepName = "Opacity";

  void Drag(EditorState& state, PanelPoint p) override;
  void Release(EditorState& state, PanelPoint) override;
  void Cancel(EditorState& state) override;

 private:
  float& Opacity(EditorState& state) const;

  Layer layer_;
  GestureStep step_;
};

}  // namespace tools
