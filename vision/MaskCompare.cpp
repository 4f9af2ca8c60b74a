/*
 * Thresholds two masks in one pass and divides their overlap by their union.
 */
#include "MaskCompare.h"

#include <cstddef>

namespace vision {

double IntersectionOverUnion(std::span<const uint8_t> a, std::span<const uint8_t> b,
                             uint8_t threshold) {
  // Masks of different sizes score 0, even when one is empty.
  if (a.size() != b.size()) return 0;
  size_t both = 0, either = 0;
  for (size_t k = 0; k < a.size(); ++k) {
    const bool inA = a[k] >= threshold, inB = b[k] >= threshold;
    both += inA && inB;
    either += inA || inB;
  }
  return either == 0 ? 1.0 : double(both) / double(either);
}

}  // namespace vision
