// The composition the render tick draws: the window backdrop, the seven layers in their
// fixed order with their blend functions and pulsing alphas, the placed elements group
// by group, the editing overlays and the outline. A function of the editor state, the
// view it is drawn through and the time: it decides nothing and writes nothing. The
// tick chooses the view and the hovered element first; the capture passes its own view.
#pragma once

#include <cstdint>

#include "ViewTransform.h"
#include "zmienne.h"

// Everything between ClearView and PresentView of one frame, at time t in milliseconds.
// `hoverOutlined` is the element the tick found under the pointer (-1 none).
void DrawComposition(const EditorState& state, const model::ViewTransform& view, uint32_t t,
                     int32_t hoverOutlined);

// The one upload of a frame: the paint layer's dirty tiles, which the brush marks and
// the frame shows. Done just before drawing, with the panel's context current.
void UploadDirtyPaintTiles(EditorState& state);

void DrawLayer(const model::ViewTransform& view, const TBuffor_Rysowania& layer, uint8_t alpha,
               float brightness, float lift);
