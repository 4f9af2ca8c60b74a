// The pixel buffers the texture makers upload, built without touching GL so their row
// order and channel layout can be checked on their own.
#pragma once

#include <QImage>
#include <cstdint>
#include <vector>

struct TexturePixels {
  int32_t Width = 0, Height = 0;
  int32_t Components = 0;  // 3 (RGB) or 4 (RGBA)
  std::vector<uint8_t> Bytes;  // rows packed, texture row 0 first
};

// With an alpha channel: RGBA, picture row y at texture row Height - 1 - y.
// Opaque: RGB, picture row y at texture row y.
TexturePixels PixelsFromGraphic(const QImage& picture);
// RGBA white, alpha 255 minus the blue byte; picture row y at texture row Height - 1 - y.
TexturePixels PixelsFromMask(const QImage& bitmap);
// The mask as a picture file can hold it: white, with the alpha the mask's texture has,
// so that PixelsFromGraphic of it gives the same texture as PixelsFromMask of the mask.
QImage GraphicFromMask(const QImage& bitmap);
