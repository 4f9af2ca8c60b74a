// The photo's light map on small generated photos: light and shade, the level it is
// measured against and the range it keeps to, the colour cast, the brighter surfaces parts
// take their light from, the full-resolution shading of decals, and the sizes a document
// can have.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "LightMap.h"
#include "MemoryDocument.h"

namespace {

using model::LightFactor;
using model::LightMap;

struct Rgb {
  uint8_t r, g, b;
};

// A photo of w x h whose pixel (x, y) is colour(x, y); its alpha is `alpha` throughout.
struct Photo {
  NoTileTextures tiles;
  LayerUnit unit{{}, nullptr, nullptr, &tiles};
  TBuffor_Rysowania layer{unit};
  int32_t width, height;

  Photo(int32_t w, int32_t h, const std::function<Rgb(int32_t, int32_t)>& colour, uint8_t alpha = 255)
      : width(w), height(h) {
    layer.SetSize(w, h);
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) {
        const Rgb c = colour(x, y);
        uint8_t* p = layer.Pixel(x, y);
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = alpha;
      }
  }
  LightMap Map() const { return model::BuildLightMap(layer, width, height); }
};

Rgb Grey(uint8_t v) { return {v, v, v}; }

float Lightness(const LightFactor& f) { return (77.0f * f.R + 150.0f * f.G + 29.0f * f.B) / 256.0f; }

TEST(LightMap, MeasuresLightAgainstTheWellLitPartsAndKeepsToItsRange) {
  struct Case {
    const char* name;
    std::function<Rgb(int32_t, int32_t)> colour;
    float level;
    float x, y, light;  // the light expected at (x, y)
  };
  // 640 x 320: cells of 10 pixels, 64 x 32 of them.
  const auto halves = [](int32_t x, int32_t) { return Grey(x < 320 ? 200 : 80); };
  const Case cases[] = {
      {"even light", [](int32_t, int32_t) { return Grey(128); }, 128, 300, 100, 1.0f},
      {"lit side of two halves", halves, 200, 20, 160, 1.0f},
      {"shaded side of two halves", halves, 200, 620, 160, 0.4f},
      // A black quarter is darker than a part may go.
      {"deep shade", [](int32_t x, int32_t y) { return Grey(x < 160 && y < 160 ? 0 : 200); }, 200, 40, 40,
       LightMap::DarkestLight},
      // A bright spot smaller than the tenth the level leaves above it.
      {"bright spot", [](int32_t x, int32_t y) { return Grey(x < 60 && y < 60 ? 255 : 100); }, 100, 20, 20,
       LightMap::BrightestLight},
      {"spot's surroundings", [](int32_t x, int32_t y) { return Grey(x < 60 && y < 60 ? 255 : 100); }, 100, 500,
       250, 1.0f},
      // Nothing to measure light against: nothing is darkened.
      {"black photo", [](int32_t, int32_t) { return Grey(0); }, 0, 300, 100, 1.0f},
  };
  for (const Case& c : cases) {
    const Photo photo(640, 320, c.colour);
    const LightMap map = photo.Map();
    EXPECT_NEAR(map.Level, c.level, 0.5f) << c.name;
    const LightFactor f = model::LightAt(map, c.x, c.y);
    EXPECT_NEAR(f.R, c.light, 1e-3f) << c.name;
    EXPECT_NEAR(f.G, c.light, 1e-3f) << c.name;
    EXPECT_NEAR(f.B, c.light, 1e-3f) << c.name;
  }
}

TEST(LightMap, ShadeChangesSmoothlyAcrossTheBoundaryOfTwoLights) {
  const Photo photo(640, 320, [](int32_t x, int32_t) { return Grey(x < 320 ? 200 : 80); });
  const LightMap map = photo.Map();
  float previous = model::LightAt(map, 0.5f, 160.5f).G;
  float largestStep = 0.0f;
  for (float x = 0.5f; x < 640.0f; x += 1.0f) {
    const float light = model::LightAt(map, x, 160.5f).G;
    EXPECT_LE(light, previous + 1e-6f) << x;
    largestStep = std::max(largestStep, previous - light);
    previous = light;
  }
  // From 1 to 0.4 over several cells, not in one pixel's step.
  EXPECT_LT(largestStep, 0.05f);
}

