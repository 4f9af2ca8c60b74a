// The scene invented behind a body, on a small synthetic street: a brick wall over a
// rough road with a flat red body in front. What a lowered body uncovers must carry the
// wall's texture on (its spread and its row-to-row change, which a smear of the edge row
// lacks), never the body's colour, only where a lowering can show it, and the same bytes
// every time.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

#include "BandTexture.h"
#include "CleanPlate.h"

namespace {

constexpr int W = 200, H = 140;
constexpr uint8_t BodyRed[3] = {220, 20, 30};

uint32_t Noise(int x, int y) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

struct Street {
  std::vector<uint8_t> rgba = std::vector<uint8_t>(W * H * 4, 255);
  std::vector<uint8_t> hole = std::vector<uint8_t>(W * H, 0);

  uint8_t* At(int x, int y) { return rgba.data() + (y * W + x) * 4; }
  vision::PlateRequest Request(int reach) const {
    return {{rgba.data(), W, H, W * 4}, hole.data(), reach};
  }
};

// Bricks 14 x 6 in staggered rows with grey mortar over the top 90 rows, grainy asphalt
// below; the body a flat red rounded slab from row 40 to 110, and the hole the body with
// three pixels around it, as the surroundings' pulled-back edge leaves it.
Street MakeStreet() {
  Street street;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      uint8_t* p = street.At(x, y);
      const int grain = static_cast<int>(Noise(x, y) % 31) - 15;
      if (y < 90) {
        const int row = y / 6, shifted = x + (row % 2) * 7;
        const bool mortar = y % 6 == 0 || shifted % 14 == 0;
        const int tone = mortar ? 150 : 110 + static_cast<int>(Noise(shifted / 14, row) % 50);
        p[0] = static_cast<uint8_t>(std::clamp(tone + grain, 0, 255));
        p[1] = static_cast<uint8_t>(std::clamp((mortar ? 150 : tone / 2) + grain, 0, 255));
        p[2] = static_cast<uint8_t>(std::clamp((mortar ? 145 : tone / 3) + grain, 0, 255));
      } else {
        const int grey = 90 + grain * 2;
        p[0] = p[1] = p[2] = static_cast<uint8_t>(std::clamp(grey, 0, 255));
      }
    }
  const auto inBody = [](int x, int y) {
    const float dx = std::max(std::abs(x - 100.0f) - 50.0f, 0.0f), dy = std::max(std::abs(y - 75.0f) - 20.0f, 0.0f);
    return dx * dx + dy * dy < 15.0f * 15.0f;
  };
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      if (inBody(x, y)) std::copy(BodyRed, BodyRed + 3, street.At(x, y));
      bool near = false;
      for (int dy = -3; dy <= 3 && !near; ++dy)
        for (int dx = -3; dx <= 3 && !near; ++dx) near = inBody(x + dx, y + dy);
      street.hole[y * W + x] = near ? 255 : 0;
    }
  return street;
}

std::vector<uint8_t> Plate(const vision::PlateRequest& request, bool* filled = nullptr) {
  std::vector<uint8_t> plate(W * H * 4, 7);
  const bool ok = vision::FillBehind(request, {plate.data(), W, H, W * 4});
  if (filled) *filled = ok;
  return plate;
}

// The picture with the plate over it: what the final view shows where the body moved away.
std::vector<uint8_t> Composed(const Street& street, const std::vector<uint8_t>& plate) {
  std::vector<uint8_t> out = street.rgba;
  for (int i = 0; i < W * H; ++i)
    if (plate[i * 4 + 3] == 255) std::copy(&plate[i * 4], &plate[i * 4 + 3], &out[i * 4]);
  return out;
}

// Per column the `rows` rows starting `from` rows below the hole's upper edge (negative:
// above it), over the columns the hole spans.
BandTexture Band(const Street& street, const std::vector<uint8_t>& rgba, int from, int rows) {
  std::vector<std::pair<int, int>> band(W, {0, 0});
  for (int x = 0; x < W; ++x) {
    int top = 0;
    while (top < H && street.hole[top * W + x] == 0) ++top;
    if (top < H) band[x] = {top + from, top + from + rows};
  }
  return MeasureBand(QImage(rgba.data(), W, H, W * 4, QImage::Format_RGBA8888), band);
}

