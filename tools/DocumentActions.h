// The palette's actions that change the document, each one undo step through the edit
// transaction: starting an outline that clears its target first, clearing the target,
// the paint or the tint, placing an element from a picker, closing the picture, the
// colour chooser's answer and resetting the lowering. An action that finds nothing to
// change leaves no step.
#pragma once

#include <optional>

#include "EditTransaction.h"
#include "zmienne.h"

namespace tools {

// Slots 1 to 3 of the outline groups (and 2, 3 of "OBNI"): `clearing` empties the
// group's target first, which is the step; a cleared paint area limits the brush no
// more until its next polygon.
void StartOutline(EditorState& state, model::EditTransaction& edits, bool clearing, bool subtracting);
// "Clear" of the selection group: the target emptied, or only the outline dropped when
// the target holds nothing.
void ClearOutlineTarget(EditorState& state, model::EditTransaction& edits);
// "Clear paint" and "clear tint".
void ClearPaint(EditorState& state, model::EditTransaction& edits);
void ClearTint(EditorState& state, model::EditTransaction& edits);
// A new element from the element chooser or the caption editor, appended.
void PlaceElement(EditorState& state, model::EditTransaction& edits, const PlacedElement& element);
// The document emptied without freeing its layers (its undo brings it back), and no
// view of it left.
void ClosePicture(EditorState& state, model::EditTransaction& edits);
// Slots 2 and 3 of "OBNI": an outline on the body mask, which the surroundings will
// follow before the body moves again.
void StartBodyMaskOutline(EditorState& state, model::EditTransaction& edits, bool subtracting);
// "Reset" of "OBNI": the body mask from the selection again, the amount back to 0.
void ResetLowering(EditorState& state, model::EditTransaction& edits);

// The colour chooser's answer as one step: the colour it edits as it opens, and when it
// closes the change (with the tint recoloured in the tint group, where the tint layer
// follows its colour even when the colour stayed).
class ColourChooserStep {
 public:
  void Opened(const EditorState& state);
  void Closed(EditorState& state, model::EditTransaction& edits);

 private:
  std::optional<ColourChoice> before_;
};

}  // namespace tools
