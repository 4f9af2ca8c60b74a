// The paint brush and the eraser on the panel: a press stamps once, every move with the
// button held stamps again at the stored pointer position (no dabs are interpolated
// between events), the release ends the stroke. Stamps only mark the paint layer's
// tiles dirty; the render tick uploads them.
#pragma once

#include "GestureHooks.h"
#include "PaintStamp.h"
#include "Tool.h"

namespace tools {

class BrushStrokeTool : public Tool {
 public:
  enum class Kind { Paint, Erase };
  BrushStrokeTool(Kind kind, GestureHooks hooks) : kind_(kind), hooks_(std::move(hooks)) {}

  void Press(EditorState& state, PanelPoint) override;
  void Drag(EditorState& state, PanelPoint) override;
  void Release(EditorState& state, PanelPoint) override;
  void Cancel(EditorState& state) override;

  bool InStroke() const { return inStroke_; }

 private:
  void Stamp(EditorState& state);
  void EndStroke();

  Kind kind_;
  GestureHooks hooks_;
  bool inStroke_ = false;
};

}  // namespace tools
