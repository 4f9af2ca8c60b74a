// The soft round brush: its cells, its circles and the sliders that rebuild it.
#include <gtest/gtest.h>

#include <cstdint>

#include "Brush.h"

namespace {

TEST(BuildBrush, SizeZeroIsOnePixel) {
  TBrush brush;
  std::fill(brush.BrushCells.begin(), brush.BrushCells.end(), uint8_t{9});  // rebuilding clears
  brush::BuildBrush(brush, 0, 0);
  for (int32_t y = 0; y < brush.Height; ++y)
    for (int32_t x = 0; x < brush.Width; ++x)
      ASSERT_EQ(brush.Cell(x, y), x == 64 && y == 64 ? 255 : 0) << x << "," << y;
}

TEST(BuildBrush, StartUpBrushFallsFromTheCentre) {
  TBrush brush;
  brush::BuildBrush(brush, brush::StartSize, brush::SoftWidth(brush::StartSize, 1.0f));
  // The radius-1 circle (Round(99 / 100 x 255) = 252) overwrites the radius-0 circle.
  EXPECT_EQ(brush.Cell(64, 64), 252);
  const int expected[] = {227, 201, 176, 150, 125, 99, 74, 48, 23, 0};
  for (int k = 0; k < 10; ++k) {
    const int32_t step = 5 * (k + 1);
    EXPECT_EQ(brush.Cell(64 + step, 64), expected[k]) << "right " << step;
    EXPECT_EQ(brush.Cell(64, 64 + step), expected[k]) << "down " << step;
  }
  EXPECT_EQ(brush.Cell(64 + 51, 64), 0);
}

// Circles are drawn in eight octants around half cell 128, which halving puts on cell 64:
// every brush is symmetric under swapping x and y. Halving truncates, so a disc reaches
// half a cell further up and left than down and right; a hard disc has no holes.
TEST(BuildBrush, BrushesAreRoundAndSymmetricAndHardDiscsHaveNoRim) {
  struct Case {
    int32_t size, soft;
  };
  const Case cases[] = {{1, 0}, {3, 1}, {10, 0}, {17, 9}, {50, 50}, {64, 0}, {64, 64}};
  for (const Case& c : cases) {
    TBrush brush;
    brush::BuildBrush(brush, c.size, c.soft);
    for (int32_t y = 0; y < brush.Height; ++y)
      for (int32_t x = 0; x < brush.Width; ++x) {
        ASSERT_EQ(brush.Cell(x, y), brush.Cell(y, x)) << c.size << "/" << c.soft << " at " << x << "," << y;
        const int32_t dx = x - 64, dy = y - 64;
        if (dx * dx + dy * dy > (c.size + 1) * (c.size + 1)) {
          ASSERT_EQ(brush.Cell(x, y), 0) << x << "," << y;
        }
        if (c.soft == 0 && dx * dx + dy * dy < (c.size - 1) * (c.size - 1)) {
          ASSERT_EQ(brush.Cell(x, y), 255) << x << "," << y;
        }
      }
  }
}

TEST(BrushCircle, PlotsEightOctantsAndRadiusZeroOnlyTheCentre) {
  TBrush brush;
  brush::BrushCircle(brush, 128, 128, 0, 300);  // values above 255 are held at 255
  EXPECT_EQ(brush.Cell(64, 64), 255);
  brush::BrushCircle(brush, 20, 20, 10, 40);  // half cells: radius 5 cells around cell 10
  EXPECT_EQ(brush.Cell(10, 15), 40);
  EXPECT_EQ(brush.Cell(15, 10), 40);
  EXPECT_EQ(brush.Cell(5, 10), 40);
  EXPECT_EQ(brush.Cell(10, 5), 40);
  EXPECT_EQ(brush.Cell(10, 10), 0);
  brush::BrushCircle(brush, 0, 0, 10, 77);  // half off the brush: the rest is skipped
  EXPECT_EQ(brush.Cell(5, 0), 77);
  EXPECT_EQ(brush.Cell(0, 5), 77);
}

TEST(BrushSliders, TracksGiveSizesZeroToFiftyNineAndSoftnessUpToOne) {
  struct Case {
    int32_t y;
    int32_t knob;
    int32_t size;
    float softness;
  };
  const Case cases[] = {
      {-20, 0, 59, 7.0f / 86.0f},  // above the track: held at 7
      {7, 0, 59, 7.0f / 86.0f},
      {50, 43, 27, 50.0f / 86.0f},  // Round(37.2) = 37
      {93, 86, 0, 1.0f},            // Round(69.2) clamped to 64
      {140, 86, 0, 1.0f},
  };
  for (const Case& c : cases) {
    const auto size = brush::SizeSlider(c.y, 100);
    const auto soft = brush::SoftnessSlider(c.y, 100);
    EXPECT_EQ(size.KnobOffset, c.knob) << c.y;
    EXPECT_EQ(size.BrushSize, c.size) << c.y;
    EXPECT_EQ(soft.KnobOffset, c.knob) << c.y;
    EXPECT_FLOAT_EQ(soft.BrushSoftness, c.softness) << c.y;
  }
  EXPECT_EQ(brush::SoftWidth(27, 50.0f / 86.0f), 16);  // Round(15.7)
  EXPECT_EQ(brush::SoftWidth(5, 0.5f), 2);             // 2.5: ties go to the even neighbour
}

TEST(BrushSliders, KnobsPlacedForABrushReadBackThatBrush) {
  // Every size the track reaches, and the start-up brush of size 50 and softness 1.
  for (int32_t size = 0; size <= 59; ++size)
    EXPECT_EQ(brush::SizeSlider(brush::SizeSliderY(size, 100), 100).BrushSize, size) << size;
  EXPECT_EQ(brush::SizeSlider(brush::SizeSliderY(brush::StartSize, 100), 100).KnobOffset, 12);
  EXPECT_EQ(brush::SoftnessSlider(brush::SoftnessSliderY(1.0f, 100), 100).BrushSoftness, 1.0f);
  EXPECT_EQ(brush::SoftnessSliderY(1.0f, 100), 86);
  EXPECT_EQ(brush::SizeSliderY(64, 100), 7);  // beyond the track's reach: held at its top
}

}  // namespace
