// Film by grade: the luminance that passes, in linear light, is the grade for every tint
// colour; and the designed tint's own transmission, which the hint shows.
#include <gtest/gtest.h>

#include "FilmGrade.h"
#include "OkLab.h"

namespace {

using namespace colour;

struct Tint {
  uint8_t r, g, b;
};
const Tint Tints[] = {{0, 0, 0}, {128, 128, 128}, {20, 40, 120}, {0, 0, 255}, {255, 200, 0}, {255, 255, 255}};

TEST(FilmGrade, EveryTintPassesTheGradeOfLuminance) {
  for (float grade : FilmGrades)
    for (const Tint& tint : Tints) {
      const Transmission t = FilmTransmission(grade, tint.r, tint.g, tint.b);
      EXPECT_NEAR(Luminance({t.r, t.g, t.b}), grade, 1e-4f) << grade << " " << int(tint.b);
      for (float c : {t.r, t.g, t.b}) {
        EXPECT_GE(c, 0.0f);
        EXPECT_LE(c, 1.0f);
      }
    }
  // A coloured film passes more of its own colour; black and grey are neutral.
  const Transmission blue = FilmTransmission(0.2f, 20, 40, 120);
  EXPECT_GT(blue.b, blue.g);
  EXPECT_GT(blue.g, blue.r);
  const Transmission black = FilmTransmission(0.35f, 0, 0, 0);
  EXPECT_FLOAT_EQ(black.r, 0.35f);
  EXPECT_FLOAT_EQ(black.b, 0.35f);
}

TEST(FilmGrade, TheDesignedTintGivesAGradeThatFallsWithItsOpacity) {
  EXPECT_NEAR(DesignedTintTransmission(0.0f, 0, 0, 0), 1.0f, 1e-5f);
  EXPECT_NEAR(DesignedTintTransmission(1.0f, 0, 0, 0), 0.0f, 1e-5f);
  // The designed start: black at 0.7 lets through about a tenth.
  EXPECT_NEAR(DesignedTintTransmission(0.7f, 0, 0, 0), 0.0915f, 0.002f);
  float last = 2.0f;
  for (float opacity = 0.0f; opacity <= 1.0f; opacity += 0.1f) {
    const float t = DesignedTintTransmission(opacity, 20, 40, 120);
    EXPECT_LT(t, last);
    last = t;
  }
}

}  // namespace
