// Turning a stored picture upright: every shown pixel is fetched from where the
// orientation says the camera put it.
#include "PhotoOrientation.h"

#include <cstring>

QImage TurnedUpright(const QImage& stored, Orientation orientation) {
  if (orientation == Orientation::Upright || stored.isNull()) return stored;
  const int w = stored.width(), h = stored.height();
  const bool swapped = orientation >= Orientation::Transposed;
  QImage shown(swapped ? h : w, swapped ? w : h, stored.format());
  if (shown.isNull()) return {};
  const int bytes = stored.depth() / 8;
  // Source column and row of the shown pixel (x, y).
  const auto source = [&](int x, int y) -> std::pair<int, int> {
    switch (orientation) {
      case Orientation::MirroredSideways: return {w - 1 - x, y};
      case Orientation::UpsideDown: return {w - 1 - x, h - 1 - y};
      case Orientation::MirroredUpsideDown: return {x, h - 1 - y};
      case Orientation::Transposed: return {y, x};
      case Orientation::TurnedRight: return {y, h - 1 - x};
      case Orientation::Transversed: return {w - 1 - y, h - 1 - x};
      case Orientation::TurnedLeft: return {w - 1 - y, x};
      case Orientation::Upright: break;
    }
    return {x, y};
  };
  for (int y = 0; y < shown.height(); ++y) {
    uchar* to = shown.scanLine(y);
    for (int x = 0; x < shown.width(); ++x, to += bytes) {
      const auto [sx, sy] = source(x, y);
      std::memcpy(to, stored.constScanLine(sy) + static_cast<qsizetype>(sx) * bytes, bytes);
    }
  }
  return shown;
}
