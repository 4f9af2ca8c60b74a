// The arithmetic of the placed elements' gestures on the editor state: what a press
// remembers, and what each drag step, click and placement does to the element list.
// Pointer positions are panel pixels; the element's corners are document pixels.
#pragma once

#include <cstdint>
#include <numbers>

#include "ViewTransform.h"
#include "zmienne.h"

namespace elements {

// The live elements: entries 0 .. PlacedLast, never beyond what the list holds.
int32_t LiveCount(const EditorState& state);
// The selected element when it is a live one, else null.
PlacedElement* Selected(EditorState& state);

// Direction of (dx, dy) clockwise from screen-up, in radians; 0 for (0, 0).
float PointerAngle(float dx, float dy);
// Mean of the four corners.
PointF CentreOf(const ElementQuad& quad);

// The press on the panel while an element is selected: its corners into DragCorners and
// the pointer's angle about their centre into RotateStartAngle. False, and nothing kept,
// without a selection.
bool CapturePress(EditorState& state, const model::ViewTransform& view, int32_t panelX, int32_t panelY);

// Every corner moved by (dx, dy) panel pixels.
void MoveBy(PlacedElement& element, float dx, float dy, float zoom);
// Scaled about the current centre: right widens, up heightens, 1% per pixel per event.
void ScaleBy(PlacedElement& element, float dx, float dy);
// The same keeping the proportions: both sides by the factor of the move's larger
// component (the horizontal one when they are equal).
void ScaleEvenlyBy(PlacedElement& element, float dx, float dy);
// Turned from DragCorners by the pointer's angle now less RotateStartAngle, so the turn is
// always measured from the press and does not drift; `snapped`, to the nearest whole
// RotationStep.
inline constexpr double RotationStep = std::numbers::pi / 12.0;  // 15 degrees
void RotateFromPress(PlacedElement& element, const EditorState& state, const model::ViewTransform& view,
                     int32_t panelX, int32_t panelY, bool snapped = false);
// Corner 1..4 moved by (dx, dy) panel pixels; any other number moves nothing.
void MoveCorner(PlacedElement& element, int32_t corner, float dx, float dy, float zoom);
// Dragging up makes the element more opaque; it never drops below 50.
inline constexpr int32_t MinElementAlpha = 50;
void FadeBy(PlacedElement& element, float dy);
// Mirrored left-right about the centre of DragCorners; texture coordinates stay, so the
// picture shows mirrored.
void MirrorFromPress(PlacedElement& element, const EditorState& state);
// The element at `index` leaves the list; the later ones move down a place. Textures are
// kept: catalogue pictures share theirs between elements.
void Delete(EditorState& state, int32_t index);

// Where a picture lies inside its texture: its size and top-left texel, and the texture's
// size. Texture rows run bottom-up, as the texture makers store a picture with alpha.
struct PictureWindow {
  int32_t Width = 0, Height = 0;
  int32_t Left = 0, Top = 0;
  int32_t TextureWidth = 0, TextureHeight = 0;
};
// The upright quad of a picture centred on panel point (x, y), corner 0 bottom-left to
// corner 3 top-left: half the picture's size on screen, as the chooser places, or less
// where that would cover more than half the panel's width or height.
ElementQuad QuadCentredAt(const model::ViewTransform& view, int32_t panelX, int32_t panelY,
                          const PictureWindow& picture);

// In the sticker group, the selected sticker is drawn from its grey texture from now on,
// so the chosen colour tints it. False when nothing was switched.
bool SwitchStickerToGrey(EditorState& state);

}  // namespace elements
