// The heal that keeps the grain: where it copies from, how the copy meets its
// surroundings, what it changes and how it is taken back.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "HealArea.h"
#include "TextureHeal.h"
#include "TextureSource.h"

namespace {

// An RGB picture whose rows carry a few bytes of padding, so that the stride is honoured.
struct Picture {
  Picture(int32_t w, int32_t h) : bytes(static_cast<size_t>(w * 3 + 7) * h) { view = {bytes.data(), w, h, w * 3 + 7}; }
  Picture(const Picture& other) : bytes(other.bytes), view(other.view) { view.Bits = bytes.data(); }
  Picture& operator=(const Picture&) = delete;

  uint8_t* At(int32_t x, int32_t y) const { return view.Pixel(x, y); }
  bool operator==(const Picture& other) const { return bytes == other.bytes; }

  std::vector<uint8_t> bytes;
  RgbView view;
};

// Blurred noise: grain `size` pixels or so across, as on a road or a wall. Each channel is
// the grain at its own strength over its own base, plus an optional shade that varies
// across the picture.
Picture Grainy(int32_t w, int32_t h, uint32_t seed, double strength = 40,
               double (*shade)(int32_t x, int32_t y) = nullptr, int32_t size = 5) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> uniform(-1, 1);
  std::vector<double> grain(static_cast<size_t>(w) * h);
  for (double& g : grain) g = uniform(random);
  std::vector<double> pass(grain.size());
  for (int round = 0; round < 2; ++round) {
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) {
        double sum = 0;
        for (int32_t k = -size / 2; k <= size / 2; ++k) sum += grain[y * w + std::clamp(x + k, 0, w - 1)];
        pass[y * w + x] = sum / (size / 2 * 2 + 1);
      }
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) {
        double sum = 0;
        for (int32_t k = -size / 2; k <= size / 2; ++k) sum += pass[std::clamp(y + k, 0, h - 1) * w + x];
        grain[y * w + x] = sum / (size / 2 * 2 + 1);
      }
  }
  Picture picture(w, h);
  const double base[3] = {120, 110, 95}, gain[3] = {1.0, 0.9, 0.8};
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      for (int c = 0; c < 3; ++c) {
        const double v = base[c] + gain[c] * strength * 2.5 * grain[y * w + x] + (shade ? shade(x, y) : 0);
        picture.At(x, y)[c] = static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
      }
  return picture;
}

void PaintFlaw(Picture& picture, const HealArea& area) {
  const HealSpot& s = area.Spot;
  for (int32_t y = std::max(0, s.Cy - s.Radius); y <= std::min(picture.view.Height - 1, s.Cy + s.Radius); ++y)
    for (int32_t x = std::max(0, s.Cx - s.Radius); x <= std::min(picture.view.Width - 1, s.Cx + s.Radius); ++x)
      if (area.Inside(x - s.Cx, y - s.Cy)) {
        uint8_t* p = picture.At(x, y);
        p[0] = 250, p[1] = 30, p[2] = 200;
      }
}

// Copies the spot's neighbourhood (its inside and ring, and a pixel more, which the grain
// of the ring's edge is read from) to `by` away.
void PlantCopy(Picture& picture, const HealArea& area, const HealOffset& by) {
  const Picture original(picture);
  const int32_t reach = area.OuterReach() + 1;
  for (int32_t dy = -reach; dy <= reach; ++dy)
    for (int32_t dx = -reach; dx <= reach; ++dx) {
      const uint8_t* from = original.At(area.Spot.Cx + dx, area.Spot.Cy + dy);
      std::copy(from, from + 3, picture.At(area.Spot.Cx + dx + by.Dx, area.Spot.Cy + dy + by.Dy));
    }
}

HealArea AreaOf(const HealSpot& spot) { return {spot, TextureRingWidth(spot.Radius)}; }

double Grey(const uint8_t* p) { return (p[0] + p[1] + p[2]) / 3.0; }

