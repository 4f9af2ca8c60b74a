#include "ViewTransform.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace model {

namespace {

// Nearest integer, halves to the even neighbour (the default rounding mode).
int64_t RoundEven(double value) { return static_cast<int64_t>(std::nearbyint(value)); }

// Half the free space, rounded to a whole panel pixel (halves to the even neighbour, as
// everywhere a real becomes an integer). An offset of x.5, which every even document side
// in the odd-sized panel gave, puts each texel border on a pixel centre: which texel a
// pixel showed was left to the rasteriser's rounding, the first row and column fell
// outside the quads and the last ones sampled the tile margin, a black line. On whole
// pixels every pixel centre lies inside one texel at whole zooms, and the pointer mapping
// uses the same offset, so picking stays exact.
float Centred(int32_t panelLength, int32_t docLength, float zoom) {
  const float free = static_cast<float>(panelLength) - static_cast<float>(docLength) * zoom;
  return std::nearbyint(free / 2.0f);
}

// The relative place survives a range change: position / old x new, truncated, from
// the position the new maximum left; a holder that had no range starts at 0.
void Rescale(ClampedScroll& scroll, int32_t range) {
  const int32_t old = scroll.Max;
  scroll.SetMax(range);
  if (old == 0) {
    scroll.Set(0);
    return;
  }
  // In integers: the quotient is exact, so an unchanged range keeps the position.
  scroll.Set(static_cast<int64_t>(scroll.Value) * range / old);
}

bool Within(int32_t value, int32_t low, int32_t high) { return low <= value && value <= high; }

}  // namespace

ViewTransform ViewTransform::FromState(const EditorState& state) {
  ViewTransform view;
  view.DocWidth = state.Doc.DocWidth;
  view.DocHeight = state.Doc.DocHeight;
  view.PanelWidth = state.View.ViewWidth;
  view.PanelHeight = state.View.ViewHeight;
  view.Zoom = state.View.Zoom;
  view.FitZoom = state.View.FitZoom;
  view.ZoomStep = state.View.ZoomStep;
  view.ScrollX.SetMax(state.View.ScrollRangeX);
  view.ScrollY.SetMax(state.View.ScrollRangeY);
  view.ScrollX.Set(state.View.ScrollX);
  view.ScrollY.Set(state.View.ScrollY);
  return view;
}

void ViewTransform::StoreInto(EditorState& state) const {
  state.View.Zoom = Zoom;
  state.View.FitZoom = FitZoom;
  state.View.ZoomStep = ZoomStep;
  state.View.ScrollX = ScrollX.Value;
  state.View.ScrollY = ScrollY.Value;
  state.View.ScrollRangeX = ScrollX.Max;
  state.View.ScrollRangeY = ScrollY.Max;
  state.View.ViewOffsetX = ViewOffsetX();
  state.View.ViewOffsetY = ViewOffsetY();
}

float ViewTransform::ViewOffsetX() const {
  return ScrollX.Max != 0 ? 0.0f : Centred(PanelWidth, DocWidth, Zoom);
}

float ViewTransform::ViewOffsetY() const {
  return ScrollY.Max != 0 ? 0.0f : Centred(PanelHeight, DocHeight, Zoom);
}

PointF ViewTransform::DocumentToPanel(float docX, float docY) const {
  return {docX * Zoom + ViewOffsetX() - static_cast<float>(ScrollX.Value),
          docY * Zoom + ViewOffsetY() - static_cast<float>(ScrollY.Value)};
}

PointF ViewTransform::PanelToDocument(float panelX, float panelY) const {
  return {(panelX + static_cast<float>(ScrollX.Value) - ViewOffsetX()) / Zoom,
          (panelY + static_cast<float>(ScrollY.Value) - ViewOffsetY()) / Zoom};
}

PointF ViewTransform::PanelToZoomed(int32_t panelX, int32_t panelY) const {
  return {static_cast<float>(panelX + ScrollX.Value) - ViewOffsetX(),
          static_cast<float>(panelY + ScrollY.Value) - ViewOffsetY()};
}

float ViewTransform::FitZoomFor(int32_t docWidth, int32_t docHeight, int32_t panelWidth,
                                int32_t panelHeight) {
  if (docWidth <= 0 || docHeight <= 0) return 1.0f;
  float zoom = static_cast<float>(static_cast<double>(panelWidth) / docWidth);
  const float byHeight = static_cast<float>(static_cast<double>(panelHeight) / docHeight);
  if (byHeight < zoom) zoom = byHeight;
  return std::min(zoom, 1.0f);
}

int32_t ViewTransform::ScrollRangeFor(int32_t length, float zoom, int32_t panelLength) {
  const double shown = std::trunc(static_cast<double>(length) * zoom);
  return static_cast<int32_t>(std::clamp(shown - panelLength, 0.0, double{INT32_MAX}));
}

