// The composition the render tick draws: the window backdrop, the drawn layers in their
// fixed order with their blend functions and pulsing alphas, the placed elements group
// by group, and the overlay the scene lists. A function of the editor state, the view it
// is drawn through, the time and the scene's description: it decides nothing and writes
// nothing. The tick chooses the view and the hovered element first; the capture passes
// its own view.
#pragma once

#include <cstdint>

#include "SceneDescription.h"
#include "ViewTransform.h"
#include "zmienne.h"

// Everything between ClearView and PresentView of one frame, at time t in milliseconds:
// the scene as described for the state, `hoverOutlined` the element the tick found under
// the pointer (-1 none).
void DrawComposition(const EditorState& state, const model::ViewTransform& view, uint32_t t,
                     int32_t hoverOutlined);
// The same frame from a description made beforehand.
void DrawScene(const EditorState& state, const model::ViewTransform& view, uint32_t t,
               const tools::SceneDescription& scene);

// The one upload of a frame: every layer's dirty tiles, which the edits mark, the
// finished paint made again where they changed, and the photo's light when the photo
// changed. Done just before drawing, with the panel's
// context current, so no tool or window uploads.
void UploadDirtyTiles(EditorState& state);

