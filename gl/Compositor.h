// The composition the render tick draws: the window backdrop, the seven layers in their
// fixed order with their blend functions and pulsing alphas, the placed elements group
// by group, the editing overlays and the outline. A function of the editor state, the
// layers and the time, so the tick and the capture draw exactly the same picture.
#pragma once

#include <cstdint>

#include "zmienne.h"

// Everything between ClearView and PresentView of one tick, at time t in milliseconds.
// Writes ViewOffsetX/Y and the hover selection (SelectedElement, SelectedCorner).
void DrawComposition(EditorState& state, uint32_t t);

void DrawLayer(const EditorState& state, const TBuffor_Rysowania& layer, uint8_t alpha,
               float brightness, float lift);
void DrawElementGroup(const EditorState& state, int32_t group);
void DrawElementOverlays(EditorState& state, int32_t group, uint32_t t);

// p in panel pixels relative to the quad's origin; corners scaled by zoom.
bool PointInQuad(const ElementQuad& quad, float zoom, PointF p);
