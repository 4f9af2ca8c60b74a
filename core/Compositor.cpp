/*
 * Meets the composition interface without drawing: the states stay untouched and PointInQuad
 * reports no hit.
 */
#include "Compositor.h"
void DrawComposition(EditorState&, uint32_t) {}
void DrawLayer(const EditorState&, const TBuffor_Rysowania&, uint8_t, float, float) {}
void DrawElementGroup(const EditorState&, int32_t) {}
void DrawElementOverlays(EditorState&, int32_t, uint32_t) {}
bool PointInQuad(const ElementQuad&, float, PointF) { return false; }