// The search looks at a grid of candidates first, so it finds a copy of the surroundings
// that lies off the grid by the copy's features, which must be larger than the grid's
// step: these are about ten pixels across, the step is a sixth of the radius.
TEST(TextureHeal, AFlawOverAnAreaWithACopyNearbyHealsBackToTheOriginal) {
  // Offsets off the search grid, in every direction, near and far.
  const struct {
    HealSpot spot;
    HealOffset planted;
  } cases[] = {
      {{210, 180, 40, HealShape::Circle}, {97, -41}},
      {{210, 180, 40, HealShape::Circle}, {-23, 131}},
      {{210, 180, 40, HealShape::Square}, {-93, 58}},
      {{210, 180, 12, HealShape::Circle}, {31, 17}},
      {{210, 180, 12, HealShape::Square}, {-5, -43}},
      {{210, 180, 25, HealShape::Circle}, {-101, -2}},
  };
  for (const auto& c : cases) {
    const HealArea area = AreaOf(c.spot);
    ASSERT_TRUE(area.ClearOf(c.planted));
    Picture picture = Grainy(420, 360, 5, 60, nullptr, 9);
    PlantCopy(picture, area, c.planted);
    const Picture original(picture);
    PaintFlaw(picture, area);
    const std::string what = std::to_string(c.spot.Radius) + (c.spot.Shape == HealShape::Circle ? " circle " : " square ") +
                             std::to_string(c.planted.Dx) + "," + std::to_string(c.planted.Dy);

    EXPECT_EQ(FindTextureSource(picture.view, area), std::optional<HealOffset>(c.planted)) << what;
    HealUndo undo;
    EXPECT_TRUE(TextureHeal(picture.view, c.spot, undo)) << what;
    EXPECT_TRUE(picture == original) << what;
  }
}

// The copy comes from under other light: the blend must take the light of the flaw's
// surroundings and keep the copy's grain, whatever shade lies between them.
TEST(TextureHeal, TheBlendCarriesTheCopyOverToTheShadeAroundTheFlaw) {
  const struct {
    const char* name;
    double (*shade)(int32_t x, int32_t y);
  } shades[] = {
      {"brighter", [](int32_t, int32_t) { return 28.0; }},
      {"darker", [](int32_t, int32_t) { return -35.0; }},
      {"sloping", [](int32_t x, int32_t y) { return 0.3 * (x - 200) - 0.2 * (y - 150); }},
  };
  for (const HealShape shape : {HealShape::Circle, HealShape::Square})
    for (const auto& s : shades) {
      const HealArea area = AreaOf({150, 150, 40, shape});
      const HealOffset source{110, 20};
      Picture picture = Grainy(320, 300, 9, 25);
      PlantCopy(picture, area, source);
      const Picture original(picture);
      const int32_t reach = area.OuterReach();
      for (int32_t dy = -reach; dy <= reach; ++dy)
        for (int32_t dx = -reach; dx <= reach; ++dx) {
          const int32_t x = area.Spot.Cx + source.Dx + dx, y = area.Spot.Cy + source.Dy + dy;
          for (int c = 0; c < 3; ++c) {
            uint8_t& v = picture.At(x, y)[c];
            v = static_cast<uint8_t>(std::lround(v + s.shade(x, y)));
          }
        }
      PaintFlaw(picture, area);
      const Picture before(picture);
      BlendFromSource(picture.view, area, source);

      int worst = 0;
      bool outsideKept = true;
      for (int32_t y = 0; y < 300; ++y)
        for (int32_t x = 0; x < 320; ++x) {
          const bool inside = area.Inside(x - 150, y - 150);
          for (int c = 0; c < 3; ++c) {
            if (inside) worst = std::max(worst, std::abs(picture.At(x, y)[c] - original.At(x, y)[c]));
            outsideKept = outsideKept && (inside || picture.At(x, y)[c] == before.At(x, y)[c]);
          }
        }
      EXPECT_TRUE(outsideKept) << s.name;
      EXPECT_LE(worst, 1) << s.name << (shape == HealShape::Circle ? " circle" : " square");
    }
}


