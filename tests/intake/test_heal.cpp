// The heal brush: which pixels a heal rewrites, where it samples, that the fast fill
// matches the direct evaluation bit for bit, and the ten-deep undo.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>

#include "HealBrush.h"

namespace {

// A noise picture: a rewritten pixel never keeps all three of its bytes by chance.
// Rows carry a few bytes of padding so that the stride is honoured.
struct NoisePicture {
  // The view points into this object's own bytes. A plain copy would keep pointing at the source's
  // buffer, which is why tests duplicate pictures through Copy; a move carries the buffer along
  // and leaves the view valid. Equal size and seed give equal pictures.
  NoisePicture(int32_t w, int32_t h, uint32_t seed = 7) : bytes(static_cast<size_t>(w * 3 + 5) * h) {
    std::mt19937 random(seed);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
    view = {bytes.data(), w, h, w * 3 + 5};
  }
  // Both pictures must have the same size, as only this one's bounds are used. Row padding is not
  // compared.
  std::set<std::pair<int32_t, int32_t>> ChangedAgainst(const NoisePicture& before) const {
    std::set<std::pair<int32_t, int32_t>> changed;
    for (int32_t y = 0; y < view.Height; ++y)
      for (int32_t x = 0; x < view.Width; ++x)
        if (!std::equal(view.Pixel(x, y), view.Pixel(x, y) + 3, before.view.Pixel(x, y)))
          changed.insert({x, y});
    return changed;
  }
  bool SamePixels(const NoisePicture& other) const { return ChangedAgainst(other).empty(); }

