// The arithmetic of the retouch window's view: zoom steps, where the picture sits in the
// panel, the scroll thumbs and the brush-size slider. Lengths and places are window
// pixels; nothing here knows about widgets.
#pragma once

#include <cstdint>

namespace RetouchView {

inline constexpr float MinZoom = 0.5f, MaxZoom = 3.0f;
inline constexpr int32_t MinRadius = 10, MaxRadius = 80;

// The integer nearest to x, halves to the even neighbour.
int32_t Nearest(double x);

// "ZOOMIN": one tenth more, at most 3; the result is kept in single precision.
float ZoomedIn(float zoom);
// "ZOOMOUT": one tenth less, at least 0.5, but only while the picture overhangs the
// panel or the zoom is above 1; otherwise the zoom stays.
float ZoomedOut(float zoom, bool overhangs);

// A photo length on screen at a zoom.
int32_t ScreenLength(int32_t photoLength, float zoom);
// Photo pixel under a screen position of the picture.
int32_t PhotoPosition(int32_t screenPosition, float zoom);
// The brush marker's side for a radius.
int32_t MarkerSide(int32_t radius, float zoom);

// SetMiddleAt on one axis: the picture's place in the panel when it is shifted by
// `offset` from the centred position.
int32_t MiddlePlace(int32_t offset, int32_t panelLength, int32_t pictureLength);

// One axis of a scroll bar: a track and the thumb that slides along it.
struct ScrollAxis {
  int32_t TrackStart = 0, TrackLength = 0;
  int32_t ThumbStart = 0, ThumbLength = 0;
};
// The SetMiddleAt offset that the thumb asks for: mid-track centres the picture, the
// track's ends bring the picture's edges to the panel's; a picture that fits gets 0.
int32_t OffsetFromThumb(const ScrollAxis& axis, int32_t panelLength, int32_t pictureLength);
// The thumb's start when its centre follows the mouse at `mouse` along the track.
int32_t ThumbFollowing(const ScrollAxis& axis, int32_t mouse);
// The thumb's start centred on the panel.
int32_t ThumbCentredOn(int32_t panelStart, int32_t panelLength, int32_t thumbLength);

// The brush-size slider after the mouse at `mouse` on its track.
struct SliderStop {
  int32_t ThumbLeft = 0;
  int32_t Radius = 0;
};
SliderStop SliderAt(int32_t mouse, int32_t trackLeft, int32_t trackWidth);

}  // namespace RetouchView
