// Making an accepted photo the document: the reduction to the layers' size limit, the
// document's layers' starting contents and the view fitted to the picture panel.
#pragma once

#include <QImage>
#include <cstdint>
#include <string>

struct EditorState;

namespace DocumentSetup {

inline constexpr int32_t SizeLimit = 2048;  // 8 x 8 tiles of 256

struct PictureSize {
  int32_t Width = 0, Height = 0;
  bool operator==(const PictureSize&) const = default;
};

// Both sides are halved (integer division) while either exceeds the limit; a side never
// drops below 1.
PictureSize ReducedSize(PictureSize size);
// Nearest-neighbour half of a picture: pixel (x, y) comes from (2x, 2y). RGB888 out.
QImage HalvedNearest(const QImage& picture);
// The picture halved as often as ReducedSize says.
QImage ReducedToLimit(const QImage& picture);

// The view's arithmetic (model::ViewTransform) in the set-up's terms.
// Zoom that fits the document into the panel, never enlarging; single precision.
float FitZoom(PictureSize document, PictureSize panel);
// How far the document at `zoom` overhangs the panel on one axis, 0 when it fits.
int32_t ScrollRange(int32_t documentLength, float zoom, int32_t panelLength);

// Makes `photo` (already within the limit) the document: its size, its layers
// sized and filled, tint and paint colours from the start colour, zoom fitted to the
// panel and both scroll ranges. The layers' tiles are uploaded, so the GL context must
// be current. Scroll controls and timers are the caller's.
void AcceptPhoto(EditorState& state, const QImage& photo, PictureSize panel);

// A photo chosen for retouching: its file names the picture from now on, and the placed
// elements go with the old document.
void StartPhoto(EditorState& state, const std::string& fileName);
// While it is retouched: the per-photo settings as a new photo starts them, no tool armed.
void ResetPhotoSettings(EditorState& state);

}  // namespace DocumentSetup
