// Turning a stored picture upright: every shown pixel is fetched from where the
// orientation says the camera put it.
#include "PhotoOrientation.h"

#include <algorithm>
#include <cstddef>

namespace {

// Where the shown pixel (x, y) lies in the stored picture, as sx = cx + xx * x + xy * y
// and sy = cy + yx * x + yy * y: each of the eight orientations is such a map with
// steps of -1, 0 or 1.
struct SourceMap {
  int cx, xx, xy, cy, yx, yy;
};

SourceMap MapOf(Orientation orientation, int w, int h) {
  switch (orientation) {
    case Orientation::MirroredSideways: return {w - 1, -1, 0, 0, 0, 1};
    case Orientation::UpsideDown: return {w - 1, -1, 0, h - 1, 0, -1};
    case Orientation::MirroredUpsideDown: return {0, 1, 0, h - 1, 0, -1};
    case Orientation::Transposed: return {0, 0, 1, 0, 1, 0};
    case Orientation::TurnedRight: return {0, 0, 1, h - 1, -1, 0};
    case Orientation::Transversed: return {w - 1, 0, -1, h - 1, -1, 0};
    case Orientation::TurnedLeft: return {w - 1, 0, -1, 0, 1, 0};
    case Orientation::Upright: break;
  }
  return {0, 1, 0, 0, 0, 1};
}

// The shown picture in square blocks: a quarter turn reads the stored picture down its
// columns, and a block's columns stay in the cache while its rows are written. A photo
// of 70 million pixels turns in a fraction of a second this way, where a lookup per pixel
// took many times longer.
template <int Bytes>
void Turn(const QImage& stored, QImage& shown, const SourceMap& m) {
  constexpr int Block = 64;
  const uchar* base = stored.constBits();
  const qsizetype stride = stored.bytesPerLine();
  // How far the source moves for one step of x in the shown picture.
  const qsizetype stepX = static_cast<qsizetype>(m.xx) * Bytes + static_cast<qsizetype>(m.yx) * stride;
  const int width = shown.width(), height = shown.height();
  for (int top = 0; top < height; top += Block)
    for (int left = 0; left < width; left += Block) {
      const int right = std::min(left + Block, width), bottom = std::min(top + Block, height);
      for (int y = top; y < bottom; ++y) {
        const int sx = m.cx + m.xx * left + m.xy * y, sy = m.cy + m.yx * left + m.yy * y;
        const uchar* from = base + static_cast<qsizetype>(sy) * stride + static_cast<qsizetype>(sx) * Bytes;
        uchar* to = shown.scanLine(y) + static_cast<qsizetype>(left) * Bytes;
        // Byte by byte with the count known here: the compiler copies each pixel in a
        // register or two, where a call per pixel would cost more than the pixel.
        for (int x = left; x < right; ++x, from += stepX, to += Bytes)
          for (int b = 0; b < Bytes; ++b) to[b] = from[b];
      }
    }
}

}  // namespace

QImage TurnedUpright(const QImage& stored, Orientation orientation) {
  if (orientation == Orientation::Upright || stored.isNull()) return stored;
  const int w = stored.width(), h = stored.height();
  const bool swapped = orientation >= Orientation::Transposed;
  QImage shown(swapped ? h : w, swapped ? w : h, stored.format());
  if (shown.isNull()) return {};
  const SourceMap map = MapOf(orientation, w, h);
  switch (stored.depth()) {
    case 32: Turn<4>(stored, shown, map); break;
    case 24: Turn<3>(stored, shown, map); break;
    case 16: Turn<2>(stored, shown, map); break;
    case 8: Turn<1>(stored, shown, map); break;
    default: return stored;  // no photo decoder gives less than a byte a pixel
  }
  return shown;
}