TEST(LightMap, TintsWithTheLocalHueWeakenedBoundedAndAtTheSameLightness) {
  struct Case {
    const char* name;
    Rgb colour;
  };
  const Case cases[] = {{"blue shade", {100, 120, 200}}, {"warm light", {230, 180, 120}},
                        {"saturated red", {255, 0, 0}}, {"neutral", {150, 150, 150}}};
  for (const Case& c : cases) {
    // The tinted half is lit like the grey half, so the light itself is 1 on both.
    const auto level = model::PixelLightness(c.colour.r, c.colour.g, c.colour.b);
    const Photo photo(640, 320, [&](int32_t x, int32_t) { return x < 320 ? c.colour : Grey(level); });
    const LightMap map = photo.Map();
    const LightFactor f = model::LightAt(map, 20, 160);
    EXPECT_NEAR(Lightness(f), 1.0f, 0.01f) << c.name;
    // Each channel leans the hue's way, never further than the limit allows once the cast
    // is scaled back to its lightness.
    for (const auto& [channel, value] : {std::pair{f.R, c.colour.r}, {f.G, c.colour.g}, {f.B, c.colour.b}}) {
      const float hue = value / static_cast<float>(level);
      EXPECT_LE(std::abs(channel - 1.0f), 0.31f) << c.name;
      if (hue > 1.05f) EXPECT_GT(channel, 1.0f) << c.name;
      if (hue < 0.95f) EXPECT_LT(channel, 1.0f) << c.name;
    }
    if (c.colour.r == c.colour.g && c.colour.g == c.colour.b) {
      EXPECT_NEAR(f.R, 1.0f, 1e-4f) << c.name;
      EXPECT_NEAR(f.B, 1.0f, 1e-4f) << c.name;
    }
  }
}

TEST(LightMap, DecalsTakeTheLightnessUnderEveryPixel) {
  // A sharp step across a crease, and the two sides of one bright pixel.
  const Photo photo(640, 320, [](int32_t x, int32_t y) {
    if (x == 500 && y == 250) return Grey(255);
    return Grey(y < 160 ? 160 : 96);
  });
  const LightMap map = photo.Map();
  const float above = model::PrintedLightAt(map, 300.5f, 157.5f).G;
  const float below = model::PrintedLightAt(map, 300.5f, 162.5f).G;
  const float floor = LightMap::DetailFloor;
  EXPECT_NEAR(below / above, (96.0f + floor) / (160.0f + floor), 0.01f);
  EXPECT_NEAR(above, 1.0f, 0.03f);
  // The light alone hardly knows the step three pixels either side of it.
  const float lightAbove = model::LightAt(map, 300.5f, 157.5f).G;
  const float lightBelow = model::LightAt(map, 300.5f, 162.5f).G;
  EXPECT_GT(lightBelow / lightAbove, 0.85f);
  // A single pixel far lighter than its cell brightens a decal only so far.
  const float spot = model::PrintedLightAt(map, 500.5f, 250.5f).G;
  const float beside = model::PrintedLightAt(map, 501.5f, 250.5f).G;
  EXPECT_NEAR(spot / beside, LightMap::BrightestDetail, 0.01f);
}

TEST(LightMap, DecalsOnBlackPaintDoNotPrintTheCamerasNoise) {
  // Black paint of lightness 8 to 14 pixel by pixel, beside a grey ground.
  const Photo photo(640, 320, [](int32_t x, int32_t y) {
    return Grey(static_cast<uint8_t>(x < 320 ? 8 + (x * 7 + y * 13) % 7 : 150));
  });
  const LightMap map = photo.Map();
  float darkest = 10, lightest = 0;
  for (float x = 100.5f; x < 120; x += 1)
    for (float y = 100.5f; y < 110; y += 1) {
      const float light = model::PrintedLightAt(map, x, y).G;
      darkest = std::min(darkest, light);
      lightest = std::max(lightest, light);
    }
  // A plain ratio would spread them 14 / 8 = 1.75 apart.
  EXPECT_LT(lightest / darkest, 1.3f);
}

