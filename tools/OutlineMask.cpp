#include "OutlineMask.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace outline {

namespace {

inline uint64_t Load8(const uint8_t* p) {
  uint64_t word;
  std::memcpy(&word, p, 8);
  return word;
}

inline uint16_t Load2(const uint8_t* p) {
  uint16_t word;
  std::memcpy(&word, p, 2);
  return word;
}

// The ten bytes from p all equal `value`.
inline bool TenBytesEqual(const uint8_t* p, uint8_t value) {
  const uint64_t pattern8 = 0x0101010101010101ull * value;
  const uint16_t pattern2 = static_cast<uint16_t>(0x0101u * value);
  return Load8(p) == pattern8 && Load2(p + 8) == pattern2;
}

// The nine bytes from p all equal `value`.
inline bool NineBytesEqual(const uint8_t* p, uint8_t value) {
  return Load8(p) == 0x0101010101010101ull * value && p[8] == value;
}

// One pixel's four in-place averagings. Its eight neighbours do not change meanwhile.
inline uint8_t Soften(uint32_t neighbours, uint32_t value) {
  for (int k = 0; k < 4; ++k) value = (neighbours + value) / 9u;
  return static_cast<uint8_t>(value);
}

template <typename Op>
inline void ApplyRow(uint8_t* row, const uint8_t* mask, int32_t width, bool alphaOnly, Op op, TileMask& touched,
                     int32_t ty) {
  for (int32_t x = 0; x < width; x += 8) {
    const int32_t end = std::min(x + 8, width);
    if (end - x == 8 && Load8(mask + x) == 0) continue;
    bool any = false;
    for (int32_t i = x; i < end; ++i) {
      const uint8_t s = mask[i];
      if (s == 0) continue;
      any = true;
      uint8_t* pixel = row + i * 4;
      if (alphaOnly) {
        pixel[3] = op(pixel[3], s);
      } else {
        for (int c = 0; c < 4; ++c) pixel[c] = op(pixel[c], s);
      }
    }
    if (any) touched.Add(x / TBuffor_Rysowania::TileSize, ty);
  }
}

}  // namespace

void RasteriseEdge(uint8_t* scratch, int32_t xa, int32_t ya, int32_t xb, int32_t yb) {
  const int32_t dy = std::abs(ya - yb);
  if (dy == 0) return;
  const bool aIsUpper = ya < yb;
  const int32_t x1 = aIsUpper ? xa : xb, y1 = aIsUpper ? ya : yb;
  const int32_t x2 = aIsUpper ? xb : xa, y2 = aIsUpper ? yb : ya;
  const float slope = static_cast<float>(x2 - x1) / static_cast<float>(dy);
  float x = static_cast<float>(x1);
  for (int32_t y = y1; y < y2; ++y, x += slope) {
    if (y < 0 || y >= ScratchSide) continue;
    // Compared in float first: a far-off crossing must not overflow the conversion.
    if (x >= static_cast<float>(ScratchSide)) continue;
    const int32_t c = x <= 0.0f ? 0 : static_cast<int32_t>(x);
    uint8_t* row = scratch + static_cast<size_t>(y) * ScratchSide;
    for (int32_t i = c; i < ScratchSide; ++i) row[i] = static_cast<uint8_t>(~row[i]);
  }
}

void FeatherScratch(uint8_t* scratch, int32_t docWidth, int32_t docHeight) {
  const int32_t width = std::min(docWidth, ScratchSide), height = std::min(docHeight, ScratchSide);
  for (int32_t y = 1; y <= height - 2; ++y) {
    const uint8_t* up = scratch + static_cast<size_t>(y - 1) * ScratchSide;
    uint8_t* row = scratch + static_cast<size_t>(y) * ScratchSide;
    const uint8_t* down = row + ScratchSide;
    int32_t x = 1;
    while (x <= width - 2) {
      // Pixels x .. x + 7 read columns x - 1 .. x + 8. When the row above holds one value
      // there, the row below another, and this row a third from x on, each of the eight
      // sees the same neighbours as the first as long as the first softens to the value
      // on its left: then all eight take that value. Inside a polygon this is the rule
      // (254 above and left, 255 right and below), and so is a run of one value.
      if (x + 7 <= width - 2) {
        const uint8_t above = up[x - 1], below = down[x - 1], here = row[x], left = row[x - 1];
        if (TenBytesEqual(up + x - 1, above) && TenBytesEqual(down + x - 1, below) &&
            NineBytesEqual(row + x, here) &&
            Soften(3u * above + 3u * below + left + here, here) == left) {
          std::memset(row + x, left, 8);
          x += 8;
          continue;
        }
      }
      const uint32_t neighbours = static_cast<uint32_t>(up[x - 1]) + up[x] + up[x + 1] + row[x - 1] + row[x + 1] +
                                  down[x - 1] + down[x] + down[x + 1];
      row[x] = Soften(neighbours, row[x]);
      ++x;
    }
  }
}

TileMask ApplyScratch(const uint8_t* scratch, TBuffor_Rysowania& layer, int32_t width, int32_t height,
                      bool alphaOnly, bool subtract) {
  TileMask touched;
  if (layer.IsEmpty()) return touched;
  width = std::clamp(width, 0, std::min(layer.PaddedWidth, ScratchSide));
  height = std::clamp(height, 0, std::min(layer.PaddedHeight, ScratchSide));
  const auto add = [](uint8_t value, uint8_t s) { return static_cast<uint8_t>(std::min(value + s, 255)); };
  const auto sub = [](uint8_t value, uint8_t s) { return static_cast<uint8_t>(std::max(value - s, 0)); };
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* mask = scratch + static_cast<size_t>(y) * ScratchSide;
    const int32_t ty = y / TBuffor_Rysowania::TileSize;
    if (subtract)
      ApplyRow(layer.Rows[y].data(), mask, width, alphaOnly, sub, touched, ty);
    else
      ApplyRow(layer.Rows[y].data(), mask, width, alphaOnly, add, touched, ty);
  }
  return touched;
}

TileMask ScratchTiles(const uint8_t* scratch, int32_t width, int32_t height) {
  TileMask tiles;
  width = std::clamp(width, 0, ScratchSide);
  height = std::clamp(height, 0, ScratchSide);
  constexpr int32_t Tile = TBuffor_Rysowania::TileSize;
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* row = scratch + static_cast<size_t>(y) * ScratchSide;
    for (int32_t tx = 0; tx * Tile < width; ++tx) {
      if (tiles.Has(tx, y / Tile)) continue;
      const int32_t end = std::min((tx + 1) * Tile, width);
      int32_t x = tx * Tile;
      while (x + 8 <= end && Load8(row + x) == 0) x += 8;
      while (x < end && row[x] == 0) ++x;
      if (x < end) tiles.Add(tx, y / Tile);
    }
  }
  return tiles;
}

}  // namespace outline
