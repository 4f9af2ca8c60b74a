// The light of the photo where a part stands. A part placed from the catalogue was
// pictured in full, neutral light; the photo's car stands in its own light, brighter on one
// side, in shade under the arches, warmer or bluer than the picture. The light map guesses
// that light from the photo alone, over cells of about a sixty-fourth of the photo's
// longer side, blurred so that only light and shade survive and not the photo's detail,
// divided by the level of the photo's well-lit parts and kept within a range where a part
// still looks like itself. Its colour cast is the cells' hue, weakened and bounded, at
// unchanged lightness.
//
// A cell's light is the lightness of its brighter pixels, not its mean: a black tyre
// round a sunlit rim, or black paint, is dark by its colour, not by shade, and the brighter
// surfaces of the same place tell the light better. Parts (rims, lamps, handles) take this
// light.
//
// Decals printed on the paint (stickers, captions) take the paint's shading instead, at
// full resolution: the cell's mean lightness and, at every pixel, the photo's own lightness
// against it, so a crease or a reflection under a decal shows through it.
//
// Positions are document pixels with pixel centres at +0.5, as a texture sampled across
// the document would be; between cell centres the map is interpolated linearly and beyond
// the outer centres it holds the edge cell, so what a GL shader samples from the same
// numbers is what these functions give.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "dbuff.h"

namespace model {

// The light of a place: what the red, green and blue of a part are multiplied by.
struct LightFactor {
  float R = 1.0f, G = 1.0f, B = 1.0f;
};

struct LightMap {
  // Cells across the photo's longer side.
  static constexpr int32_t CellsOnLongerSide = 64;
  // A cell's light: this share of its pixels is no lighter than it.
  static constexpr double BrighterPixels = 0.9;
  // The level of the well-lit parts: this share of the cells is no lighter than it.
  static constexpr double LevelQuantile = 0.9;
  // A part in the deepest shade keeps this much of its brightness; in the brightest spots
  // it gains at most this much. Below and above, it would no longer look like itself.
  static constexpr float DarkestLight = 0.3f;
  static constexpr float BrightestLight = 1.5f;
  // Of the cells' hue this share tints a part, and no channel moves further than this
  // from neutral: the photo's colours are mostly the paint's and the scenery's, not the
  // light's.
  static constexpr float CastStrength = 0.5f;
  static constexpr float CastLimit = 0.2f;
  // How far the full-resolution lightness under a decal may take it from the cell's. Both
  // are compared with this much lightness (0..255) added: on black paint the camera's
  // noise is as large as the shading, and a plain ratio would print the noise.
  static constexpr float DarkestDetail = 0.5f;
  static constexpr float BrightestDetail = 2.0f;
  static constexpr float DetailFloor = 16.0f;

  int32_t Width = 0, Height = 0;  // the document pixels the map covers
  int32_t CellSize = 1;           // document pixels along a cell's side
  int32_t CellsAcross = 0, CellsDown = 0;
  // Lightness 0..255 of the well-lit parts: of the cells' light, and of their mean.
  float Level = 0.0f, PrintedLevel = 0.0f;
  // Row-major per cell: the light factor of parts (red, green, blue; the fourth unused).
  std::vector<std::array<float, 4>> Cells;
  // Row-major per cell: the light factor of decals before the pixel's own lightness, and
  // the cell's mean lightness 0..1 that lightness is compared with.
  std::vector<std::array<float, 4>> PrintedCells;
  // Width x Height, row-major: the photo's lightness 0..255 at full resolution.
  std::vector<uint8_t> Lightness;

  bool Empty() const { return Cells.empty(); }
};

// Lightness of an sRGB pixel as the map measures it, 0..255.
constexpr uint8_t PixelLightness(uint8_t r, uint8_t g, uint8_t b) {
  return static_cast<uint8_t>((77u * r + 150u * g + 29u * b + 128u) >> 8);
}

// The map of the photo's colours (not its alpha) over width x height document pixels,
// as far as the layer holds them. Empty without a photo.
LightMap BuildLightMap(const TBuffor_Rysowania& photo, int32_t width, int32_t height);

// The light at document point (x, y); neutral on an empty map.
LightFactor LightAt(const LightMap& map, float x, float y);
// The same for a decal printed on the paint: with the photo's own lightness at the pixel
// under (x, y) against the cell's.
LightFactor PrintedLightAt(const LightMap& map, float x, float y);

}  // namespace model
