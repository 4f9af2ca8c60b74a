// Lowering the body: the frozen composition in two layers (the body in SnapshotLayer,
// everything else in SurroundLayer) and the amount the body is drawn lower by. Plain
// pixel and state work; the window captures the picture, shows the busy sign and sends
// the layers to the card.
#pragma once

#include <QImage>
#include <functional>

#include "GestureStep.h"
#include "Tool.h"
#include "ToolContext.h"

namespace lowering {

// LowerAmount before the first preparation of a photo.
inline constexpr float NotPrepared = -1.0f;
// Panel pixels of downward travel that take the amount from 0 to 1, at any zoom.
inline constexpr float FullDragPixels = 400.0f;

// One drag step from panel row fromY to toY, clamped to 0..1 in single precision.
float DraggedAmount(float amount, int32_t fromY, int32_t toY);

// The surroundings' alpha rebuilt from the body mask: its inverse, pulled back from the
// body and softened; the clean plate behind the body follows. Clears LowerMaskDirty.
void RebuildSurroundAlpha(EditorState& state);

// Both layers take the captured picture's colours; their masks stay. The first time for
// a photo the body mask comes from the selection and the amount starts at 0; after that
// mask and amount survive, so a later press only brings in newer paint and elements
// (and surroundings rebuilt if the mask was edited since they were built). The clean
// plate behind the body is made again from what changed.
void TakeComposition(EditorState& state, const QImage& picture);

// The body mask brought back from the selection, the amount back to 0.
void ResetBodyMask(EditorState& state);

// The outline tools of the lowering groups write the body mask, alpha only; nothing of
// an element group is edited there.
void EnterGroupSettings(EditorState& state);

// The lowering drag (ModeLower): the pointer's vertical travel changes the amount. A
// drag that changes it is one undo step, from the first change to release or cancel.
class LowerTool : public tools::Tool {
 public:
  explicit LowerTool(const tools::ToolContext& context) : step_(context.Edits) {}
  static constexpr std::string_view StepName = "Lower";
  void Drag(EditorState& state, tools::PanelPoint p) override;
  void Release(EditorState& state, tools::PanelPoint p) override;
  void Cancel(EditorState& state) override;

 private:
  tools::GestureStep step_;
};

}  // namespace lowering
