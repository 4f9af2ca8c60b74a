/*
 * Builds texture bytes from pictures and masks: convert to a known byte layout, size a packed
 * buffer, then fill it row by row. Pictures with alpha and masks go in upside down, while opaque
 * pictures keep their row order. GraphicFromMask takes the other way round and yields a picture
 * that PixelsFromGraphic can turn into the mask's texture.
 */
#include "TexturePixels.h"

#include <cstring>

namespace {

TexturePixels Sized(const QImage& image, int32_t components) {
  TexturePixels pixels;
  pixels.Width = image.width();
  pixels.Height = image.height();
  pixels.Components = components;
  pixels.Bytes.resize(static_cast<size_t>(pixels.Width) * pixels.Height * components);
  return pixels;
}

// Texture row that picture row y lands on.
int32_t TextureRow(const TexturePixels& pixels, int32_t y, bool upsideDown) {
  // With Height 4, upside down, picture row 0 lands on texture row 3 and row 3 on row 0.
  return upsideDown ? pixels.Height - 1 - y : y;
}

// Copies packed rows of `converted` (already in the texture's byte layout) into `pixels`,
// dropping the scan-line padding QImage keeps.
void CopyRows(const QImage& converted, TexturePixels& pixels, bool upsideDown) {
  // A 5-pixel RGB row takes 15 bytes here but 16 in the QImage, so the picture cannot be copied as
  // one block.
  const size_t rowBytes = static_cast<size_t>(pixels.Width) * pixels.Components;
  for (int32_t y = 0; y < pixels.Height; ++y) {
    uint8_t* target = pixels.Bytes.data() + TextureRow(pixels, y, upsideDown) * rowBytes;
    std::memcpy(target, converted.constScanLine(y), rowBytes);
  }
}

}  // namespace

TexturePixels PixelsFromGraphic(const QImage& picture) {
  if (picture.isNull()) return {};
  // Straight (not premultiplied) alpha, as a picture file holds it: the primitives'
  // colour multiplies the texel and blending applies the alpha once.
  const bool alpha = picture.hasAlphaChannel();
  const QImage converted =
      picture.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
  if (converted.isNull()) return {};
  TexturePixels pixels = Sized(converted, alpha ? 4 : 3);
  CopyRows(converted, pixels, alpha);
  return pixels;
}

TexturePixels PixelsFromMask(const QImage& bitmap) {
  if (bitmap.isNull()) return {};
  const QImage converted = bitmap.convertToFormat(QImage::Format_RGB888);
  if (converted.isNull()) return {};
  TexturePixels pixels = Sized(converted, 4);
  const size_t rowBytes = static_cast<size_t>(pixels.Width) * 4;
  for (int32_t y = 0; y < pixels.Height; ++y) {
    const uint8_t* source = converted.constScanLine(y);
    uint8_t* target = pixels.Bytes.data() + TextureRow(pixels, y, true) * rowBytes;
    for (int32_t x = 0; x < pixels.Width; ++x, source += 3, target += 4) {
      target[0] = target[1] = target[2] = 255;
      // Byte 2 of an RGB888 pixel is blue: a black mask pixel becomes opaque (255), a white one
      // fully transparent (0).
      target[3] = static_cast<uint8_t>(255 - source[2]);
    }
  }
  return pixels;
}

// Rows keep the picture's order here, unlike in PixelsFromMask: the result has an alpha channel,
// so PixelsFromGraphic flips it later, and a flip here as well would cancel that one.
QImage GraphicFromMask(const QImage& bitmap) {
  if (bitmap.isNull()) return {};
  const QImage converted = bitmap.convertToFormat(QImage::Format_RGB888);
  QImage graphic(converted.size(), QImage::Format_RGBA8888);
  for (int32_t y = 0; y < converted.height(); ++y) {
    const uint8_t* source = converted.constScanLine(y);
    uint8_t* target = graphic.scanLine(y);
    for (int32_t x = 0; x < converted.width(); ++x, source += 3, target += 4) {
      target[0] = target[1] = target[2] = 255;
      target[3] = static_cast<uint8_t>(255 - source[2]);
    }
  }
  return graphic;
}
