// The placed elements' tool family. Every press on the panel outside the stamping modes
// does the element press bookkeeping (DragCorners, RotateStartAngle); each element mode
// then adds its own press (delete, mirror, recolour) or its own drag step (move, scale,
// rotate, corner, fade). A gesture is one undo step from its first change to the release.
// In every element mode the key L turns the light match of the element under the pointer
// on or off, one undo step of its own, and the hint line says what the mode does.
#pragma once

#include <cstdint>
#include <string_view>

#include "GestureStep.h"
#include "Tool.h"
#include "ToolContext.h"
#include "ViewTransform.h"

namespace tools {

// The bookkeeping alone: the press of every mode that is not an element mode.
class ElementTool : public Tool {
 public:
  explicit ElementTool(const ToolContext& context) : step_(context.Edits), shell_(context.Shell) {}
  void Press(EditorState& state, PanelPoint p) final;
  void Drag(EditorState& state, PanelPoint p) final;
  void Release(EditorState& state, PanelPoint p) override;
  void Cancel(EditorState& state) override;
  void Hover(EditorState& state, PanelPoint p) override;
  bool Key(EditorState& state, int32_t key, bool pressed, KeyModifiers held) override;
  // Right after L, whether the element under the pointer now matches the light; else the
  // mode's own hint.
  ToolHint Hint(const EditorState& state) const override;

 protected:
  // After the bookkeeping, with the selected element (never null).
  virtual void Pressed(EditorState&, PlacedElement&, PanelPoint) {}
  // One drag event moving the pointer from (MouseX, MouseY) to p, on the selected element.
  virtual void Step(EditorState&, PlacedElement&, PanelPoint) {}
  // The undo step's name, for gestures that change the element.
  virtual std::string_view StepName() const { return {}; }
  // The language file's key of the mode's hint.
  virtual std::string_view HintKey() const { return "WskazowkaSwiatlo"; }

  // Opens the gesture's undo step before its first change; later calls do nothing.
  void BeforeChange();
  // Closes the step the gesture opened, if any.
  void FinishChange();
  // Whether the press captured DragCorners from `index`.
  bool PressedOn(int32_t index) const { return pressed_ == index; }
  const ShellOffers& Shell() const { return shell_; }

 private:
  GestureStep step_;
  const ShellOffers& shell_;
  int32_t pressed_ = -1;  // the element DragCorners came from at this press
  int32_t relit_ = -1;    // the element L last turned, while the pointer stays on it
};

inline constexpr std::string_view MatchLightStep = "MatchLight";

}  // namespace tools