  std::vector<uint8_t> bytes;
  RgbView view;
};

NoisePicture Copy(const NoisePicture& p) {
  NoisePicture c(p.view.Width, p.view.Height);
  c.bytes = p.bytes;
  // The view is aimed at the copy's buffer only after the bytes are assigned, because an
  // assignment may replace the buffer.
  c.view.Bits = c.bytes.data();
  return c;
}

TEST(HealBrush, CircleOfRadius50RewritesExactlyTheOpenDisc) {
  NoisePicture picture(300, 240);
  const NoisePicture before = Copy(picture);
  HealUndo undo;
  Heal(picture.view, {150, 120, 50, HealShape::Circle}, undo);

  const auto changed = picture.ChangedAgainst(before);
  // The count and the distance check work together: no changed pixel lies outside the disc, and
  // 7825 is the number of whole-pixel points strictly inside radius 50. Points on the rim, such as
  // 30 across and 40 down from the centre, keep their bytes.
  EXPECT_EQ(changed.size(), 7825u);
  for (auto [x, y] : changed)
    EXPECT_LT((x - 150) * (x - 150) + (y - 120) * (y - 120), 50 * 50) << x << "," << y;
}

// Sample k of a side lies at k * 2r / 21, rounded: for r = 50, k = 1 gives 4.76, so 5, and k = 19
// gives 90.48, so 90. The sides come in the order top, bottom, left, right. The top left corner is
// therefore sampled twice and the bottom right one not at all.
TEST(HealBrush, SquareSamplesSitAtTwentyOneParts) {
  const std::vector<int32_t> offsets{0,  5,  10, 14, 19, 24, 29, 33, 38, 43,
                                     48, 52, 57, 62, 67, 71, 76, 81, 86, 90};
  const int32_t cx = 400, cy = 300, r = 50;
  const std::vector<HealSample> s = HealSamplePositions({cx, cy, r, HealShape::Square});
  ASSERT_EQ(s.size(), 80u);
  for (int32_t k = 0; k < 20; ++k) {
    const int32_t t = offsets[k];
    EXPECT_EQ(std::make_pair(s[k].X, s[k].Y), std::make_pair(cx - r + t, cy - r)) << "top " << k;
    EXPECT_EQ(std::make_pair(s[20 + k].X, s[20 + k].Y), std::make_pair(cx - r + t, cy + r)) << "bottom " << k;
    EXPECT_EQ(std::make_pair(s[40 + k].X, s[40 + k].Y), std::make_pair(cx - r, cy - r + t)) << "left " << k;
    EXPECT_EQ(std::make_pair(s[60 + k].X, s[60 + k].Y), std::make_pair(cx + r, cy - r + t)) << "right " << k;
  }
}

// The 180 samples stand 2 degrees apart, so 45 of them make a quarter turn. Y grows downwards,
// which puts the first sample, at 100 + 40, below the centre.
TEST(HealBrush, CircleSamplesStartBelowAndTurnRightThenUp) {
  const std::vector<HealSample> s = HealSamplePositions({100, 100, 40, HealShape::Circle});
  ASSERT_EQ(s.size(), 180u);
  EXPECT_EQ(std::make_pair(s[0].X, s[0].Y), std::make_pair(100, 140));
  EXPECT_EQ(std::make_pair(s[45].X, s[45].Y), std::make_pair(140, 100));
  EXPECT_EQ(std::make_pair(s[90].X, s[90].Y), std::make_pair(100, 60));
  EXPECT_EQ(std::make_pair(s[135].X, s[135].Y), std::make_pair(60, 100));
}

TEST(HealBrush, SamplesOutsideThePictureReadItsEdgePixels) {
  NoisePicture picture(64, 48);
  // The circle reaches from x = -28 to 32 and from y = 16 to 76 on a 64 x 48 picture, so it passes
  // both the left and the bottom edge and its coordinates have to be held inside.
  const std::vector<HealSample> s = ReadHealSamples(picture.view, {2, 46, 30, HealShape::Circle});
  for (const HealSample& sample : s) {
    ASSERT_TRUE(sample.X >= 0 && sample.X < 64 && sample.Y >= 0 && sample.Y < 48);
    const uint8_t* p = picture.view.Pixel(sample.X, sample.Y);
    // Bytes are divided by 256, not 255, so a sample stays below 1. The quotient is exact in
    // single precision, which allows an exact comparison.
    EXPECT_EQ(sample.Red, p[0] / 256.0f);
    EXPECT_EQ(sample.Blue, p[2] / 256.0f);
  }
}

TEST(HealBrush, SquareAtTheCornerLeavesRowAndColumnZero) {
  NoisePicture picture(200, 150);
  const NoisePicture before = Copy(picture);
  HealUndo undo;
  Heal(picture.view, {0, 0, 50, HealShape::Square}, undo);

  std::set<std::pair<int32_t, int32_t>> expected;
  // Exactly these 2500 pixels may change. Column 0 and row 0 stay although the square covers them,
  // while column 50 and row 50 are included.
  for (int32_t x = 1; x <= 50; ++x)
    for (int32_t y = 1; y <= 50; ++y) expected.insert({x, y});
  EXPECT_EQ(picture.ChangedAgainst(before), expected);
}

// Spots in the middle, on every edge, past the corners, with odd and even radii.
const HealSpot Spots[] = {
    {150, 120, 80, HealShape::Circle}, {150, 120, 80, HealShape::Square},
    {0, 0, 50, HealShape::Square},     {0, 0, 33, HealShape::Circle},
    {299, 239, 10, HealShape::Circle}, {299, 239, 47, HealShape::Square},
    {5, 200, 61, HealShape::Circle},   {280, 3, 25, HealShape::Square},
    {-30, 120, 40, HealShape::Circle}, {150, 400, 80, HealShape::Square},
};

TEST(HealBrush, FastFillEqualsTheDirectEvaluationBitForBit) {
  for (HealKernel kernel : {HealKernel::Fastest, HealKernel::Avx2, HealKernel::Portable})
    for (const HealSpot& spot : Spots) {
      NoisePicture fast(300, 240, 11), direct(300, 240, 11);
      // The samples are read once, before either fill writes, so both fills work from the same
      // values on identical pictures. Floating-point sums depend on their order, so a change to
      // the arithmetic of one fill has to be matched in the other.
      const std::vector<HealSample> samples = ReadHealSamples(fast.view, spot);
      HealFill(fast.view, spot, samples, kernel);
      HealFillDirect(direct.view, spot, samples);
      EXPECT_TRUE(fast.SamePixels(direct))
          << spot.Cx << "," << spot.Cy << " R " << spot.Radius << " kernel " << static_cast<int>(kernel);
    }
}

// Built as for arm64 (and other processors without the x86 kernels) every request runs the
// portable kernel, so the test above checks that kernel's pixels against the direct ones.
TEST(HealBrush, KernelsFallBackToThoseTheBuildAndProcessorHave) {
#ifdef RESTYLER_PORTABLE_HEAL
  // Asking for a kernel the build lacks is no error; the request resolves to the portable one.
  for (HealKernel kernel : {HealKernel::Fastest, HealKernel::Avx2, HealKernel::Portable})
    EXPECT_EQ(HealKernelUsed(kernel), HealKernel::Portable) << static_cast<int>(kernel);
#else
  // A request for the portable kernel has to be honoured on processors with wider ones too, or the
  // comparison above would not exercise it there.
  EXPECT_EQ(HealKernelUsed(HealKernel::Portable), HealKernel::Portable);
  EXPECT_NE(HealKernelUsed(HealKernel::Avx2), HealKernel::Fastest) << "Avx2 never goes wider";
#endif
}

TEST(HealBrush, SmoothPictureHealsToItsOwnColours) {
  // A flat picture has nothing to blend: every rewritten pixel keeps its colour, up to
  // the truncation of the mean.
  NoisePicture picture(120, 120);
  // The noise is overwritten with one colour, so samples and surroundings agree everywhere.
  for (int32_t y = 0; y < 120; ++y)
    for (int32_t x = 0; x < 120; ++x) {
      uint8_t* p = picture.view.Pixel(x, y);
      p[0] = 200, p[1] = 100, p[2] = 50;
    }
  HealUndo undo;
  Heal(picture.view, {60, 60, 30, HealShape::Circle}, undo);
  // Rows 31 to 89 are the ones on column 60 that lie strictly within 30 of the centre row.
  for (int32_t y = 31; y < 90; ++y) {
    const uint8_t* p = picture.view.Pixel(60, y);
    EXPECT_NEAR(p[0], 200, 1);
    EXPECT_NEAR(p[1], 100, 1);
    EXPECT_NEAR(p[2], 50, 1);
  }
}

TEST(HealBrush, UndoGivesBackThePictureExactly) {
  for (const HealSpot& spot : Spots) {
    NoisePicture picture(300, 240);
    const NoisePicture before = Copy(picture);
    HealUndo undo;
    Heal(picture.view, spot, undo);
    // A heal that misses the picture still has to leave an entry to pop: the last spot starts at
    // row 400 - 80 = 320, below a picture of 240 rows.
    ASSERT_TRUE(undo.Pop(picture.view));
    EXPECT_TRUE(picture.SamePixels(before)) << spot.Cx << "," << spot.Cy << " R " << spot.Radius;
  }
}

TEST(HealBrush, TenHealsCanBeUndoneMostRecentFirstAndTheEleventhUndoDoesNothing) {
  NoisePicture picture(300, 240);
  std::vector<NoisePicture> history;
  HealUndo undo;
  for (int32_t i = 0; i < 11; ++i) {
    // history[i] is the picture just before heal i, and so what undoing heal i must bring back.
    history.push_back(Copy(picture));
    // Neighbouring spots overlap, so restoring the entries in the wrong order would leave wrong
    // pixels behind.
    Heal(picture.view, {20 + i * 25, 30 + i * 17, 15 + i * 5, i % 2 ? HealShape::Square : HealShape::Circle}, undo);
  }
  for (int32_t i = 10; i >= 1; --i) {
    ASSERT_TRUE(undo.Pop(picture.view)) << "undo of heal " << i;
    EXPECT_TRUE(picture.SamePixels(history[i])) << "after undoing heal " << i;
  }
  const NoisePicture afterTen = Copy(picture);
  // Eleven heals went in but only ten are kept, so heal 0 was pushed out. The picture stops at
  // history[1], and a further Pop returns false without touching it.
  EXPECT_FALSE(undo.Pop(picture.view));
  EXPECT_TRUE(picture.SamePixels(afterTen));
  EXPECT_FALSE(picture.SamePixels(history[0]));  // the first heal is out of reach

  undo.Clear();
  Heal(picture.view, {100, 100, 20, HealShape::Circle}, undo);
  // One heal after Clear takes up a single entry, and entry 1 still carries the empty mark.
  EXPECT_EQ(undo.Entry(1).Left, HealUndo::EmptyLeft);
}

TEST(HealBrush, HealsOnATinyPictureStayInside) {
  for (auto [w, h] : {std::pair{1, 1}, {2, 1}, {1, 5}, {3, 3}}) {
    // The spot covers each of these pictures completely, and on the 1 x 1 picture even its centre
    // (1, 1) lies outside.
    NoisePicture picture(w, h);
    const NoisePicture before = Copy(picture);
    HealUndo undo;
    for (HealShape shape : {HealShape::Circle, HealShape::Square}) Heal(picture.view, {1, 1, 80, shape}, undo);
    // Pop does its work in the condition; the loop ends when it returns false, with both heals
    // undone.
    while (undo.Pop(picture.view)) {
    }
    EXPECT_TRUE(picture.SamePixels(before)) << w << "x" << h;
  }
}

}  // namespace
