/*
 * Wraps changes to the document in named undo steps. Each action opens a step, touches the records
 * or layers it is about to change, makes the change and ends the step. Touching has to come first,
 * because the step keeps the state it finds at that moment. Where tiles change, the helper that
 * did the work returns them and they are marked dirty here. Several actions first check whether
 * there is anything to clear and run without a step if not.
 */
#include "DocumentActions.h"

#include <utility>

#include "ElementPlacement.h"
#include "LayerTiles.h"
#include "Lowering.h"
#include "OutlineTool.h"
#include "PaintActions.h"
#include "ViewTransform.h"

namespace tools {

namespace {
constexpr std::string_view ClearOutlineStep = "ClearOutline";
constexpr std::string_view ClearPaintStep = "ClearPaint";
constexpr std::string_view ClearTintStep = "ClearTint";
constexpr std::string_view ColourStep = "Colour";
constexpr std::string_view PlaceElementStep = "PlaceElement";
constexpr std::string_view ClosePictureStep = "ClosePicture";
constexpr std::string_view LowerResetStep = "LowerReset";
}  // namespace

void StartOutline(EditorState& state, model::EditTransaction& edits, bool clearing, bool subtracting) {
  TBuffor_Rysowania* target = state.Tools.OutlineTarget;
  // Without a target, or with an empty one, no step is opened and null is passed on below, so the
  // outline starts without clearing anything.
  const bool clears = clearing && target != nullptr && !target->IsEmpty();
  if (clears) {
    edits.Begin(ClearOutlineStep);
    edits.TouchRecords();
    edits.Touch(*target, TileMask::AllOf(*target));
  }
  // Comes after TouchRecords, so that a step opened above holds the flag as it was.
  if (clearing && target == &state.Doc.PaintMask) state.Doc.PaintMaskActive = false;
  MarkTilesDirty(outline::StartOutline(state, clears ? target : nullptr, subtracting));
  if (clears) edits.End();
}

void ClearOutlineTarget(EditorState& state, model::EditTransaction& edits) {
  TBuffor_Rysowania* target = state.Tools.OutlineTarget;
  if (target == nullptr || target->IsEmpty()) {
    outline::ResetOutline(state);
    return;
  }
  edits.Begin(ClearOutlineStep);
  edits.Touch(*target, TileMask::AllOf(*target));
  MarkTilesDirty(outline::ClearOutlineTarget(state, *target));
  edits.End();
}

void ClearPaint(EditorState& state, model::EditTransaction& edits) {
  const bool clears = !state.Doc.PaintLayer.IsEmpty();
  if (clears) {
    edits.Begin(ClearPaintStep);
    edits.TouchRecords();
    edits.TouchLayer(LayerRole::PaintMask);
    edits.TouchLayer(LayerRole::Paint);
  }
  // Runs even when the paint layer is empty; only the step depends on that check. The call reports
  // several changes, each marked in turn.
  for (const TileChange& change : paint::ClearAllPaint(state)) MarkTilesDirty(change);
  if (clears) edits.End();
}

void ClearTint(EditorState& state, model::EditTransaction& edits) {
  const bool clears = !state.Doc.TintLayer.IsEmpty();
  if (clears) {
    edits.Begin(ClearTintStep);
    edits.TouchLayer(LayerRole::Tint);
  }
  MarkTilesDirty(paint::ClearTint(state));
  if (clears) edits.End();
}

void PlaceElement(EditorState& state, model::EditTransaction& edits, const PlacedElement& element) {
  edits.Begin(PlaceElementStep);
  edits.TouchRecords();
  catalogue::AppendElement(state, element);
  edits.End();
}

void ClosePicture(EditorState& state, model::EditTransaction& edits) {
  edits.Begin(ClosePictureStep);
  // The records are enough for this step because only the counter and sizes change; the layers'
  // pixels stay where they are.
  edits.TouchRecords();
  state.Doc.PlacedLast = -1;
  state.Doc.DocWidth = 0;
  state.Doc.DocHeight = 0;
  state.Doc.LayerPaddedWidth = -1;
  state.Doc.LayerPaddedHeight = -1;
  edits.End();
  // The view is reset after the step has ended, so it is not part of it. It is worked on as a
  // copy, and the state sees the result only through StoreInto.
  model::ViewTransform view = model::ViewTransform::FromState(state);
  view.CloseDocument();
  view.StoreInto(state);
}

void StartBodyMaskOutline(EditorState& state, model::EditTransaction& edits, bool subtracting) {
  state.Doc.LowerMaskDirty = true;
  // Passes clearing as false, so starting this outline opens no step.
  StartOutline(state, edits, false, subtracting);
}

void ResetLowering(EditorState& state, model::EditTransaction& edits) {
  edits.Begin(LowerResetStep);
  edits.TouchLayer(LayerRole::Snapshot);
  edits.TouchLayer(LayerRole::Surround);
  edits.TouchRecords();
  lowering::ResetBodyMask(state);
  edits.End();
}

void ColourChooserStep::Opened(const EditorState& state) {
  // Drops any colour left from an earlier opening. With no colour to edit, before_ stays empty and
  // Closed sees no colour change.
  before_.reset();
  if (state.Tools.ChooserColour) before_ = *state.Tools.ChooserColour;
}

void ColourChooserStep::Closed(EditorState& state, model::EditTransaction& edits) {
  // Takes the remembered colour out, so one opening can account for at most one colour change.
  std::optional<ColourChoice> before = std::exchange(before_, std::nullopt);
  ColourChoice* edited = state.Tools.ChooserColour;
  const bool colourChanged = before && edited && !(*before == *edited);
  const bool recolours =
      model::ToolGroupFromName(state.Tools.CurrentGroup) == model::ToolGroup::Tint && !state.Doc.TintLayer.IsEmpty();
  if (!colourChanged && !recolours) return;
  // The chooser's OK has already stored the colour: the step keeps the one it replaced.
  edits.Begin(ColourStep);
  // Puts the old colour back just while the records are touched. If red was changed to blue, the
  // state holds red for TouchRecords, and the second swap restores blue before the tint is
  // recoloured.
  if (colourChanged) std::swap(*before, *edited);
  edits.TouchRecords();
  if (colourChanged) std::swap(*before, *edited);
  if (recolours) {
    edits.TouchLayer(LayerRole::Tint);
    MarkTilesDirty(paint::RecolourTint(state));
  }
  edits.End();
}

}  // namespace tools
