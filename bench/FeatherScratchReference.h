// The outline's softening pass pixel by pixel, nine reads four times over: slow on
// purpose. The benchmark measures the tool's own pass against it and the outline tests
// demand the tool's result to be identical to it.
#pragma once

#include <algorithm>
#include <cstdint>

#include "OutlineMask.h"

namespace feather_reference {

inline void FeatherScratch(uint8_t* scratch, int32_t docWidth, int32_t docHeight) {
  constexpr int32_t Side = outline::ScratchSide;
  const int32_t width = std::min(docWidth, Side), height = std::min(docHeight, Side);
  for (int32_t y = 1; y <= height - 2; ++y)
    for (int32_t x = 1; x <= width - 2; ++x)
      for (int pass = 0; pass < 4; ++pass) {
        int32_t sum = 0;
        for (int32_t by = y - 1; by <= y + 1; ++by)
          for (int32_t bx = x - 1; bx <= x + 1; ++bx) sum += scratch[by * Side + bx];
        scratch[y * Side + x] = static_cast<uint8_t>(sum / 9);
      }
}

}  // namespace feather_reference
