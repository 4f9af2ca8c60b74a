// How far two masks agree: the measure the silhouette finder is judged by.
#pragma once

#include <cstdint>
#include <span>

namespace vision {

// Intersection over union of the pixels at or above `threshold` in each mask (same size
// required); 1 when both are empty.
double IntersectionOverUnion(std::span<const uint8_t> a, std::span<const uint8_t> b,
                             uint8_t threshold = 128);

}  // namespace vision