// Grey gradient magnitude by central differences.
double Gradient(const Picture& p, int32_t x, int32_t y) {
  const double gx = (Grey(p.At(x + 1, y)) - Grey(p.At(x - 1, y))) / 2;
  const double gy = (Grey(p.At(x, y + 1)) - Grey(p.At(x, y - 1))) / 2;
  return std::hypot(gx, gy);
}

// The mean gradient on the pixels either side of the spot's border.
double BorderGradient(const Picture& p, const HealArea& area) {
  double sum = 0;
  int32_t n = 0;
  const int32_t r = area.Spot.Radius;
  for (int32_t dy = -r - 1; dy <= r + 1; ++dy)
    for (int32_t dx = -r - 1; dx <= r + 1; ++dx) {
      const bool in = area.Inside(dx, dy);
      const bool border = in != area.Inside(dx - 1, dy) || in != area.Inside(dx + 1, dy) ||
                          in != area.Inside(dx, dy - 1) || in != area.Inside(dx, dy + 1);
      if (!border) continue;
      sum += Gradient(p, area.Spot.Cx + dx, area.Spot.Cy + dy);
      ++n;
    }
  return sum / n;
}

double GradientPercentile(const Picture& p, double fraction) {
  std::vector<double> all;
  for (int32_t y = 1; y + 1 < p.view.Height; ++y)
    for (int32_t x = 1; x + 1 < p.view.Width; ++x) all.push_back(Gradient(p, x, y));
  std::nth_element(all.begin(), all.begin() + static_cast<ptrdiff_t>(fraction * all.size()), all.end());
  return all[static_cast<size_t>(fraction * all.size())];
}

double Lit(int32_t x, int32_t y) { return 0.3 * (x - 200) + 0.25 * (y - 160); }

// Grain under light that falls off across the picture, with a blot in it: a plain copy
// from farther along shows its border as a step of shade; the heal's border must be no
// steeper than the grain's own steep places.
TEST(TextureHeal, NoSeamShowsRoundTheHealedSpot) {
  for (const HealShape shape : {HealShape::Circle, HealShape::Square}) {
    const HealArea area = AreaOf({200, 160, 35, shape});
    const Picture clean = Grainy(400, 320, 13, 40, Lit);
    const double steep = GradientPercentile(clean, 0.95);
    Picture healed(clean);
    PaintFlaw(healed, area);
    Picture pasted(healed);

    HealUndo undo;
    ASSERT_TRUE(TextureHeal(healed.view, area.Spot, undo));
    const char* name = shape == HealShape::Circle ? "circle" : "square";
    EXPECT_LE(BorderGradient(healed, area), steep) << name;

    const HealOffset along{120, 0};
    for (int32_t dy = -35; dy <= 35; ++dy)
      for (int32_t dx = -35; dx <= 35; ++dx)
        if (area.Inside(dx, dy)) std::copy_n(clean.At(200 + dx + along.Dx, 160 + dy), 3, pasted.At(200 + dx, 160 + dy));
    EXPECT_GT(BorderGradient(pasted, area), steep) << "the measure must see a plain copy's seam";
    std::printf("seam %s: border gradient %.2f after the heal, %.2f after a plain copy; the grain's 95th percentile %.2f\n",
                name, BorderGradient(healed, area), BorderGradient(pasted, area), steep);
  }
}

TEST(TextureHeal, ChangesOnlyTheSpotAndUndoGivesEveryByteBack) {
  const HealSpot spots[] = {
      {160, 120, 40, HealShape::Circle}, {160, 120, 40, HealShape::Square},
      {0, 0, 30, HealShape::Circle},     {4, 130, 25, HealShape::Square},
      {317, 236, 35, HealShape::Circle}, {-200, 50, 20, HealShape::Circle},
  };
  for (const HealSpot& spot : spots) {
    Picture picture = Grainy(320, 240, 21);
    const Picture before(picture);
    const HealArea area = AreaOf(spot);
    PaintFlaw(picture, area);
    const Picture flawed(picture);
    HealUndo undo;
    TextureHeal(picture.view, spot, undo);
    const std::string what = std::to_string(spot.Cx) + "," + std::to_string(spot.Cy);
    for (int32_t y = 0; y < 240; ++y)
      for (int32_t x = 0; x < 320; ++x)
        if (!area.Inside(x - spot.Cx, y - spot.Cy)) {
          ASSERT_TRUE(std::equal(picture.At(x, y), picture.At(x, y) + 3, flawed.At(x, y))) << what << ": " << x << "," << y;
        }
    ASSERT_TRUE(undo.Pop(picture.view));
    EXPECT_TRUE(picture == flawed) << what;
    EXPECT_FALSE(undo.Pop(picture.view));
  }
}

