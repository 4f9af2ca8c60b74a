/*
 * Converts between photo pixels, screen pixels and control positions for a zoomable, scrollable
 * picture. A dragged thumb goes through ThumbFollowing, its place becomes an offset in
 * OffsetFromThumb, and MiddlePlace turns that into the picture's position. The functions keep no
 * state, so callers hold the zoom and offsets.
 */
#include "RetouchView.h"

#include <algorithm>
#include <cmath>

namespace RetouchView {

int32_t Nearest(double x) { return static_cast<int32_t>(std::nearbyint(x)); }

float ZoomedIn(float zoom) { return std::min(MaxZoom, static_cast<float>(zoom + 0.1)); }

float ZoomedOut(float zoom, bool overhangs) {
  if (!overhangs && !(zoom > 1.0f)) return zoom;
  return std::max(MinZoom, static_cast<float>(zoom - 0.1));
}

int32_t ScreenLength(int32_t photoLength, float zoom) {
  return Nearest(static_cast<double>(photoLength) * zoom);
}

int32_t PhotoPosition(int32_t screenPosition, float zoom) {
  return Nearest(static_cast<double>(screenPosition) / zoom);
}

int32_t MarkerSide(int32_t radius, float zoom) { return Nearest(2.0 * radius * zoom); }

int32_t MiddlePlace(int32_t offset, int32_t panelLength, int32_t pictureLength) {
  return offset + (panelLength - pictureLength) / 2;
}

// The sign is reversed: moving the thumb towards the end shifts the picture back. With a panel of
// 400, a picture of 1000 and the thumb at the end, the offset is -300 and MiddlePlace gives -600,
// so the picture ends exactly at 400.
int32_t OffsetFromThumb(const ScrollAxis& axis, int32_t panelLength, int32_t pictureLength) {
  const int32_t overhang = std::max(0, pictureLength - panelLength);
  const int32_t travel = axis.TrackLength - axis.ThumbLength;
  const double fraction =
      travel == 0 ? 0.5 : static_cast<double>(axis.ThumbStart - axis.TrackStart) / travel;
  return -Nearest(overhang * (fraction - 0.5));
}

int32_t ThumbFollowing(const ScrollAxis& axis, int32_t mouse) {
  const int32_t half = axis.ThumbLength / 2;
  mouse = std::max(mouse, half);
  mouse = std::min(mouse, axis.TrackLength - half);
  return mouse + axis.TrackStart - half;
}

int32_t ThumbCentredOn(int32_t panelStart, int32_t panelLength, int32_t thumbLength) {
  return panelStart + panelLength / 2 - thumbLength / 2;
}

// The thumb's centre stays 7 pixels inside the track. On a track 114 wide, mouse 57 is halfway
// along the travel of 100 and gives radius 40; the left end computes 5, which is raised to
// MinRadius.
SliderStop SliderAt(int32_t mouse, int32_t trackLeft, int32_t trackWidth) {
  mouse = std::max(mouse, 7);
  mouse = std::min(mouse, trackWidth - 7);
  SliderStop stop;
  stop.ThumbLeft = mouse + trackLeft - 7;
  const int32_t travel = trackWidth - 14;
  const double fraction =
      travel == 0 ? 0.0 : static_cast<double>(stop.ThumbLeft - trackLeft + 7) / travel;
  stop.Radius = std::clamp(Nearest(fraction * 70) + 5, MinRadius, MaxRadius);
  return stop;
}

}  // namespace RetouchView
