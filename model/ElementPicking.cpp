#include "ElementPicking.h"

#include <algorithm>

#include "ToolMode.h"

namespace model {

namespace {

// Twice the signed area of (p1, p2, p3), held in single precision.
float Cross(PointF p1, PointF p2, PointF p3) {
  const float value = p1.x * (p2.y - p3.y) + p2.x * (p3.y - p1.y) + p3.x * (p1.y - p2.y);
  return value;
}

int Sign(float value) { return (value > 0.0f) - (value < 0.0f); }

// p on the same side of the line (a, b) as `other`; a point on the line is not.
bool SameSide(PointF a, PointF b, PointF other, PointF p) { return Sign(Cross(a, b, p)) == Sign(Cross(a, b, other)); }

int32_t LiveElementCount(const EditorState& state) {
  return std::clamp(state.Doc.PlacedLast + 1, 0, static_cast<int32_t>(state.Doc.PlacedElements.size()));
}

// First corner of the element within the catch distance of the pointer, 1..4, or 0.
int32_t CornerUnderPointer(const PlacedElement& element, const EditorState& state,
                           const ViewTransform& view) {
  const float ox = view.ViewOffsetX() - static_cast<float>(view.ScrollX.Value);
  const float oy = view.ViewOffsetY() - static_cast<float>(view.ScrollY.Value);
  for (int32_t k = 1; k <= 4; ++k) {
    const ElementCorner& corner = element.Corners[k - 1];
    const float dx = corner.X * view.Zoom + ox - static_cast<float>(state.Tools.MouseX);
    const float dy = corner.Y * view.Zoom + oy - static_cast<float>(state.Tools.MouseY);
    if (dx * dx + dy * dy < CornerCatchDistanceSquared) return k;
  }
  return 0;
}

}  // namespace

bool PointInQuad(const ElementQuad& quad, float zoom, PointF p) {
  PointF c[4];
  for (int k = 0; k < 4; ++k) c[k] = {quad[k].X * zoom, quad[k].Y * zoom};
  // The side of the shared diagonal (c0, c2) is worked out once, for both triangles: a
  // point on it belongs to both, and one just off it to exactly one, whichever way the
  // rounding of two separate sums would have gone.
  const int diagonal = Sign(Cross(c[0], c[2], p));
  const bool first = (diagonal == 0 || diagonal == Sign(Cross(c[0], c[2], c[1]))) &&
                     SameSide(c[0], c[1], c[2], p) && SameSide(c[1], c[2], c[0], p);
  const bool second = (diagonal == 0 || diagonal == Sign(Cross(c[0], c[2], c[3]))) &&
                      SameSide(c[3], c[0], c[2], p) && SameSide(c[2], c[3], c[0], p);
  return first || second;
}

HoverChoice PickHover(const EditorState& state, const ViewTransform& view) {
  HoverChoice choice{state.Tools.MouseIsDown ? state.Tools.SelectedElement : -1, state.Tools.SelectedCorner, -1};
  if (choice.Element != -1 || state.View.Capturing) return choice;
  const bool corners = state.Tools.ToolMode == ToolMode::ModeElementCorner;
  const PointF pointer = view.PanelToZoomed(state.Tools.MouseX, state.Tools.MouseY);
  const int32_t count = LiveElementCount(state);
  for (int32_t i = 0; i < count; ++i) {
    const PlacedElement& element = state.Doc.PlacedElements[i];
    if (element.InUse == 0 || element.Group != state.Tools.ActiveElementGroup) continue;
    if (corners) {
      if (const int32_t k = CornerUnderPointer(element, state, view); k != 0) {
        choice.Element = i;
        choice.Corner = k;
        return choice;
      }
    } else if (PointInQuad(element.Corners, view.Zoom, pointer)) {
      choice.Element = i;
      choice.Outlined = i;
      return choice;
    }
  }
  return choice;
}

}  // namespace model
