/*
 * Turns a picture file into a padded texture image. LoadSticker decodes the file and hands the
 * picture to PrepareSticker, which shrinks it if needed, centres it in a power-of-two canvas and
 * records where it lies. A failure at either stage comes back as an error in Refusal.
 */
#include "StickerPicture.h"

#include <algorithm>
#include <cmath>

namespace {

// A side that is already a power of two is kept: 256 stays 256, 300 becomes 512.
int32_t PowerOfTwoAtLeast(int32_t side) {
  int32_t power = 1;
  while (power < side) power *= 2;
  return power;
}

// The picture at most MaxStickerSide on its longer side, its proportions kept to the
// nearest pixel.
QImage Reduced(const QImage& picture) {
  const int32_t longer = std::max(picture.width(), picture.height());
  if (longer <= MaxStickerSide) return picture;
  // The floor of 1 keeps very thin pictures alive: 30000 by 5 would otherwise round to a height of
  // 0.
  const auto side = [longer](int32_t length) {
    return std::max<int32_t>(1, static_cast<int32_t>(std::lround(static_cast<double>(length) * MaxStickerSide / longer)));
  };
  return picture.scaled(side(picture.width()), side(picture.height()), Qt::IgnoreAspectRatio,
                        Qt::SmoothTransformation);
}

}  // namespace

StickerPicture PrepareSticker(const QImage& picture) {
  if (picture.isNull()) return {};
  // ARGB32 is not premultiplied, so clearing a pixel's alpha below leaves its colour intact.
  const QImage source = Reduced(picture).convertToFormat(QImage::Format_ARGB32);
  const int32_t w = source.width(), h = source.height();
  StickerPicture sticker;
  sticker.Useful = {w, h};
  sticker.Texture = QImage(PowerOfTwoAtLeast(w), PowerOfTwoAtLeast(h), QImage::Format_ARGB32);
  if (sticker.Texture.isNull()) return {};
  // A 300 by 200 picture in a 512 by 256 texture starts at (106, 28).
  sticker.Offset = {(sticker.Texture.width() - w) / 2, (sticker.Texture.height() - h) / 2};
  // The padding repeats the nearest edge colour, fully transparent, so that linear
  // filtering fades the edge out instead of darkening it towards black.
  for (int32_t y = 0; y < sticker.Texture.height(); ++y) {
    const int32_t sy = y - sticker.Offset.y();
    const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(std::clamp(sy, 0, h - 1)));
    auto* to = reinterpret_cast<QRgb*>(sticker.Texture.scanLine(y));
    for (int32_t x = 0; x < sticker.Texture.width(); ++x) {
      const int32_t sx = x - sticker.Offset.x();
      const QRgb pixel = from[std::clamp(sx, 0, w - 1)];
      const bool inside = sy >= 0 && sy < h && sx >= 0 && sx < w;
      to[x] = inside ? pixel : (pixel & 0x00FFFFFFu);
    }
  }
  return sticker;
}

LoadedSticker LoadSticker(const QString& path) {
  LoadedSticker result;
  result.Refusal = LoadPictureKeepingAlpha(path);
  if (result.Refusal.Error != PictureError::None) return result;
  result.Sticker = PrepareSticker(result.Refusal.Picture);
  // The decoded picture is dropped here, as only the prepared texture is needed from now on.
  result.Refusal.Picture = QImage();
  if (result.Sticker.Texture.isNull()) result.Refusal.Error = PictureError::Format;
  return result;
}
