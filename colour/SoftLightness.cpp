#include "SoftLightness.h"

#include <algorithm>

namespace colour {

namespace {

// One box pass of half-width r along rows (step 1) or columns (step width), in place.
void BoxPass(std::vector<float>& plane, int width, int height, int r, bool alongRows) {
  const int lines = alongRows ? height : width, length = alongRows ? width : height;
  const size_t step = alongRows ? 1 : static_cast<size_t>(width);
  std::vector<float> line(static_cast<size_t>(length));
  const float scale = 1.0f / static_cast<float>(2 * r + 1);
  for (int l = 0; l < lines; ++l) {
    float* start = plane.data() + (alongRows ? static_cast<size_t>(l) * width : static_cast<size_t>(l));
    for (int i = 0; i < length; ++i) line[i] = start[i * step];
    // Beyond the ends counts as nothing: the weights are averaged the same way, so the
    // ratio of the two stays a mean of what lies inside.
    double sum = 0;
    for (int i = 0; i < std::min(r, length); ++i) sum += line[i];
    for (int i = 0; i < length; ++i) {
      if (i + r < length) sum += line[i + r];
      if (i - r - 1 >= 0) sum -= line[i - r - 1];
      start[i * step] = static_cast<float>(sum) * scale;
    }
  }
}

void Blur(std::vector<float>& plane, int width, int height, int r) {
  for (int pass = 0; pass < 3; ++pass) {
    BoxPass(plane, width, height, r, true);
    BoxPass(plane, width, height, r, false);
  }
}

}  // namespace

int SofteningRadius(int width, int height) { return std::max(1, std::max(width, height) / 150); }

std::vector<uint16_t> SoftenLightness(std::span<const uint16_t> lightness, std::span<const uint8_t> weight, int width,
                                      int height, int radius) {
  const size_t count = static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0));
  std::vector<uint16_t> soft(lightness.begin(), lightness.begin() + std::min(count, lightness.size()));
  if (count == 0 || lightness.size() < count || weight.size() < count || radius < 1) return soft;
  std::vector<float> sum(count), mass(count);
  for (size_t i = 0; i < count; ++i) {
    mass[i] = weight[i] * (1.0f / 255.0f);
    sum[i] = LightnessOfCode(lightness[i]) * mass[i];
  }
  Blur(sum, width, height, radius);
  Blur(mass, width, height, radius);
  for (size_t i = 0; i < count; ++i)
    if (weight[i] != 0 && mass[i] > 1e-6f) soft[i] = LightnessCode(sum[i] / mass[i]);
  return soft;
}

}  // namespace colour
