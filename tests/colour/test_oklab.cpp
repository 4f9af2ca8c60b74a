// The colour arithmetic the finishes and the film grades stand on: sRGB bytes to linear
// light and back, OKLab against its published values, and the edge of the sRGB gamut.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "OkLab.h"
#include "SoftLightness.h"

namespace {

using namespace colour;

TEST(SrgbBytes, EveryByteComesBackFromItsLinearLight) {
  for (int v = 0; v < 256; ++v) EXPECT_EQ(ByteOfLinear(LinearOfByte(static_cast<uint8_t>(v))), v) << v;
  EXPECT_EQ(ByteOfLinear(-0.5f), 0);
  EXPECT_EQ(ByteOfLinear(7.0f), 255);
  EXPECT_NEAR(LinearOfByte(128), 0.21586f, 1e-5f);
}

TEST(OkLab, MatchesThePublishedValuesAndComesBackToTheSameBytes) {
  struct Case {
    uint8_t r, g, b;
    float L, a, bb;
  };
  // Björn Ottosson's reference values for the sRGB primaries and white.
  const Case cases[] = {{255, 255, 255, 1.0f, 0.0f, 0.0f},
                        {255, 0, 0, 0.62796f, 0.22486f, 0.12585f},
                        {0, 255, 0, 0.86644f, -0.23389f, 0.17950f},
                        {0, 0, 255, 0.45201f, -0.03246f, -0.31153f},
                        {0, 0, 0, 0.0f, 0.0f, 0.0f}};
  for (const Case& c : cases) {
    const Lab lab = OkLabOfBytes(c.r, c.g, c.b);
    EXPECT_NEAR(lab.L, c.L, 2e-4f);
    EXPECT_NEAR(lab.a, c.a, 2e-4f);
    EXPECT_NEAR(lab.b, c.bb, 2e-4f);
  }
  for (int r = 0; r < 256; r += 17)
    for (int g = 0; g < 256; g += 17)
      for (int b = 0; b < 256; b += 17) {
        const Linear back = LinearOf(OkLabOfBytes(r, g, b));
        ASSERT_EQ(ByteOfLinear(back.r), r);
        ASSERT_EQ(ByteOfLinear(back.g), g);
        ASSERT_EQ(ByteOfLinear(back.b), b);
      }
}

TEST(Gamut, TheLargestChromaIsTheEdgeOfSrgb) {
  const auto inside = [](float L, float C, float h) {
    const Linear c = LinearOf({L, C * std::cos(h), C * std::sin(h)});
    constexpr float e = 1e-4f;
    return c.r >= -e && c.g >= -e && c.b >= -e && c.r <= 1 + e && c.g <= 1 + e && c.b <= 1 + e;
  };
  for (float h = 0; h < 2 * std::numbers::pi_v<float>; h += 0.4f)
    for (float L : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
      const float C = MaxChroma(L, std::cos(h), std::sin(h));
      EXPECT_TRUE(inside(L, C, h)) << L << " " << h;
      EXPECT_FALSE(inside(L, C + 0.005f, h)) << L << " " << h;
      // The sampled table stays within a hair of the edge.
      EXPECT_NEAR(HueGamut(std::cos(h), std::sin(h)).MaxChroma(L), C, 0.004f) << L << " " << h;
    }
  // sRGB red is on the edge at its own lightness.
  const Lab red = OkLabOfBytes(255, 0, 0);
  const float chroma = std::hypot(red.a, red.b);
  EXPECT_NEAR(MaxChroma(red.L, red.a / chroma, red.b / chroma), chroma, 1e-3f);
  EXPECT_EQ(MaxChroma(0.0f, 1, 0), 0.0f);
  EXPECT_EQ(MaxChroma(1.0f, 1, 0), 0.0f);
}

TEST(SoftLightness, AveragesOnlyTheAreaAndLeavesWhatIsOutsideItAlone) {
  // A 40 x 20 picture: the left half is the area at lightness 0.2 with one bright
  // column, the right half outside it at 0.9.
  constexpr int W = 40, H = 20;
  std::vector<uint16_t> lightness(W * H);
  std::vector<uint8_t> weight(W * H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const bool area = x < W / 2;
      lightness[y * W + x] = LightnessCode(area ? (x == 10 ? 0.8f : 0.2f) : 0.9f);
      weight[y * W + x] = area ? 255 : 0;
    }
  const std::vector<uint16_t> soft = SoftenLightness(lightness, weight, W, H, 2);
  ASSERT_EQ(soft.size(), lightness.size());
  for (int y = 0; y < H; ++y) {
    // Beside the area's edge nothing of the bright outside comes in.
    EXPECT_NEAR(LightnessOfCode(soft[y * W + W / 2 - 1]), 0.2f, 1e-3f);
    // The bright column is spread: lower on it, higher beside it, its sum kept.
    EXPECT_LT(LightnessOfCode(soft[y * W + 10]), 0.5f);
    EXPECT_GT(LightnessOfCode(soft[y * W + 12]), 0.22f);
    double row = 0;
    for (int x = 0; x < W / 2; ++x) row += LightnessOfCode(soft[y * W + x]);
    EXPECT_NEAR(row, 19 * 0.2 + 0.8, 0.01);
    // Outside the area, within reach of it or not, the pixel keeps its own value.
    for (int x = W / 2; x < W; ++x) EXPECT_EQ(soft[y * W + x], lightness[y * W + x]);
  }
}

}  // namespace