// Both heals share the window's ten-level undo: taken back in turn, each step returns the
// picture exactly as it was before it.
TEST(TextureHeal, UndoTakesBackMixedHealsInTurn) {
  Picture picture = Grainy(320, 240, 3);
  HealUndo undo;
  std::vector<Picture> states{picture};
  const HealSpot spots[] = {{100, 100, 30, HealShape::Circle}, {180, 130, 25, HealShape::Square},
                            {150, 110, 40, HealShape::Circle}};
  for (size_t i = 0; i < 3; ++i) {
    if (i % 2 == 0)
      ASSERT_TRUE(TextureHeal(picture.view, spots[i], undo));
    else
      Heal(picture.view, spots[i], undo);
    states.push_back(picture);
  }
  for (size_t i = 3; i-- > 0;) {
    ASSERT_TRUE(undo.Pop(picture.view));
    EXPECT_TRUE(picture == states[i]) << "after undoing heal " << i;
  }
}

TEST(TextureHeal, WhereNoSourceFitsItHealsSmoothly) {
  const HealSpot spot{75, 60, 40, HealShape::Circle};
  Picture texture = Grainy(150, 120, 4);
  Picture smooth(texture);
  HealUndo textureUndo, smoothUndo;
  EXPECT_FALSE(TextureHeal(texture.view, spot, textureUndo));
  Heal(smooth.view, spot, smoothUndo);
  EXPECT_TRUE(texture == smooth);
  ASSERT_TRUE(textureUndo.Pop(texture.view));
  EXPECT_TRUE(texture == Grainy(150, 120, 4));
}

// A pattern that repeats every 30 pixels matches itself perfectly at every multiple of
// its period; those that would overlap the flaw, or whose ring would read it, must lose.
TEST(TextureHeal, SourcesStayClearOfTheFlawWithinReachAndInsideThePicture) {
  Picture tiles(360, 300);
  for (int32_t y = 0; y < 300; ++y)
    for (int32_t x = 0; x < 360; ++x)
      for (int c = 0; c < 3; ++c)
        tiles.At(x, y)[c] = static_cast<uint8_t>(128 + 50 * std::sin(x * 2 * M_PI / 30) + 35 * std::cos(y * 2 * M_PI / 30 + c));
  const Picture grain = Grainy(360, 300, 8);
  const struct {
    const Picture* picture;
    HealSpot spot;
    bool periodic;
  } cases[] = {
      {&tiles, {180, 150, 20, HealShape::Circle}, true},
      {&tiles, {180, 150, 20, HealShape::Square}, true},
      {&tiles, {180, 150, 14, HealShape::Circle}, true},
      {&grain, {10, 10, 30, HealShape::Circle}, false},
      {&grain, {355, 150, 40, HealShape::Square}, false},
      {&grain, {180, 295, 25, HealShape::Circle}, false},
  };
  for (const auto& c : cases) {
    const HealArea area = AreaOf(c.spot);
    const std::optional<HealOffset> source = FindTextureSource(c.picture->view, area);
    const std::string what = std::to_string(c.spot.Cx) + "," + std::to_string(c.spot.Cy) + " R " + std::to_string(c.spot.Radius);
    ASSERT_TRUE(source) << what;
    EXPECT_TRUE(area.ClearOf(*source)) << what << ": " << source->Dx << "," << source->Dy;
    const int32_t reach = TextureSourceReach(area);
    EXPECT_LE(std::max(std::abs(source->Dx), std::abs(source->Dy)), reach) << what;
    const int32_t outer = area.OuterReach();
    for (int32_t dy = -outer; dy <= outer; ++dy)
      for (int32_t dx = -outer; dx <= outer; ++dx) {
        const int32_t x = c.spot.Cx + dx, y = c.spot.Cy + dy;
        const bool used = (area.Inside(dx, dy) || area.InRing(dx, dy)) && x >= 0 && y >= 0 && x < 360 && y < 300;
        if (!used) continue;
        const int32_t sx = x + source->Dx, sy = y + source->Dy;
        ASSERT_TRUE(sx >= 0 && sy >= 0 && sx < 360 && sy < 300) << what << ": source pixel " << sx << "," << sy;
      }
    if (c.periodic) {
      EXPECT_EQ(source->Dx % 30, 0) << what << ": " << source->Dx;
      EXPECT_EQ(source->Dy % 30, 0) << what << ": " << source->Dy;
    }
  }
}

