// The erode-and-feather pass summed box by box, pixel by pixel: slow on purpose. The
// benchmark measures the layer's own pass against it and the layer tests demand the
// layer's result to be identical to it.
#pragma once

#include <cstdint>

#include "dbuff.h"

namespace erode_reference {

// Every pixel at least `half` from each edge gets the truncated mean alpha of the
// (2 half + 1)-square around it, read from the plane the layer was just copied to.
inline void BoxPass(TBuffor_Rysowania& layer, const LayerUnit& unit, int32_t half) {
  const int32_t side = 2 * half + 1;
  if (layer.Height < side || layer.Width < side) return;
  const uint8_t* plane = unit.ScratchPlane.data();
  for (int32_t y = half; y <= layer.Height - half - 1; ++y)
    for (int32_t x = half; x <= layer.Width - half - 1; ++x) {
      int32_t sum = 0;
      for (int32_t by = y - half; by <= y + half; ++by)
        for (int32_t bx = x - half; bx <= x + half; ++bx)
          sum += plane[by * LayerUnit::PlaneStride + bx * 4 + 3];
      layer.Pixel(x, y)[3] = static_cast<uint8_t>(sum / (side * side));
    }
}

// r >= 0 on a sized layer.
inline void ErodeFeatherAlpha(TBuffor_Rysowania& layer, const LayerUnit& unit, int32_t r) {
  layer.CopyToPlane();
  BoxPass(layer, unit, r + 1);
  for (int32_t y = 0; y < layer.Height; ++y)
    for (int32_t x = 0; x < layer.Width; ++x)
      if (layer.Pixel(x, y)[3] < 250) layer.Pixel(x, y)[3] = 0;
  layer.CopyToPlane();
  BoxPass(layer, unit, r);
}

}  // namespace erode_reference
