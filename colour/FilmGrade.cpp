#include "FilmGrade.h"

#include <algorithm>
#include <cmath>

#include "OkLab.h"

namespace colour {

Transmission FilmTransmission(float vlt, uint8_t r, uint8_t g, uint8_t b) {
  vlt = std::clamp(vlt, 0.0f, 1.0f);
  const Linear tint{LinearOfByte(r), LinearOfByte(g), LinearOfByte(b)};
  const float luminance = Luminance(tint);
  if (luminance <= 1e-6f) return {vlt, vlt, vlt};
  // The colour's shape with a luminance of one: t = vlt x (1 + s (c / Y - 1)) keeps a
  // luminance of vlt for every s; s is the largest in 0 .. 1 that keeps each channel <= 1.
  const float shape[3] = {tint.r / luminance, tint.g / luminance, tint.b / luminance};
  float s = 1.0f;
  for (float c : shape)
    if (vlt * c > 1.0f) s = std::min(s, (1.0f / vlt - 1.0f) / (c - 1.0f));
  const auto channel = [&](float c) { return std::clamp(vlt * (1.0f + s * (c - 1.0f)), 0.0f, 1.0f); };
  return {channel(shape[0]), channel(shape[1]), channel(shape[2])};
}

float DesignedTintTransmission(float opacity, uint8_t r, uint8_t g, uint8_t b) {
  const float a = std::clamp(opacity, 0.0f, 1.0f);
  constexpr float Grey = 128.0f / 255.0f;
  const float tint[3] = {r / 255.0f, g / 255.0f, b / 255.0f};
  Linear out;
  float* channels[3] = {&out.r, &out.g, &out.b};
  for (int c = 0; c < 3; ++c) *channels[c] = DecodeSrgb((1.0f - a) * Grey + a * tint[c]);
  return Luminance(out) / DecodeSrgb(Grey);
}

}  // namespace colour
