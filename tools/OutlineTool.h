// The outline tool's state on the editor: points committed by mouse releases, the rubber
// band, closing the polygon and applying it to the target layer. Handlers call these and
// then mark the returned tiles dirty for the render tick (MarkTilesDirty); nothing
// here asks questions or touches GL.
#pragma once

#include <cstdint>

#include "OutlineMask.h"
#include "TileMask.h"
#include "zmienne.h"

namespace outline {

// Committed points live in entries 1 .. 1000 of OutlinePoints; entry 1001 is the last
// one the rubber band (and the closing copy of point 1) may use.
inline constexpr int32_t MaxCommittedPoints = 1000;
// ToolMode while the outline tool is armed.
inline constexpr model::ToolMode OutlineToolMode = model::ToolMode::ModeOutline;
// The group whose finished outlines switch the paint area on.
inline constexpr const char* PaintGroupName = "LAKIEROWANIE";

using OutlinePoint = ToolScratch::OutlinePoint;

// The scratch mask, allocated here if the state does not hold it yet.
uint8_t* Scratch(EditorState& state);

// Slot 1, 2 and 3 of the outline groups. `clear` (or null) is emptied first: filled with
// 0, or the tint layer with TintColour and alpha 0; its whole grid is returned for
// upload. An outline already open keeps its points.
TileChange StartOutline(EditorState& state, TBuffor_Rysowania* clear, bool subtract);

// Drops the open outline without applying it (group change, right click, ...). The
// scratch keeps the partial edges until the next StartOutline.
void AbandonOutline(EditorState& state);

// Abandons the outline and clears the scratch: the first step of clearing a target,
// the paint or the tint.
void ResetOutline(EditorState& state);

// Slot 4 of "ZAZNACZANIE": resets the outline and fills `layer` with 0.
TileChange ClearOutlineTarget(EditorState& state, TBuffor_Rysowania& layer);

// The document point under the stored pointer: Trunc((Mouse + Scroll - ViewOffset) / Zoom)
// on each axis, clamped to 0 .. DocWidth and 0 .. DocHeight (both ends included).
OutlinePoint PointUnderPointer(const EditorState& state);
// The document point under a panel position.
OutlinePoint PointAtPanel(const EditorState& state, int32_t x, int32_t y);

// Mouse move while armed: the rubber-band entry OutlineCount + 1 follows `point`.
void MoveRubberBand(EditorState& state, OutlinePoint point);

// True when `point` is less than 10 screen pixels from `first` at this zoom:
// dx^2 + dy^2 < (10 / zoom)^2.
bool WithinClosingDistance(OutlinePoint first, OutlinePoint point, float zoom);

// What a mouse release does: ask whether to finish (at least two points committed and
// the rubber band near point 1); finish at once because the table is full (1000 points
// committed: the commit finishes as a Yes would, so nothing is written beyond entry
// 1001); or commit the rubber-band point.
enum class ReleaseAction { Commit, AskToFinish, FinishFull };
ReleaseAction ClassifyRelease(const EditorState& state);

// Commits the rubber-band point and fills the edge from the previous point to it
// (OutlineCount -1, right after a finish, only becomes 0). On a full table it finishes
// instead, as FinishAfterYes.
TileChange CommitPoint(EditorState& state);

// The answer Yes (or a full table): finish the polygon and start counting points afresh.
TileChange FinishAfterYes(EditorState& state);

// A double click finishes without asking when at least two points are committed. The
// double click's own release then finds OutlineCount -1 and only brings it to 0.
TileChange FinishOnDoubleClick(EditorState& state);

// Closes the polygon (entry OutlineCount + 1 := entry 1 and the closing edge), softens
// the scratch over the document, adds or subtracts it on OutlineTarget over the padded
// document (LayerPaddedWidth x LayerPaddedHeight), clears the scratch, sets OutlineCount
// to -1 and, in the paint group, turns the paint area on. OutlineClosed and ToolMode
// stay, so the next click starts the next polygon. Does nothing while no outline is
// open. The returned tiles are the only ones whose pixels can have changed: uploading
// them shows the same picture as uploading the whole grid.
// `feather` is the softening pass; the direct form is swapped in only to measure it.
TileChange FinishOutline(EditorState& state, ScratchFeather feather = FeatherScratch);

// FinishOutline in two halves, for an undo step that copies tiles before they change:
// CloseAndFeather returns the tiles ApplyFinished is about to change; copy them, then
// call ApplyFinished. Always call both, in this order.
TileMask CloseAndFeather(EditorState& state, ScratchFeather feather = FeatherScratch);
TileChange ApplyFinished(EditorState& state);

}  // namespace outline