struct Spread {
  double Mean = 0, Deviation = 0;
};

// Grey levels of the pixels whose distance from (cx, cy) is within [from, to).
Spread GreyIn(const QImage& photo, int32_t cx, int32_t cy, double from, double to) {
  double sum = 0, squares = 0;
  int32_t n = 0;
  for (int32_t y = cy - static_cast<int32_t>(to); y <= cy + to; ++y)
    for (int32_t x = cx - static_cast<int32_t>(to); x <= cx + to; ++x) {
      const double d = std::hypot(x - cx, y - cy);
      if (d < from || d >= to) continue;
      const double g = Grey(photo.constScanLine(y) + 3 * x);
      sum += g, squares += g * g, ++n;
    }
  const double mean = sum / n;
  return {mean, std::sqrt(std::max(0.0, squares / n - mean * mean))};
}

// Plain asphalt in the lower third of the black sedan's photo: a healed disc of radius 40
// must carry the road's grain (its spread close to that of the ring round it) at the
// road's shade, where the smooth heal leaves a flat disc.
TEST(TextureHeal, OnAsphaltTheHealedDiscKeepsTheGrainOfTheRoad) {
  const QImage photo = QImage(QStringLiteral(RESTYLER_SHARED_DIR "/samples/node-opencv_car1.jpg"))
                           .convertToFormat(QImage::Format_RGB888);
  if (photo.isNull()) GTEST_SKIP() << "no sample photo";
  const QPoint spots[] = {{520, 620}, {880, 600}, {110, 590}, {650, 560}};
  for (const QPoint& at : spots) {
    const HealSpot spot{at.x(), at.y(), 40, HealShape::Circle};
    const Spread ring = GreyIn(photo, at.x(), at.y(), 40, 50);
    QImage textured = photo.copy(), smooth = photo.copy();
    for (QImage* healed : {&textured, &smooth}) {
      const RgbView view{healed->bits(), healed->width(), healed->height(), static_cast<int32_t>(healed->bytesPerLine())};
      HealUndo undo;
      for (int32_t y = at.y() - 20; y <= at.y() + 20; ++y)
        for (int32_t x = at.x() - 20; x <= at.x() + 20; ++x) std::fill_n(view.Pixel(x, y), 3, 240);
      if (healed == &textured)
        ASSERT_TRUE(TextureHeal(view, spot, undo));
      else
        Heal(view, spot, undo);
    }
    const Spread disc = GreyIn(textured, at.x(), at.y(), 0, 40);
    const Spread flat = GreyIn(smooth, at.x(), at.y(), 0, 40);
    const std::string what = std::to_string(at.x()) + "," + std::to_string(at.y());
    std::printf("asphalt %s: ring mean %.1f sd %.2f; texture heal mean %.1f sd %.2f; smooth heal sd %.2f\n",
                what.c_str(), ring.Mean, ring.Deviation, disc.Mean, disc.Deviation, flat.Deviation);
    EXPECT_NEAR(disc.Deviation / ring.Deviation, 1.0, 0.25) << what;
    EXPECT_NEAR(disc.Mean, ring.Mean, 3.0) << what;
    EXPECT_LT(flat.Deviation, 0.5 * ring.Deviation) << what << ": the measure must tell a flat disc";
  }
}

}  // namespace
