// The paint brush and the eraser on the panel: a press stamps once, every move with the
// button held stamps again at the stored pointer position (no dabs are interpolated
// between events), the release ends the stroke. Stamps only mark the paint layer's
// tiles dirty; the render tick uploads them.
#pragma once

#include "GestureStep.h"
#include "PaintStamp.h"
#include "Tool.h"
#include "ToolContext.h"

namespace tools {

class BrushStrokeTool : public Tool {
 public:
  enum class Kind { Paint, Erase };
  BrushStrokeTool(Kind kind, const ToolContext& context) : kind_(kind), step_(context.Edits) {}

  void Press(EditorState& state, PanelPoint) override;
  void Drag(EditorState& state, PanelPoint) override;
  void Release(EditorState& state, PanelPoint) override;
  void Cancel(EditorState& state) override;

  bool InStroke() const { return inStroke_; }

  static constexpr std::string_view PaintStepName = "PaintStroke";
  static constexpr std::string_view EraseStepName = "EraseStroke";

 private:
  void Stamp(EditorState& state);
  void EndStroke();

  Kind kind_;
  GestureStep step_;
  bool inStroke_ = false;
};

}  // namespace tools
