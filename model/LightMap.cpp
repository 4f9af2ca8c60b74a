#include "LightMap.h"

#include <algorithm>
#include <cmath>

namespace model {

namespace {

// Weights of the blur over neighbouring cells, a Gaussian of one cell's deviation: cell
// averages alone would show their squares as steps of light.
constexpr std::array<double, 3> BlurWeights{1.0, 0.60653066, 0.13533528};

using Sums = std::vector<std::array<double, 3>>;

// Blurs the cells' colours along one axis; at the photo's edges the weights of the cells
// that are there are used alone.
Sums Blur(const Sums& cells, int32_t across, int32_t down, bool alongRows) {
  Sums out(cells.size());
  const int32_t reach = static_cast<int32_t>(BlurWeights.size()) - 1;
  for (int32_t j = 0; j < down; ++j)
    for (int32_t i = 0; i < across; ++i) {
      std::array<double, 3> sum{};
      double weights = 0;
      for (int32_t d = -reach; d <= reach; ++d) {
        const int32_t ii = alongRows ? i + d : i, jj = alongRows ? j : j + d;
        if (ii < 0 || ii >= across || jj < 0 || jj >= down) continue;
        const double w = BlurWeights[std::abs(d)];
        const std::array<double, 3>& c = cells[static_cast<size_t>(jj) * across + ii];
        for (int k = 0; k < 3; ++k) sum[k] += w * c[k];
        weights += w;
      }
      for (int k = 0; k < 3; ++k) out[static_cast<size_t>(j) * across + i][k] = sum[k] / weights;
    }
  return out;
}

double Lightness(const std::array<double, 3>& c) { return (77.0 * c[0] + 150.0 * c[1] + 29.0 * c[2]) / 256.0; }

// The cells' hue, weakened and bounded per channel, then scaled so that it keeps the
// lightness it tints.
std::array<double, 3> Cast(const std::array<double, 3>& colour, double lightness) {
  if (lightness <= 0.0) return {1.0, 1.0, 1.0};
  std::array<double, 3> cast;
  for (int k = 0; k < 3; ++k) {
    const double hue = colour[k] / lightness;
    cast[k] = std::clamp(1.0 + LightMap::CastStrength * (hue - 1.0), 1.0 - LightMap::CastLimit,
                         1.0 + LightMap::CastLimit);
  }
  const double keep = Lightness({cast[0] * 255.0, cast[1] * 255.0, cast[2] * 255.0}) / 255.0;
  for (double& k : cast) k /= keep;
  return cast;
}

// Linear between cell centres, the edge cell beyond the outer ones: GL's linear filter
// with the texture clamped to its edge.
std::array<float, 4> CellAt(const LightMap& map, float x, float y) {
  const float fx = x / static_cast<float>(map.CellSize) - 0.5f;
  const float fy = y / static_cast<float>(map.CellSize) - 0.5f;
  const float x0 = std::floor(fx), y0 = std::floor(fy);
  const float tx = fx - x0, ty = fy - y0;
  const auto cell = [&](float i, float j) -> const std::array<float, 4>& {
    const int32_t ci = std::clamp(static_cast<int32_t>(i), 0, map.CellsAcross - 1);
    const int32_t cj = std::clamp(static_cast<int32_t>(j), 0, map.CellsDown - 1);
    return map.Cells[static_cast<size_t>(cj) * map.CellsAcross + ci];
  };
  std::array<float, 4> out{};
  for (int k = 0; k < 4; ++k) {
    const float top = cell(x0, y0)[k] * (1 - tx) + cell(x0 + 1, y0)[k] * tx;
    const float bottom = cell(x0, y0 + 1)[k] * (1 - tx) + cell(x0 + 1, y0 + 1)[k] * tx;
    out[k] = top * (1 - ty) + bottom * ty;
  }
  return out;
}

}  // namespace

LightMap BuildLightMap(const TBuffor_Rysowania& photo, int32_t width, int32_t height) {
  LightMap map;
  if (photo.IsEmpty()) return map;
  width = std::clamp(width, 0, photo.Width);
  height = std::clamp(height, 0, photo.Height);
  if (width == 0 || height == 0) return map;
  map.Width = width;
  map.Height = height;
  const int32_t longer = std::max(width, height);
  map.CellSize = std::max(1, (longer + LightMap::CellsOnLongerSide - 1) / LightMap::CellsOnLongerSide);
  map.CellsAcross = (width + map.CellSize - 1) / map.CellSize;
  map.CellsDown = (height + map.CellSize - 1) / map.CellSize;
  const int32_t across = map.CellsAcross, down = map.CellsDown;

  map.Lightness.resize(static_cast<size_t>(width) * height);
  Sums sums(static_cast<size_t>(across) * down);
  std::vector<uint32_t> counts(sums.size(), 0);
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* row = photo.Pixel(0, y);
    uint8_t* lightness = map.Lightness.data() + static_cast<size_t>(y) * width;
    const size_t cellRow = static_cast<size_t>(y / map.CellSize) * across;
    for (int32_t x0 = 0; x0 < width; x0 += map.CellSize) {
      const int32_t x1 = std::min(width, x0 + map.CellSize);
      // Whole rows of a cell are summed in integers: a cell is at most 32 pixels wide.
      uint32_t r = 0, g = 0, b = 0;
      for (int32_t x = x0; x < x1; ++x) {
        const uint8_t* p = row + static_cast<size_t>(x) * 4;
        r += p[0];
        g += p[1];
        b += p[2];
        lightness[x] = PixelLightness(p[0], p[1], p[2]);
      }
      std::array<double, 3>& cell = sums[cellRow + x0 / map.CellSize];
      cell[0] += r;
      cell[1] += g;
      cell[2] += b;
      counts[cellRow + x0 / map.CellSize] += static_cast<uint32_t>(x1 - x0);
    }
  }
  for (size_t k = 0; k < sums.size(); ++k)
    for (double& c : sums[k]) c /= counts[k];
  const Sums blurred = Blur(Blur(sums, across, down, true), across, down, false);