TEST(LightMap, PartsTakeTheLightOfTheBrighterSurfacesAndDecalsThePaintsShading) {
  // A sunlit wheel: stripes of bright metal and black rubber, two pixels each, on an even
  // grey ground. Dark by its colour, not by shade.
  const Photo photo(640, 320, [](int32_t x, int32_t y) {
    const bool wheel = x >= 100 && x < 300 && y >= 60 && y < 260;
    return Grey(!wheel ? 200 : (x / 2) % 2 == 0 ? 220 : 20);
  });
  const LightMap map = photo.Map();
  const float ground = model::LightAt(map, 500, 160).G;
  const float wheel = model::LightAt(map, 200, 160).G;
  EXPECT_NEAR(ground, 200.0f / 220.0f, 0.01f);
  EXPECT_NEAR(wheel, 1.0f, 0.01f);
  // A decal takes the mean, 120 against the ground's 200, then each stripe's own.
  const float metal = model::PrintedLightAt(map, 200.5f, 160.5f).G;
  const float rubber = model::PrintedLightAt(map, 202.5f, 160.5f).G;
  EXPECT_NEAR(metal, 120.0f / 200.0f * (220.0f + LightMap::DetailFloor) / (120.0f + LightMap::DetailFloor), 0.02f);
  EXPECT_NEAR(rubber, 120.0f / 200.0f * LightMap::DarkestDetail, 0.02f);
}

TEST(LightMap, ReadsColoursNotAlpha) {
  const auto colour = [](int32_t x, int32_t y) {
    return Rgb{static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(x ^ y)};
  };
  const LightMap opaque = Photo(300, 200, colour, 255).Map();
  const LightMap clear = Photo(300, 200, colour, 0).Map();
  EXPECT_EQ(opaque.Lightness, clear.Lightness);
  ASSERT_EQ(opaque.Cells.size(), clear.Cells.size());
  for (size_t k = 0; k < opaque.Cells.size(); ++k) EXPECT_EQ(opaque.Cells[k], clear.Cells[k]) << k;
}

TEST(LightMap, CoversEveryDocumentSizeWithWholeCells) {
  struct Case {
    int32_t w, h, cellSize, across, down;
  };
  const Case cases[] = {
      {1, 1, 1, 1, 1},         {3, 5, 1, 3, 5},         {64, 64, 1, 64, 64},   {65, 10, 2, 33, 5},
      {1024, 680, 16, 64, 43}, {1500, 938, 24, 63, 40}, {2048, 1, 32, 64, 1}, {1, 2048, 32, 1, 64},
  };
  for (const Case& c : cases) {
    const Photo photo(c.w, c.h, [](int32_t x, int32_t y) { return Grey(static_cast<uint8_t>(40 + (x + y) % 150)); });
    const LightMap map = photo.Map();
    EXPECT_EQ(map.CellSize, c.cellSize) << c.w << "x" << c.h;
    EXPECT_EQ(map.CellsAcross, c.across) << c.w << "x" << c.h;
    EXPECT_EQ(map.CellsDown, c.down) << c.w << "x" << c.h;
    EXPECT_EQ(map.Lightness.size(), static_cast<size_t>(c.w) * c.h);
    for (const auto& [x, y] : {std::pair{0.0f, 0.0f}, {c.w - 0.5f, c.h - 0.5f}, {-10.0f, c.h + 10.0f}}) {
      const LightFactor f = model::PrintedLightAt(map, x, y);
      EXPECT_TRUE(std::isfinite(f.R) && std::isfinite(f.G) && std::isfinite(f.B)) << c.w << "x" << c.h;
      EXPECT_GE(f.G, LightMap::DarkestLight * LightMap::DarkestDetail * 0.8f);
    }
  }
}

TEST(LightMap, NoPhotoNoLight) {
  NoTileTextures tiles;
  LayerUnit unit{{}, nullptr, nullptr, &tiles};
  TBuffor_Rysowania layer{unit};
  EXPECT_TRUE(model::BuildLightMap(layer, 100, 100).Empty());
  const Photo photo(40, 30, [](int32_t, int32_t) { return Grey(90); });
  EXPECT_TRUE(model::BuildLightMap(photo.layer, 0, 30).Empty());
  const LightFactor f = model::LightAt(LightMap{}, 5, 5);
  EXPECT_EQ(f.R, 1.0f);
  EXPECT_EQ(f.G, 1.0f);
  EXPECT_EQ(f.B, 1.0f);
}

}  // namespace
