// Lightness kept per document pixel for the finishes, and its softened copy: matte and
// satin paint scatter what they reflect, so their reflections come from the photo's
// lightness averaged over a small neighbourhood. Only the paint area's own pixels are
// averaged, so nothing of the background beyond the body's edge bleeds in.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace colour {

// OKLab lightness 0 .. 1 in 16 bits.
inline uint16_t LightnessCode(float L) {
  const float v = L <= 0.0f ? 0.0f : (L >= 1.0f ? 65535.0f : L * 65535.0f + 0.5f);
  return static_cast<uint16_t>(v);
}
inline float LightnessOfCode(uint16_t code) { return static_cast<float>(code) * (1.0f / 65535.0f); }

// The neighbourhood averaged: about a 150th of the picture's longer side.
int SofteningRadius(int width, int height);

// `lightness` and `weight` (the area's alpha) are width x height, row-major. Three box
// passes of `radius` approximate a Gaussian; each pixel gets the weighted mean of the
// lightness around it. A pixel outside the area keeps its own value.
std::vector<uint16_t> SoftenLightness(std::span<const uint16_t> lightness, std::span<const uint8_t> weight, int width,
                                      int height, int radius);

}  // namespace colour
