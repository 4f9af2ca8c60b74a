// Which placed element (or which of its corners) the pointer is over: the choice the
// render tick makes before it draws the hover outline and the corner handles. Returned,
// not written, so the tick stores it and tests check it without a GL context.
#pragma once

#include <cstdint>

#include "ViewTransform.h"
#include "zmienne.h"

namespace model {

struct HoverChoice {
  int32_t Element = -1;   // the new SelectedElement
  int32_t Corner = 0;     // the new SelectedCorner, 1..4 once a corner was caught
  int32_t Outlined = -1;  // the element that gets the hover outline this tick, -1 none
  bool operator==(const HoverChoice&) const = default;
};

// Squared panel distance under which a corner handle is caught, at any zoom.
inline constexpr float CornerCatchDistanceSquared = 70.0f;

// p in zoomed pixels from the document origin; the corners are scaled by zoom. Inside
// means inside triangle (c0, c1, c2) or (c3, c0, c2). A point on one of the quad's four
// outer edge lines is outside; the diagonal (c0, c2) the triangles share is inside.
bool PointInQuad(const ElementQuad& quad, float zoom, PointF p);

// The hover choice for the pointer at (MouseX, MouseY): among the live elements of
// ActiveElementGroup in index order, in corner mode the first corner within the catch
// distance, otherwise the first quad holding the pointer. While the mouse is down an
// existing selection is kept. Nothing is chosen during a capture.
HoverChoice PickHover(const EditorState& state, const ViewTransform& view);

}  // namespace model
