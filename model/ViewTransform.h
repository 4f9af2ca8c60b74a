// Zoom, centring and scroll of the picture panel, and the mapping between panel pixels
// and document points. Plain values: the view tools change them, the compositor draws
// with them, and tests check the arithmetic without a window.
#pragma once

#include <cstdint>

#include "ClampedScroll.h"
#include "zmienne.h"

namespace model {

struct ScrollChange {
  int32_t X = 0, Y = 0;
};

class ViewTransform {
 public:
  static constexpr float ZoomInLimit = 3.0f;     // ZoomIn refuses at or above
  static constexpr float ZoomOutLimit = 0.21f;   // ZoomOut refuses at or below
  static constexpr double ZoomPerStep = 0.02;    // a zoom step changes Zoom by ZoomStep x this
  static constexpr float WheelStepPerNotch = 5;  // a notch zooms like a 25-pixel ZOOM drag

  int32_t DocWidth = 0, DocHeight = 0;
  int32_t PanelWidth = 895, PanelHeight = 581;
  float Zoom = 1.0f;
  float FitZoom = 0.0f;
  float ZoomStep = 0.0f;
  // 0 .. the scroll range: how far the zoomed document overhangs the panel.
  ClampedScroll ScrollX, ScrollY;

  static ViewTransform FromState(const EditorState& state);
  // Zoom, FitZoom, ZoomStep, scroll positions and ranges, and the centring offsets.
  void StoreInto(EditorState& state) const;

  int32_t ScrollRangeX() const { return ScrollX.Max; }
  int32_t ScrollRangeY() const { return ScrollY.Max; }
  bool HasDocument() const { return DocWidth > 0 && DocHeight > 0; }

  // Centring: 0 where the document overhangs, otherwise half the panel it leaves free.
  float ViewOffsetX() const;
  float ViewOffsetY() const;
  PointF DocumentToPanel(float docX, float docY) const;
  PointF PanelToDocument(float panelX, float panelY) const;
  // The pointer in zoomed pixels from the document's origin: what element picking and
  // the element gestures measure with.
  PointF PanelToZoomed(int32_t panelX, int32_t panelY) const;

  // Zoom that shows the whole document, never enlarging; single precision.
  static float FitZoomFor(int32_t docWidth, int32_t docHeight, int32_t panelWidth, int32_t panelHeight);
  // How far `length` document pixels at `zoom` overhang `panelLength`, 0 when they fit.
  static int32_t ScrollRangeFor(int32_t length, float zoom, int32_t panelLength);

  // A new document: its size, Zoom = FitZoom, ranges and positions 0.
  void FitDocument(int32_t docWidth, int32_t docHeight);
  // No document: zero ranges and positions; the zoom stays.
  void CloseDocument();
  // New ranges for the current zoom; each position keeps its relative place.
  void UpdateScrollRanges();
  void ZoomIn();
  void ZoomOut();
  void ZoomOneToOne();

  // A ZOOM drag event moving the pointer dy panel pixels down (down zooms in).
  void ZoomDrag(int32_t dy);
  // A pan drag event: the picture follows the pointer until a range ends.
  void PanDrag(float dx, float dy);
  // Wheel notches at panel point (x, y), positive zooming in, by the zoom drag's steps
  // and limits. Where the zoomed document overhangs the panel, the document point under
  // the pointer stays under it to within a pixel, unless the scroll range ends first.
  void WheelZoom(int32_t notches, int32_t x, int32_t y);
  ScrollChange ScrollBy(int64_t dx, int64_t dy);

  // While outlining, a pointer resting within 25 pixels of an edge scrolls 10 per tick.
  ScrollChange EdgeScrollWhileOutlining(int32_t mouseX, int32_t mouseY);
  // While moving an element, a pointer within 10 pixels of an edge scrolls 5 per event;
  // the element adds the change made to its travel.
  ScrollChange EdgeScrollWhileMoving(int32_t mouseX, int32_t mouseY);
};

}  // namespace model
