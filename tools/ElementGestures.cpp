/*
 * Does the geometry, opacity and list changes behind the element tools, directly on the editor
 * state and without opening undo steps, which is left to the callers. Moving, scaling, corner
 * dragging and fading add to the element as it stands. Rotating and mirroring start from
 * DragCorners instead, so CapturePress has to run first for the same element.
 */
#include "ElementGestures.h"

#include <algorithm>
#include <cmath>

#include "ToolMode.h"

namespace elements {

int32_t LiveCount(const EditorState& state) {
  // PlacedLast is -1 for an empty list, giving 0; a PlacedLast of 4 with three entries held gives
  // 3.
  return std::clamp(state.Doc.PlacedLast + 1, 0, static_cast<int32_t>(state.Doc.PlacedElements.size()));
}

// The pointer leads into the list itself, so it must not be kept across an insertion or erasure.
PlacedElement* Selected(EditorState& state) {
  if (state.Tools.SelectedElement < 0 || state.Tools.SelectedElement >= LiveCount(state)) return nullptr;
  return &state.Doc.PlacedElements[state.Tools.SelectedElement];
}

float PointerAngle(float dx, float dy) {
  // atan2 of (0, -0) would be pi, not 0.
  if (dx == 0.0f && dy == 0.0f) return 0.0f;
  // Screen y runs down, hence -dy: (0, -1) gives 0 and (1, 0) gives pi/2. Directions to the left
  // come out negative.
  return std::atan2(dx, -dy);
}

PointF CentreOf(const ElementQuad& quad) {
  PointF c;
  for (const ElementCorner& corner : quad) {
    c.x += corner.X;
    c.y += corner.Y;
  }
  return {c.x / 4.0f, c.y / 4.0f};
}

namespace {

// The pointer's angle about the centre of `quad`, measured in zoomed pixels.
float AngleAbout(const ElementQuad& quad, const model::ViewTransform& view, int32_t panelX, int32_t panelY) {
  const PointF p = view.PanelToZoomed(panelX, panelY);
  const PointF c = CentreOf(quad);
  // The centre is in document pixels and is multiplied by the zoom to be comparable with the
  // pointer.
  return PointerAngle(p.x - view.Zoom * c.x, p.y - view.Zoom * c.y);
}

}  // namespace

bool CapturePress(EditorState& state, const model::ViewTransform& view, int32_t panelX, int32_t panelY) {
  const PlacedElement* element = Selected(state);
  if (element == nullptr) return false;
  state.Tools.DragCorners = element->Corners;
  // Measured about the corners just stored, the same ones RotateFromPress uses later, so both
  // angles share one centre.
  state.Tools.RotateStartAngle = AngleAbout(state.Tools.DragCorners, view, panelX, panelY);
  return true;
}

// The zoom divides, so it must not be 0; at zoom 2, 10 panel pixels are 5 document pixels.
void MoveBy(PlacedElement& element, float dx, float dy, float zoom) {
  for (ElementCorner& corner : element.Corners) {
    corner.X += dx / zoom;
    corner.Y += dy / zoom;
  }
}

void ScaleBy(PlacedElement& element, float dx, float dy) {
  // Taken before the loop, because the mean would shift as the corners change one by one.
  const PointF c = CentreOf(element.Corners);
  // A dx of 10 puts a corner 50 from the centre at 55. Events compound: two of 10 pixels give 1.21
  // times the width, not 1.2.
  const float fx = dx / 100.0f, fy = -dy / 100.0f;
  for (ElementCorner& corner : element.Corners) {
    corner.X += (corner.X - c.x) * fx;
    corner.Y += (corner.Y - c.y) * fy;
  }
}

void ScaleEvenlyBy(PlacedElement& element, float dx, float dy) {
  // With dx 6 and dy -10 the vertical move wins and f is 0.1.
  const float f = std::abs(dx) >= std::abs(dy) ? dx / 100.0f : -dy / 100.0f;
  const PointF c = CentreOf(element.Corners);
  for (ElementCorner& corner : element.Corners) {
    corner.X += (corner.X - c.x) * f;
    corner.Y += (corner.Y - c.y) * f;
  }
}

void RotateFromPress(PlacedElement& element, const EditorState& state, const model::ViewTransform& view,
                     int32_t panelX, int32_t panelY, bool snapped) {
  const PointF c = CentreOf(state.Tools.DragCorners);
  // The difference may pass half a turn where the angle wraps: from 3.0 to -3.0 it is -6.0, the
  // same turn as about 0.28.
  double t = AngleAbout(state.Tools.DragCorners, view, panelX, panelY) - state.Tools.RotateStartAngle;
  // The step divides a full turn evenly, so wrapped angles snap alike: -6.0 goes to -23 steps,
  // which equals one step forward.
  if (snapped) t = RotationStep * std::nearbyint(t / RotationStep);
  const double cosT = std::cos(t), sinT = std::sin(t);
  // In double the pointer's return to the press gives back the pressed corners exactly:
  // a float difference is exact there, and so is adding it back.
  for (int k = 0; k < 4; ++k) {
    const double ox = static_cast<double>(state.Tools.DragCorners[k].X) - c.x;
    const double oy = static_cast<double>(state.Tools.DragCorners[k].Y) - c.y;
    element.Corners[k].X = static_cast<float>(c.x + ox * cosT - oy * sinT);
    element.Corners[k].Y = static_cast<float>(c.y + ox * sinT + oy * cosT);
  }
}

void MoveCorner(PlacedElement& element, int32_t corner, float dx, float dy, float zoom) {
  // Corners are numbered from 1 here but stored from 0; the check keeps the index below within the
  // quad.
  if (corner < 1 || corner > 4) return;
  element.Corners[corner - 1].X += dx / zoom;
  element.Corners[corner - 1].Y += dy / zoom;
}

void FadeBy(PlacedElement& element, float dy) {
  const float v = static_cast<float>(element.Alpha) - dy;
  // Clamped before the narrowing, so 250 raised by 10 stays 255 instead of wrapping. 60 lowered by
  // 30 stops at 50.
  element.Alpha = static_cast<uint8_t>(std::nearbyint(std::clamp(v, float{MinElementAlpha}, 255.0f)));
}

void MirrorFromPress(PlacedElement& element, const EditorState& state) {
  const PointF c = CentreOf(state.Tools.DragCorners);
  // With the centre at 100, a corner at 80 goes to 120. Y is untouched, so only left and right
  // swap.
  for (int k = 0; k < 4; ++k) element.Corners[k].X = 2.0f * c.x - state.Tools.DragCorners[k].X;
}

void Delete(EditorState& state, int32_t index) {
  if (index < 0 || index >= LiveCount(state)) return;
  state.Doc.PlacedElements.erase(state.Doc.PlacedElements.begin() + index);
  // Lowered together with the erase, so that LiveCount keeps matching the list.
  --state.Doc.PlacedLast;
  // The old index would now name the following element, or none.
  state.Tools.SelectedElement = -1;
}

ElementQuad QuadCentredAt(const model::ViewTransform& view, int32_t panelX, int32_t panelY,
                          const PictureWindow& picture) {
  ElementQuad quad{};
  // Returns before the divisions by these sizes.
  if (picture.Width <= 0 || picture.Height <= 0 || picture.TextureWidth <= 0 || picture.TextureHeight <= 0)
    return quad;
  // A picture 1000 wide on a panel 800 wide gets 0.4, if its height allows: 400 pixels on screen,
  // half the panel.
  const double scale = std::min({0.5, view.PanelWidth / (2.0 * picture.Width),
                                 view.PanelHeight / (2.0 * picture.Height)});
  const PointF centre = view.PanelToDocument(static_cast<float>(panelX), static_cast<float>(panelY));
  const double halfW = picture.Width * scale / 2.0 / view.Zoom;
  const double halfH = picture.Height * scale / 2.0 / view.Zoom;
  const double tw = picture.TextureWidth, th = picture.TextureHeight;
  const auto u = [tw](double texel) { return static_cast<float>(texel / tw); };
  // The top row maps to 1 and the bottom to 0: in a texture 40 high, row 10 gives 0.75.
  const auto v = [th](double row) { return static_cast<float>((th - row) / th); };
  const float uL = u(picture.Left), uR = u(picture.Left + picture.Width);
  const float vB = v(picture.Top + picture.Height), vT = v(picture.Top);
  const auto x = [&](double side) { return static_cast<float>(centre.x + side * halfW); };
  // Side 1 is the lower edge, as document y runs down.
  const auto y = [&](double side) { return static_cast<float>(centre.y + side * halfH); };
  quad[0] = {x(-1), y(1), uL, vB};
  quad[1] = {x(1), y(1), uR, vB};
  quad[2] = {x(1), y(-1), uR, vT};
  quad[3] = {x(-1), y(-1), uL, vT};
  return quad;
}

bool SwitchStickerToGrey(EditorState& state) {
  // Goes by the current group alone; the element itself is not asked whether it is a sticker.
  if (model::ToolGroupFromName(state.Tools.CurrentGroup) != model::ToolGroup::Stickers) return false;
  PlacedElement* element = Selected(state);
  if (element == nullptr) return false;
  element->Texture = element->GreyTexture;
  return true;
}

}  // namespace elements
