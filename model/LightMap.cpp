#include "LightMap.h"

#include <algorithm>
#include <cmath>

namespace model {

namespace {

// Weights of the blur over neighbouring cells, a Gaussian of one cell's deviation: cell
// values alone would show their squares as steps of light.
constexpr std::array<double, 3> BlurWeights{1.0, 0.60653066, 0.13533528};

// Per cell: the mean red, green and blue, and the lightness of the brighter pixels.
using Cell = std::array<double, 4>;
using Grid = std::vector<Cell>;

// Blurs the cells along one axis; at the photo's edges the weights of the cells that are
// there are used alone.
Grid Blur(const Grid& cells, int32_t across, int32_t down, bool alongRows) {
  Grid out(cells.size());
  const int32_t reach = static_cast<int32_t>(BlurWeights.size()) - 1;
  for (int32_t j = 0; j < down; ++j)
    for (int32_t i = 0; i < across; ++i) {
      Cell sum{};
      double weights = 0;
      for (int32_t d = -reach; d <= reach; ++d) {
        const int32_t ii = alongRows ? i + d : i, jj = alongRows ? j : j + d;
        if (ii < 0 || ii >= across || jj < 0 || jj >= down) continue;
        const double w = BlurWeights[std::abs(d)];
        const Cell& c = cells[static_cast<size_t>(jj) * across + ii];
        for (size_t k = 0; k < c.size(); ++k) sum[k] += w * c[k];
        weights += w;
      }
      for (size_t k = 0; k < sum.size(); ++k) out[static_cast<size_t>(j) * across + i][k] = sum[k] / weights;
    }
  return out;
}

double Lightness(double r, double g, double b) { return (77.0 * r + 150.0 * g + 29.0 * b) / 256.0; }

// The cells' hue, weakened and bounded per channel, then scaled so that it keeps the
// lightness it tints.
std::array<double, 3> Cast(const Cell& colour, double lightness) {
  if (lightness <= 0.0) return {1.0, 1.0, 1.0};
  std::array<double, 3> cast;
  for (int k = 0; k < 3; ++k) {
    const double hue = colour[k] / lightness;
    cast[k] = std::clamp(1.0 + LightMap::CastStrength * (hue - 1.0), 1.0 - LightMap::CastLimit,
                         1.0 + LightMap::CastLimit);
  }
  const double keep = Lightness(cast[0], cast[1], cast[2]);
  for (double& k : cast) k /= keep;
  return cast;
}

// The level of the well-lit parts among `values`; 0 when the photo is black all over, as
// it has no light to speak of.
double LevelOf(std::vector<double> values) {
  const size_t at = static_cast<size_t>(LightMap::LevelQuantile * static_cast<double>(values.size() - 1));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
  return values[at] > 1.0 ? values[at] : 0.0;
}

// value / level within the range a part keeps to; nothing darkens without a level.
double LightOf(double value, double level) {
  if (level <= 0.0) return 1.0;
  return std::clamp(value / level, double{LightMap::DarkestLight}, double{LightMap::BrightestLight});
}

// Sums the colours and counts the lightness of every pixel into its cell, and writes the
// full-resolution lightness on the way: one row of cells at a time, so each cell's
// histogram stays in cache.
Grid CellsOf(const TBuffor_Rysowania& photo, LightMap& map) {
  const int32_t across = map.CellsAcross, size = map.CellSize;
  Grid cells(static_cast<size_t>(across) * map.CellsDown);
  // A cell holds at most 32 x 32 pixels: 16 bits count them.
  std::vector<std::array<uint16_t, 256>> histograms(static_cast<size_t>(across));
  for (int32_t cj = 0; cj < map.CellsDown; ++cj) {
    for (auto& histogram : histograms) histogram.fill(0);
    std::vector<std::array<uint32_t, 3>> sums(static_cast<size_t>(across), {0, 0, 0});
    const int32_t y0 = cj * size, y1 = std::min(map.Height, y0 + size);
    for (int32_t y = y0; y < y1; ++y) {
      const uint8_t* row = photo.Pixel(0, y);
      uint8_t* lightness = map.Lightness.data() + static_cast<size_t>(y) * map.Width;
      for (int32_t ci = 0; ci < across; ++ci) {
        std::array<uint16_t, 256>& histogram = histograms[static_cast<size_t>(ci)];
        uint32_t r = 0, g = 0, b = 0;
        for (int32_t x = ci * size, x1 = std::min(map.Width, x + size); x < x1; ++x) {
          const uint8_t* p = row + static_cast<size_t>(x) * 4;
          const uint8_t l = PixelLightness(p[0], p[1], p[2]);
          lightness[x] = l;
          ++histogram[l];
          r += p[0];
          g += p[1];
          b += p[2];
        }
        std::array<uint32_t, 3>& sum = sums[static_cast<size_t>(ci)];
        sum[0] += r;
        sum[1] += g;
        sum[2] += b;
      }
    }
    for (int32_t ci = 0; ci < across; ++ci) {
      const int32_t x0 = ci * size, x1 = std::min(map.Width, x0 + size);
      const uint32_t count = static_cast<uint32_t>((x1 - x0) * (y1 - y0));
      // The smallest lightness at or above which the brighter pixels lie.
      const uint32_t below = static_cast<uint32_t>(std::ceil(LightMap::BrighterPixels * count));
      uint32_t seen = 0;
      int32_t bright = 255;
      for (int32_t v = 0; v < 256; ++v) {
        seen += histograms[static_cast<size_t>(ci)][static_cast<size_t>(v)];
        if (seen >= below) {
          bright = v;
          break;
        }
      }
      Cell& cell = cells[static_cast<size_t>(cj) * across + ci];
      for (int k = 0; k < 3; ++k) cell[k] = static_cast<double>(sums[static_cast<size_t>(ci)][k]) / count;
      cell[3] = bright;
    }
  }
  return cells;
}

// Linear between cell centres, the edge cell beyond the outer ones: GL's linear filter
// with the texture clamped to its edge.
std::array<float, 4> CellAt(const LightMap& map, const std::vector<std::array<float, 4>>& cells, float x, float y) {
  const float fx = x / static_cast<float>(map.CellSize) - 0.5f;
  const float fy = y / static_cast<float>(map.CellSize) - 0.5f;
  const float x0 = std::floor(fx), y0 = std::floor(fy);
  const float tx = fx - x0, ty = fy - y0;
  const auto cell = [&](float i, float j) -> const std::array<float, 4>& {
    const int32_t ci = std::clamp(static_cast<int32_t>(i), 0, map.CellsAcross - 1);
    const int32_t cj = std::clamp(static_cast<int32_t>(j), 0, map.CellsDown - 1);
    return cells[static_cast<size_t>(cj) * map.CellsAcross + ci];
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
  map.Lightness.resize(static_cast<size_t>(width) * height);

  const Grid blurred = Blur(Blur(CellsOf(photo, map), map.CellsAcross, map.CellsDown, true), map.CellsAcross,
                            map.CellsDown, false);
  std::vector<double> mean(blurred.size()), bright(blurred.size());
  for (size_t k = 0; k < blurred.size(); ++k) {
    mean[k] = Lightness(blurred[k][0], blurred[k][1], blurred[k][2]);
    bright[k] = blurred[k][3];
  }
  const double level = LevelOf(bright), printedLevel = LevelOf(mean);
  map.Level = static_cast<float>(level);
  map.PrintedLevel = static_cast<float>(printedLevel);

  map.Cells.resize(blurred.size());
  map.PrintedCells.resize(blurred.size());
  for (size_t k = 0; k < blurred.size(); ++k) {
    const std::array<double, 3> cast = Cast(blurred[k], mean[k]);
    const double light = LightOf(bright[k], level), printed = LightOf(mean[k], printedLevel);
    const auto f = [](double value) { return static_cast<float>(value); };
    map.Cells[k] = {f(light * cast[0]), f(light * cast[1]), f(light * cast[2]), 1.0f};
    map.PrintedCells[k] = {f(printed * cast[0]), f(printed * cast[1]), f(printed * cast[2]), f(mean[k] / 255.0)};
  }
  return map;
}

LightFactor LightAt(const LightMap& map, float x, float y) {
  if (map.Empty()) return {};
  const std::array<float, 4> cell = CellAt(map, map.Cells, x, y);
  return {cell[0], cell[1], cell[2]};
}

LightFactor PrintedLightAt(const LightMap& map, float x, float y) {
  if (map.Empty()) return {};
  const std::array<float, 4> cell = CellAt(map, map.PrintedCells, x, y);
  const int32_t px = std::clamp(static_cast<int32_t>(std::floor(x)), 0, map.Width - 1);
  const int32_t py = std::clamp(static_cast<int32_t>(std::floor(y)), 0, map.Height - 1);
  const float floor = LightMap::DetailFloor / 255.0f;
  const float here = map.Lightness[static_cast<size_t>(py) * map.Width + px] / 255.0f;
  const float detail =
      std::clamp((here + floor) / (cell[3] + floor), LightMap::DarkestDetail, LightMap::BrightestDetail);
  return {cell[0] * detail, cell[1] * detail, cell[2] * detail};
}

}  // namespace model
