// The finishes' look on small made-up cars: a black one (a dark body, a band of
// reflections, a few specular glints) painted red, and a silver one painted dark blue.
// What a finish must do is measured as on a photo: the spread and order of lightness,
// the hue and chroma carried over, each finish's sheen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "FinishLook.h"

namespace {

using namespace colour;

// Photo lightness of a car as its histogram runs: 35 % of it the body's own paint from
// `low` to `body`, 50 % shading, reflections and glass from there to `mid`, 14 % bright
// reflections and trim up to `high`, 1 % glints just below white.
std::vector<float> CarLightness(float low, float body, float mid, float high) {
  std::vector<float> L;
  const auto ramp = [&L](int count, float from, float to) {
    for (int i = 0; i < count; ++i) L.push_back(from + (to - from) * i / count);
  };
  ramp(350, low, body);
  ramp(500, body, mid);
  ramp(140, mid, high);
  ramp(10, 0.96f, 0.995f);
  return L;
}

AreaLightness AreaOf(const std::vector<float>& L) {
  std::vector<uint64_t> histogram(LightnessBins, 0);
  double sum = 0, sum2 = 0;
  for (float v : L) {
    histogram[LightnessBin(v)] += 255;
    sum += 255.0 * v;
    sum2 += 255.0 * v * v;
  }
  return LightnessOf(histogram, 255.0 * L.size(), sum, sum2);
}

struct Painted {
  std::vector<float> L, hueOffset, chroma;
};
Painted Paint(PaintFinish finish, const std::vector<float>& photo, const ChosenColour& colour) {
  const AreaLightness area = AreaOf(photo);
  Painted out;
  const float hue = std::atan2(colour.SinHue, colour.CosHue);
  for (size_t i = 0; i < photo.size(); ++i) {
    const Rgb8 c = FinishedPixel(finish, photo[i], photo[i], area, colour, static_cast<int32_t>(i % 37),
                                 static_cast<int32_t>(i / 37));
    const Lab lab = OkLabOfBytes(c.r, c.g, c.b);
    out.L.push_back(lab.L);
    out.chroma.push_back(std::hypot(lab.a, lab.b));
    float d = std::atan2(lab.b, lab.a) - hue;
    while (d > std::numbers::pi_v<float>) d -= 2 * std::numbers::pi_v<float>;
    while (d < -std::numbers::pi_v<float>) d += 2 * std::numbers::pi_v<float>;
    out.hueOffset.push_back(d * 180 / std::numbers::pi_v<float>);
  }
  return out;
}

double Deviation(const std::vector<float>& v) {
  double m = 0, d = 0;
  for (float x : v) m += x;
  m /= v.size();
  for (float x : v) d += (x - m) * (x - m);
  return std::sqrt(d / v.size());
}
double Correlation(const std::vector<float>& a, const std::vector<float>& b) {
  double ma = 0, mb = 0;
  for (size_t i = 0; i < a.size(); ++i) ma += a[i], mb += b[i];
  ma /= a.size(), mb /= b.size();
  double c = 0, va = 0, vb = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    c += (a[i] - ma) * (b[i] - mb);
    va += (a[i] - ma) * (a[i] - ma);
    vb += (b[i] - mb) * (b[i] - mb);
  }
  return c / std::sqrt(va * vb);
}
float Median(std::vector<float> v) {
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

// Shaped after the black and the silver sedan of the sample photos.
const std::vector<float> BlackCar = CarLightness(0.09f, 0.17f, 0.55f, 0.95f);
const std::vector<float> SilverCar = CarLightness(0.1f, 0.45f, 0.7f, 0.92f);

TEST(FinishLook, GlossRedOverABlackCarKeepsItsLightAndTakesTheColour) {
  const ChosenColour red(255, 0, 0);
  const Painted gloss = Paint(PaintFinish::Gloss, BlackCar, red);
  EXPECT_GE(Deviation(gloss.L) / Deviation(BlackCar), 1.0);
  EXPECT_GE(Correlation(BlackCar, gloss.L), 0.95);
  EXPECT_LE(std::abs(Median(gloss.hueOffset)), 10.0f);
  EXPECT_GE(Median(gloss.chroma), red.Chroma / 2);
}

TEST(FinishLook, EveryFinishKeepsTheHueAndTheOrderOfLightness) {
  struct Case {
    const std::vector<float>* photo;
    ChosenColour colour;
  };
  const Case cases[] = {{&BlackCar, ChosenColour(255, 0, 0)},
                        {&SilverCar, ChosenColour(20, 40, 120)},
                        {&SilverCar, ChosenColour(230, 190, 40)},
                        {&BlackCar, ChosenColour(255, 255, 255)}};
  for (size_t k = 0; k < std::size(cases); ++k)
    for (PaintFinish finish : {PaintFinish::Gloss, PaintFinish::Satin, PaintFinish::Matte, PaintFinish::Metallic}) {
      const Case& c = cases[k];
      SCOPED_TRACE(std::string(FinishName(finish)) + " case " + std::to_string(k));
      const Painted p = Paint(finish, *c.photo, c.colour);
      if (c.colour.Chroma > 0.02f) {
        // Each pixel that has any colour has the chosen hue (a clamp may turn it a little).
        for (size_t i = 0; i < p.L.size(); ++i) {
          if (p.chroma[i] > 0.02f) {
            ASSERT_LE(std::abs(p.hueOffset[i]), 6.0f) << i;
          }
        }
      } else {
        EXPECT_LE(*std::max_element(p.chroma.begin(), p.chroma.end()), 0.005f);
      }
      // Without flakes lighter photo pixels are never painted darker.
      if (finish != PaintFinish::Metallic) {
        for (size_t i = 1; i < p.L.size(); ++i) {
          if ((*c.photo)[i] >= (*c.photo)[i - 1]) {
            ASSERT_GE(p.L[i], p.L[i - 1] - 2e-3f) << i;
          }
        }
      }
      EXPECT_GE(Correlation(*c.photo, p.L), 0.85);
    }
}

TEST(FinishLook, TheBodyTakesTheColoursLightnessDarkPaintWhereTheLightFalls) {
  // A dark colour shows its own lightness a little above the area's median, on the lit
  // side; a light colour at the median, lowered only as far as its reflections need room.
  const ChosenColour blue(20, 40, 120), yellow(230, 190, 40);
  const AreaLightness silver = AreaOf(SilverCar);
  const auto lightnessAt = [](const AreaLightness& area, const ChosenColour& colour, float photoL) {
    const Rgb8 c = FinishedPixel(PaintFinish::Gloss, photoL, photoL, area, colour, 0, 0);
    return OkLabOfBytes(c.r, c.g, c.b).L;
  };
  EXPECT_NEAR(lightnessAt(silver, blue, silver.At(63)), blue.Colour.L, 0.01f);
  EXPECT_LT(lightnessAt(silver, blue, silver.Median), blue.Colour.L);
  EXPECT_LE(lightnessAt(silver, yellow, silver.Median), yellow.Colour.L + 1e-3f);
  EXPECT_GE(lightnessAt(silver, yellow, silver.Median), yellow.Colour.L - 0.21f);

}

TEST(FinishLook, EachFinishHasItsSheen) {
  const ChosenColour blue(20, 40, 120);
  const AreaLightness area = AreaOf(SilverCar);
  const auto L = [&](PaintFinish finish, float photoL, int x = 0, int y = 0) {
    const Rgb8 c = FinishedPixel(finish, photoL, photoL, area, blue, x, y);
    return OkLabOfBytes(c.r, c.g, c.b).L;
  };
  // GLOSS: the brightest 1 % stays at least as bright as it was, under a dark paint too.
  for (float photoL = area.Specular; photoL < 0.99f; photoL += 0.005f)
    EXPECT_GE(L(PaintFinish::Gloss, photoL), photoL - 0.01f) << photoL;
  // MATTE squeezes the highlights: less between the highlights' start and white.
  const float top = 0.97f, start = area.Highlight;
  EXPECT_LT(L(PaintFinish::Matte, top) - L(PaintFinish::Matte, start),
            0.7f * (L(PaintFinish::Gloss, top) - L(PaintFinish::Gloss, start)));
  // SATIN lies between.
  EXPECT_LT(L(PaintFinish::Satin, top), L(PaintFinish::Gloss, top));
  EXPECT_GT(L(PaintFinish::Satin, top), L(PaintFinish::Matte, top));
  // MATTE and SATIN take reflections from the softened lightness, GLOSS does not.
  const auto soft = [&](PaintFinish finish, float sharp, float softened) {
    const Rgb8 c = FinishedPixel(finish, sharp, softened, area, blue, 0, 0);
    return OkLabOfBytes(c.r, c.g, c.b).L;
  };
  EXPECT_EQ(soft(PaintFinish::Gloss, 0.8f, 0.6f), soft(PaintFinish::Gloss, 0.8f, 0.8f));
  EXPECT_LT(soft(PaintFinish::Matte, 0.8f, 0.6f), soft(PaintFinish::Matte, 0.8f, 0.8f) - 0.03f);
  // METALLIC: flakes fixed to the document pixel, a sparkle from one pixel to the next,
  // brighter and denser where the light falls.
  EXPECT_EQ(L(PaintFinish::Metallic, 0.7f, 10, 20), L(PaintFinish::Metallic, 0.7f, 10, 20));
  double lit = 0, shaded = 0, mean = 0;
  int differ = 0;
  for (int x = 0; x < 400; ++x) {
    const float here = L(PaintFinish::Metallic, 0.85f, x, 7);
    differ += here != L(PaintFinish::Metallic, 0.85f, x + 1, 7);
    lit += std::abs(here - L(PaintFinish::Gloss, 0.85f));
    shaded += std::abs(L(PaintFinish::Metallic, 0.4f, x, 7) - L(PaintFinish::Metallic, 0.4f, x + 1000, 7));
    mean += here;
  }
  EXPECT_GT(differ, 350);
  EXPECT_GT(lit / 400, 0.01);
  EXPECT_LT(shaded / 400, 2 * lit / 400);
  EXPECT_NEAR(mean / 400, L(PaintFinish::Metallic, 0.85f, 0, 0), 0.05);
}

// Black paint is what most users pick first. A black car in a photo is not sRGB black:
// its shading, reflections and body lines all show in deep greys, so a silver or a black
// car painted black in a finish keeps most of its spread of lightness, and only the
// deepest shadows go to black.
TEST(FinishLook, BlackPaintKeepsTheReflectionsOfABlackCar) {
  const ChosenColour black(0, 0, 0);
  for (const std::vector<float>* car : {&SilverCar, &BlackCar})
    for (const PaintFinish finish : {PaintFinish::Gloss, PaintFinish::Metallic, PaintFinish::Satin, PaintFinish::Matte}) {
      const Painted painted = Paint(finish, *car, black);
      const auto crushed = std::count_if(painted.L.begin(), painted.L.end(), [](float L) { return L < 0.05f; });
      EXPECT_LT(crushed, static_cast<long>(car->size() / 10)) << static_cast<int>(finish);
      EXPECT_GE(Deviation(painted.L), 0.4 * Deviation(*car)) << static_cast<int>(finish);
      EXPECT_LE(Median(painted.L), 0.35f) << static_cast<int>(finish) << ": still a black car";
    }
}

TEST(FinishLook, ClassicIsTheChosenColourAndAnEmptyAreaHasPlainStatistics) {
  const ChosenColour red(200, 30, 40);
  EXPECT_EQ(FinishedPixel(PaintFinish::Classic, 0.3f, 0.3f, AreaLightness{}, red, 0, 0), (Rgb8{200, 30, 40}));
  const std::vector<uint64_t> none(LightnessBins, 0);
  const AreaLightness empty = LightnessOf(none, 0, 0, 0);
  EXPECT_FLOAT_EQ(empty.Median, AreaLightness{}.Median);
  // One lightness only: every percentile is that lightness, the spread nothing.
  std::vector<uint64_t> one(LightnessBins, 0);
  one[LightnessBin(0.4f)] = 10;
  const AreaLightness flat = LightnessOf(one, 10, 4.0, 1.6);
  EXPECT_NEAR(flat.Median, 0.4f, 1.0f / LightnessBins);
  EXPECT_NEAR(flat.Top, 0.4f, 1.0f / LightnessBins);
  EXPECT_NEAR(flat.Deviation, 0.0f, 1e-6f);
}

}  // namespace