TEST(CleanPlate, TheUncoveredBandCarriesTheWallsTextureOnWhereASmearWouldNot) {
  const Street street = MakeStreet();
  bool filled = false;
  const std::vector<uint8_t> plate = Plate(street.Request(24), &filled);
  ASSERT_TRUE(filled);
  constexpr int Lowered = 16;
  const BandTexture above = Band(street, street.rgba, -Lowered, Lowered);
  const BandTexture band = Band(street, Composed(street, plate), 0, Lowered);
  EXPECT_NEAR(band.Spread, above.Spread, 0.3 * above.Spread);
  EXPECT_GE(band.RowChange, 0.5 * above.RowChange);

  // The hole's edge row repeated down the band, as stretched rows do: the same spread
  // across, almost no change down, so the measure tells the two apart.
  std::vector<uint8_t> smeared = street.rgba;
  for (int x = 0; x < W; ++x) {
    int top = 0;
    while (top < H && street.hole[top * W + x] == 0) ++top;
    for (int y = top; y < std::min(top + Lowered, H) && top > 0; ++y)
      std::copy(&street.rgba[((top - 1) * W + x) * 4], &street.rgba[((top - 1) * W + x) * 4 + 4], &smeared[(y * W + x) * 4]);
  }
  EXPECT_LT(Band(street, smeared, 0, Lowered).RowChange, 0.5 * above.RowChange);
}

TEST(CleanPlate, OnlyReachableHolePixelsAreFilledAndNeverWithTheBodysColour) {
  const Street street = MakeStreet();
  constexpr int Reach = 12;
  const std::vector<uint8_t> plate = Plate(street.Request(Reach));
  for (int x = 0; x < W; ++x) {
    int sinceScene = 0;
    for (int y = 0; y < H; ++y) {
      const int i = y * W + x;
      sinceScene = street.hole[i] ? sinceScene + 1 : 0;
      const bool shown = street.hole[i] && sinceScene <= Reach;
      ASSERT_EQ(plate[i * 4 + 3], shown ? 255 : 0) << x << "," << y;
      if (!shown) {
        ASSERT_EQ(plate[i * 4] | plate[i * 4 + 1] | plate[i * 4 + 2], 0) << x << "," << y;
        continue;
      }
      const uint8_t* p = &plate[i * 4];
      ASSERT_GT(std::abs(p[0] - BodyRed[0]) + std::abs(p[1] - BodyRed[1]) + std::abs(p[2] - BodyRed[2]), 60)
          << "the body's own colour at " << x << "," << y;
    }
  }
}

TEST(CleanPlate, AHoleAtThePicturesTopIsFilledFromTheFirstRow) {
  Street street = MakeStreet();
  for (int y = 0; y < 20; ++y)
    for (int x = 60; x < 140; ++x) street.hole[y * W + x] = 255;
  const std::vector<uint8_t> plate = Plate(street.Request(8));
  for (int x = 60; x < 140; ++x) {
    EXPECT_EQ(plate[x * 4 + 3], 255) << x;
    EXPECT_EQ(plate[(8 * W + x) * 4 + 3], 0) << x;  // nine rows below the picture's top
  }
}

TEST(CleanPlate, TheSameInputGivesTheSameBytesOnAnyThread) {
  const Street street = MakeStreet();
  const std::vector<uint8_t> first = Plate(street.Request(-1));
  EXPECT_EQ(Plate(street.Request(-1)), first);
  std::vector<uint8_t> elsewhere;
  std::thread([&] { elsewhere = Plate(street.Request(-1)); }).join();
  EXPECT_EQ(elsewhere, first);
}

TEST(CleanPlate, NothingToFillOrNothingToCopyFromLeavesThePlateTransparent) {
  const Street street = MakeStreet();
  Street noHole = street, allHole = street, thinScene = street;
  std::fill(noHole.hole.begin(), noHole.hole.end(), 0);
  std::fill(allHole.hole.begin(), allHole.hole.end(), 255);
  // Scene left only in stripes too narrow for a single patch.
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) thinScene.hole[y * W + x] = x % 6 == 0 ? 0 : 255;
  const struct {
    const char* what;
    const Street* street;
  } cases[] = {{"no hole", &noHole}, {"all hole", &allHole}, {"no whole patch of scene", &thinScene}};
  for (const auto& c : cases) {
    bool filled = true;
    const std::vector<uint8_t> plate = Plate(c.street->Request(-1), &filled);
    EXPECT_FALSE(filled) << c.what;
    EXPECT_EQ(plate, std::vector<uint8_t>(W * H * 4, 0)) << c.what;
  }
  std::vector<uint8_t> small(10 * 10 * 4, 7);
  EXPECT_FALSE(vision::FillBehind(street.Request(-1), {small.data(), 10, 10, 40})) << "a plate of another size";
  EXPECT_EQ(small, std::vector<uint8_t>(10 * 10 * 4, 0));
}

}  // namespace