void ViewTransform::FitDocument(int32_t docWidth, int32_t docHeight) {
  DocWidth = docWidth;
  DocHeight = docHeight;
  Zoom = FitZoomFor(docWidth, docHeight, PanelWidth, PanelHeight);
  FitZoom = Zoom;
  ScrollX.SetMax(ScrollRangeFor(DocWidth, Zoom, PanelWidth));
  ScrollY.SetMax(ScrollRangeFor(DocHeight, Zoom, PanelHeight));
}

void ViewTransform::CloseDocument() {
  DocWidth = 0;
  DocHeight = 0;
  ScrollX.SetMax(0);
  ScrollY.SetMax(0);
}

void ViewTransform::UpdateScrollRanges() {
  Rescale(ScrollX, ScrollRangeFor(DocWidth, Zoom, PanelWidth));
  Rescale(ScrollY, ScrollRangeFor(DocHeight, Zoom, PanelHeight));
}

void ViewTransform::ZoomIn() {
  if (Zoom >= ZoomInLimit) return;
  Zoom = static_cast<float>(Zoom + ZoomStep * ZoomPerStep);
  UpdateScrollRanges();
}

void ViewTransform::ZoomOut() {
  if (Zoom <= ZoomOutLimit) return;
  Zoom = static_cast<float>(Zoom - ZoomStep * ZoomPerStep);
  UpdateScrollRanges();
  // Both ranges are 0 at any zoom up to FitZoom, so the ranges just set stay right.
  if (Zoom < FitZoom) Zoom = FitZoom;
}

void ViewTransform::ZoomOneToOne() {
  Zoom = 1.0f;
  UpdateScrollRanges();
}

void ViewTransform::ZoomDrag(int32_t dy) {
  ZoomStep = static_cast<float>(std::abs(static_cast<double>(dy)) / 5.0);
  if (dy > 0) ZoomIn();
  if (dy < 0) ZoomOut();
}

void ViewTransform::PanDrag(float dx, float dy) {
  ScrollY.Set(RoundEven(ScrollY.Value - static_cast<double>(dy)));
  ScrollX.Set(RoundEven(ScrollX.Value - static_cast<double>(dx)));
}

void ViewTransform::WheelZoom(int32_t notches, int32_t x, int32_t y) {
  if (notches == 0 || !HasDocument()) return;
  const PointF anchor = PanelToDocument(static_cast<float>(x), static_cast<float>(y));
  // The ZOOM drag's step stays what the last drag left for the hidden "+" and "-".
  const float dragStep = ZoomStep;
  ZoomStep = WheelStepPerNotch;
  const int32_t count = std::min(std::abs(notches), 100);
  for (int32_t i = 0; i < count; ++i) notches > 0 ? ZoomIn() : ZoomOut();
  ZoomStep = dragStep;
  // With a range the centring offset is 0, so the anchor shows at anchor x Zoom - scroll.
  if (ScrollX.Max > 0) ScrollX.Set(RoundEven(static_cast<double>(anchor.x) * Zoom - x));
  if (ScrollY.Max > 0) ScrollY.Set(RoundEven(static_cast<double>(anchor.y) * Zoom - y));
}

ScrollChange ViewTransform::ScrollBy(int64_t dx, int64_t dy) {
  return {ScrollX.MoveBy(dx), ScrollY.MoveBy(dy)};
}

ScrollChange ViewTransform::EdgeScrollWhileOutlining(int32_t mouseX, int32_t mouseY) {
  constexpr int32_t Band = 25, Step = 10;
  ScrollChange change;
  if (Within(mouseX, 0, Band)) change.X += ScrollX.MoveBy(-Step);
  if (Within(mouseY, 0, Band)) change.Y += ScrollY.MoveBy(-Step);
  if (Within(mouseX, PanelWidth - Band, PanelWidth)) change.X += ScrollX.MoveBy(Step);
  if (Within(mouseY, PanelHeight - Band, PanelHeight)) change.Y += ScrollY.MoveBy(Step);
  return change;
}

ScrollChange ViewTransform::EdgeScrollWhileMoving(int32_t mouseX, int32_t mouseY) {
  constexpr int32_t Band = 10, Step = 5;
  ScrollChange change;
  if (mouseX > PanelWidth - Band) change.X += ScrollX.MoveBy(Step);
  if (mouseX < Band) change.X += ScrollX.MoveBy(-Step);
  if (mouseY > PanelHeight - Band) change.Y += ScrollY.MoveBy(Step);
  if (mouseY < Band) change.Y += ScrollY.MoveBy(-Step);
  return change;
}

}  // namespace model