  std::vector<double> lightness(blurred.size());
  for (size_t k = 0; k < blurred.size(); ++k) lightness[k] = Lightness(blurred[k]);
  std::vector<double> sorted = lightness;
  const size_t at = static_cast<size_t>(LightMap::LevelQuantile * static_cast<double>(sorted.size() - 1));
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(at), sorted.end());
  // A photo that is black all over has no light to speak of: it darkens nothing.
  const double level = sorted[at] > 1.0 ? sorted[at] : 0.0;
  map.Level = static_cast<float>(level);

  map.Cells.resize(blurred.size());
  for (size_t k = 0; k < blurred.size(); ++k) {
    const double light = level > 0.0 ? std::clamp(lightness[k] / level, double{LightMap::DarkestLight},
                                                  double{LightMap::BrightestLight})
                                     : 1.0;
    const std::array<double, 3> cast = Cast(blurred[k], lightness[k]);
    map.Cells[k] = {static_cast<float>(light * cast[0]), static_cast<float>(light * cast[1]),
                    static_cast<float>(light * cast[2]), static_cast<float>(lightness[k] / 255.0)};
  }
  return map;
}

LightFactor LightAt(const LightMap& map, float x, float y) {
  if (map.Empty()) return {};
  const std::array<float, 4> cell = CellAt(map, x, y);
  return {cell[0], cell[1], cell[2]};
}

LightFactor PrintedLightAt(const LightMap& map, float x, float y) {
  if (map.Empty()) return {};
  const std::array<float, 4> cell = CellAt(map, x, y);
  const int32_t px = std::clamp(static_cast<int32_t>(std::floor(x)), 0, map.Width - 1);
  const int32_t py = std::clamp(static_cast<int32_t>(std::floor(y)), 0, map.Height - 1);
  const float here = map.Lightness[static_cast<size_t>(py) * map.Width + px] / 255.0f;
  const float detail = std::clamp(here / std::max(cell[3], 1.0f / 255.0f), LightMap::DarkestDetail,
                                  LightMap::BrightestDetail);
  return {cell[0] * detail, cell[1] * detail, cell[2] * detail};
}

}  // namespace model
