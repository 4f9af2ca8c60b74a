/*
 * Heals a round flaw in place by copying a matching patch of the same photo and shifting its
 * colours to fit. TextureHeal looks for the patch, falls back to the smooth heal when there is
 * none, and otherwise saves the old pixels and calls BlendFromSource. That lays a grid of cells
 * over the spot, takes the colour differences along its border, lets SolveMembrane spread them
 * inwards and adds them to the copied pixels.
 */
#include "TextureHeal.h"

#include <algorithm>
#include <cmath>

#include "Membrane.h"
#include "SplitWork.h"
#include "TextureSource.h"

namespace {

// The spot's square with one cell more on every side, where the border cells sit.
struct BlendGrid {
  // Picture coordinates of cell (0, 0); negative when the spot lies near the left or top edge.
  int32_t Left = 0, Top = 0;
  MembraneGrid Cells;
};

BlendGrid GridOver(const RgbView& picture, const HealArea& area) {
  const HealSpot& spot = area.Spot;
  // Radius 10 gives a reach of 11 and a side of 23.
  const int32_t reach = spot.Radius + 1, side = 2 * reach + 1;
  BlendGrid grid{spot.Cx - reach, spot.Cy - reach, {side, side, {}}};
  grid.Cells.Cells.assign(static_cast<size_t>(side) * side, MembraneCell::Fixed);
  for (int32_t gy = 0; gy < side; ++gy)
    for (int32_t gx = 0; gx < side; ++gx) {
      const int32_t x = grid.Left + gx, y = grid.Top + gy;
      MembraneCell& cell = grid.Cells.Cells[static_cast<size_t>(gy) * side + gx];
      // Tested before the spot's shape, so a spot hanging over the picture's edge has no Free
      // cells out there and the loops below never address pixels outside.
      if (x < 0 || y < 0 || x >= picture.Width || y >= picture.Height)
        cell = MembraneCell::Absent;
      else if (area.Inside(gx - reach, gy - reach))
        cell = MembraneCell::Free;
    }
  return grid;
}

bool BordersFree(const MembraneGrid& g, int32_t gx, int32_t gy) {
  const auto isFree = [&g](int32_t x, int32_t y) {
    return x >= 0 && y >= 0 && x < g.Width && y < g.Height && g.At(x, y) == MembraneCell::Free;
  };
  return isFree(gx - 1, gy) || isFree(gx + 1, gy) || isFree(gx, gy - 1) || isFree(gx, gy + 1);
}

}  // namespace

void BlendFromSource(RgbView picture, const HealArea& area, const HealOffset& source) {
  const BlendGrid grid = GridOver(picture, area);
  const MembraneGrid& cells = grid.Cells;
  const size_t count = cells.Cells.size();
  // Per channel: on the border the difference between what lies round the spot and what
  // lies round the source; inside, the correction the membrane finds there.
  std::vector<float> correction[3];
  for (auto& channel : correction) channel.assign(count, 0.0f);
  for (int32_t gy = 0; gy < cells.Height; ++gy)
    for (int32_t gx = 0; gx < cells.Width; ++gx) {
      if (cells.At(gx, gy) != MembraneCell::Fixed || !BordersFree(cells, gx, gy)) continue;
      const int32_t x = grid.Left + gx, y = grid.Top + gy;
      const uint8_t* here = picture.Pixel(x, y);
      const uint8_t* there = picture.Pixel(x + source.Dx, y + source.Dy);
      for (int c = 0; c < 3; ++c)
        correction[c][static_cast<size_t>(gy) * cells.Width + gx] = static_cast<float>(here[c]) - there[c];
    }

  // Each part writes only its own channel and the cells are only read, so the three need no lock.
  RunInParts(3, [&](size_t c) { SolveMembrane(cells, correction[c].data()); });

  for (int32_t gy = 0; gy < cells.Height; ++gy)
    for (int32_t gx = 0; gx < cells.Width; ++gx) {
      if (cells.At(gx, gy) != MembraneCell::Free) continue;
      const int32_t x = grid.Left + gx, y = grid.Top + gy;
      uint8_t* here = picture.Pixel(x, y);
      const uint8_t* there = picture.Pixel(x + source.Dx, y + source.Dy);
      for (int c = 0; c < 3; ++c) {
        // If the border is 120 here and 100 at the source, the correction there is +20; where it
        // is still 20 inside, a source value of 90 becomes 110, and 250 is clamped to 255.
        const float value = there[c] + correction[c][static_cast<size_t>(gy) * cells.Width + gx];
        here[c] = static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
      }
    }
}

bool TextureHeal(RgbView picture, const HealSpot& spot, HealUndo& undo) {
  if (picture.Width <= 0 || picture.Height <= 0) return false;
  const HealArea area{spot, TextureRingWidth(spot.Radius)};
  const std::optional<HealOffset> source = FindTextureSource(picture, area);
  if (!source) {
    Heal(picture, spot, undo);
    return false;
  }
  // Must come before the blend, which overwrites these pixels; the border cells are only read, so
  // the square needs no extra margin.
  undo.Push(picture, spot.Cx - spot.Radius, spot.Cy - spot.Radius, 2 * spot.Radius + 1);
  BlendFromSource(picture, area, *source);
  return true;
}
