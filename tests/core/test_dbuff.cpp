// The layer buffer without a GL context: a recording fake stands in for the tile textures.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "../../bench/ErodeFeatherReference.h"
#include "dbuff.h"

namespace {

// Stands in for the GL side by logging calls in order. Tests compare these logs with the layer's
// own tables, so both the order of calls and the names matter.
class RecordingTiles : public TileTextures {
 public:
  struct UploadCall {
    int32_t texture;
    std::vector<uint8_t> bytes;
  };
  int32_t Create() override {
    // Names only count upwards and are not reused after Delete, so a texture made by a resize
    // can't be mistaken for one from before it.
    created.push_back(nextName++);
    return created.back();
  }
  void Upload(int32_t texture, const uint8_t* scratch) override {
    // Copies the tile so its bytes outlive the call. Exactly 262144 bytes are read, so the layer
    // must pass a full 256 x 256 tile even where the picture covers only part of it.
    uploads.push_back({texture, std::vector<uint8_t>(scratch, scratch + 256 * 256 * 4)});
  }
  void Delete(int32_t texture) override { deleted.push_back(texture); }

  std::vector<int32_t> UploadedNames() const {
    std::vector<int32_t> names;
    for (const auto& upload : uploads) names.push_back(upload.texture);
    return names;
  }

  // Starting at 100 keeps names apart from -1, the empty entry, and from the table indices 0 to
  // 63.
  int32_t nextName = 100;
  std::vector<int32_t> created, deleted;
  std::vector<UploadCall> uploads;
};

// The plane starts empty, so every test also runs the allocate-on-first-use path.
class LayerTest : public ::testing::Test {
 protected:
  RecordingTiles tiles;
  int32_t paddedWidth = -1, paddedHeight = -1;
  // Takes the addresses of the three members above it, and the layer is then built on the unit.
  // Members are initialised in declaration order and destroyed in reverse, so keep this order.
  LayerUnit unit{{}, &paddedWidth, &paddedHeight, &tiles};
  TBuffor_Rysowania layer{unit};

  // Every byte of the picture differs from its neighbours, so swaps and shifts show.
  void FillDistinct(TBuffor_Rysowania& target, uint8_t seed = 0) {
    for (int32_t y = 0; y < target.Height; ++y)
      for (int32_t x = 0; x < target.Width; ++x) {
        uint8_t* p = target.Pixel(x, y);
        p[0] = static_cast<uint8_t>(x + seed);
        p[1] = static_cast<uint8_t>(y + 3 * seed);
        // The bytes at 0 and 1 wrap after 256 pixels, so this one records which tile the pixel is
        // in: x = 600, y = 300 gives 2 + 16 + 1 = 19. The + 1 keeps it nonzero, which sets picture
        // pixels apart from the zeroed margin.
        p[2] = static_cast<uint8_t>((x >> 8) + 16 * (y >> 8) + 1);
        p[3] = static_cast<uint8_t>(x * 7 + y * 13 + seed);
      }
  }
  std::array<uint8_t, 4> PixelAt(const TBuffor_Rysowania& l, int32_t x, int32_t y) {
    const uint8_t* p = l.Pixel(x, y);
    return {p[0], p[1], p[2], p[3]};
  }
};

// ---- sizing and the tile grid ----

struct SizeCase {
  int32_t width, height;
  int32_t paddedWidth, paddedHeight;
};

class LayerSizeTest : public LayerTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(LayerSizeTest, PaddingGridTexturesAndZeroedRows) {
  const SizeCase c = GetParam();
  layer.SetSize(c.width, c.height);
  EXPECT_EQ(layer.Width, c.width);
  EXPECT_EQ(layer.Height, c.height);
  EXPECT_EQ(layer.PaddedWidth, c.paddedWidth);
  EXPECT_EQ(layer.PaddedHeight, c.paddedHeight);
  // SetSize reports the padded size twice, in the layer's fields and through the pointers held by
  // the unit.
  EXPECT_EQ(paddedWidth, c.paddedWidth);
  EXPECT_EQ(paddedHeight, c.paddedHeight);
  // Padding rounds up to whole tiles: 300 x 200 becomes 512 x 256, two tiles across and one down,
  // while 257 already needs a second tile.
  const int32_t across = c.paddedWidth / 256, down = c.paddedHeight / 256;
  EXPECT_EQ(layer.TilesAcross, across);
  EXPECT_EQ(layer.TilesDown, down);

  // Created column by column, stored column-major: the k-th name is at the k-th entry
  // of that walk, and nothing outside the grid holds a texture.
  std::array<int32_t, 64> expected;
  expected.fill(-1);
  size_t k = 0;
  // For 600 x 520 the grid is 3 x 3, so tile (1, 2) is the sixth created, named 105, and sits at
  // entry 1 * 8 + 2 = 10. The at() call throws if too few textures were made; the check on k
  // catches too many.
  for (int32_t tx = 0; tx < across; ++tx)
    for (int32_t ty = 0; ty < down; ++ty) expected[tx * 8 + ty] = tiles.created.at(k++);
  EXPECT_EQ(k, tiles.created.size());
  EXPECT_EQ(layer.Textures, expected);

  // Storage has one row and one column more than the padded size: 300 x 200 gives 257 rows of 513
  // * 4 = 2052 bytes. Even 0 x 0 keeps one row of one pixel.
  ASSERT_EQ(layer.Rows.size(), static_cast<size_t>(c.paddedHeight + 1));
  for (const auto& row : layer.Rows) {
    ASSERT_EQ(row.size(), static_cast<size_t>(c.paddedWidth + 1) * 4);
    ASSERT_EQ(std::count(row.begin(), row.end(), 0), static_cast<ptrdiff_t>(row.size()));
  }
}

// Covers exact multiples of 256, one pixel past a multiple, the full 8 x 8 grid that uses all 64
// entries, and an empty picture with no textures.
INSTANTIATE_TEST_SUITE_P(Sizes, LayerSizeTest,
                         ::testing::Values(SizeCase{300, 200, 512, 256}, SizeCase{256, 256, 256, 256},
                                           SizeCase{257, 256, 512, 256}, SizeCase{600, 520, 768, 768},
                                           SizeCase{1, 1, 256, 256}, SizeCase{2048, 2048, 2048, 2048},
                                           SizeCase{0, 0, 0, 0}));

TEST_F(LayerTest, OutOfRangeSizesAreHeldToTheGrid) {
  // Each side is clamped to 0..2048 on its own, so the layer ends up eight tiles wide with no rows
  // of tiles. The operations below must then cope with a nonzero width and zero height.
  layer.SetSize(5000, -700);
  EXPECT_EQ(layer.Width, 2048);
  EXPECT_EQ(layer.Height, 0);
  EXPECT_EQ(layer.TilesAcross, 8);
  EXPECT_EQ(layer.TilesDown, 0);
  layer.Fill(0xFFFFFFFF);
  layer.ErodeFeatherAlpha(3);
  layer.UploadTiles(false);
  EXPECT_TRUE(tiles.uploads.empty());
}

TEST_F(LayerTest, ReleaseOfANeverSizedLayerDoesNothing) {
  layer.Release();
  EXPECT_TRUE(tiles.deleted.empty());
  EXPECT_TRUE(layer.IsEmpty());
  EXPECT_EQ(layer.Width, -1);
  EXPECT_EQ(layer.TilesAcross, 0);
  EXPECT_EQ(paddedWidth, -1);
}

TEST_F(LayerTest, ReleaseDeletesTexturesAndRowsButKeepsSizesAndDirtyFlags) {
  layer.SetSize(300, 200);
  layer.MarkTileDirty(1, 0);
  layer.Release();
  // The vectors are compared in order, so deletion has to walk the grid column by column just as
  // creation does.
  EXPECT_EQ(tiles.deleted, tiles.created);
  EXPECT_TRUE(std::all_of(layer.Textures.begin(), layer.Textures.end(), [](int32_t t) { return t == -1; }));
  EXPECT_TRUE(layer.Rows.empty());
  EXPECT_EQ(layer.PaddedWidth, -1);
  EXPECT_EQ(layer.PaddedHeight, -1);
  EXPECT_EQ(layer.Width, 300);
  EXPECT_EQ(layer.Height, 200);
  EXPECT_EQ(layer.TilesAcross, 2);
  EXPECT_EQ(layer.TilesDown, 1);
  EXPECT_EQ(layer.Dirty[1], 1);

  // A released layer is outside every pixel operation's contract; none may crash.
  layer.UploadTiles(false);
  // Width and Height still say 300 x 200 while Rows is empty, so a loop bounded by the sizes alone
  // would index rows that are gone.
  layer.Fill(1);
  layer.MirrorHorizontally();
  layer.ErodeFeatherAlpha(3);
  EXPECT_TRUE(tiles.uploads.empty());
}

TEST_F(LayerTest, ResizingReleasesTheOldTexturesFirst) {
  layer.SetSize(600, 520);
  // A copy, since the second SetSize appends to the same log.
  const std::vector<int32_t> first = tiles.created;
  layer.SetSize(100, 100);
  EXPECT_EQ(tiles.deleted, first);
  EXPECT_EQ(tiles.created.size(), first.size() + 1);
  EXPECT_EQ(layer.Textures[0], tiles.created.back());
  // A 100 x 100 picture needs one tile, so the other 63 entries must be back at -1, including the
  // eight that the 3 x 3 grid had used.
  EXPECT_EQ(std::count(layer.Textures.begin(), layer.Textures.end(), -1), 63);
}

// ---- dirty tiles and upload ----

TEST_F(LayerTest, DirtyTileIsUploadedOnceIntoItsColumnMajorTexture) {
  layer.SetSize(300, 200);
  // The grid is 2 x 1. Tiles (2, 0) and (0, 1) would still land inside the 64 flags, so the limit
  // has to be the grid and not the array.
  for (auto [tx, ty] : {std::pair{2, 0}, {-1, 0}, {0, 1}, {0, -1}}) layer.MarkTileDirty(tx, ty);
  EXPECT_EQ(std::count(layer.Dirty.begin(), layer.Dirty.end(), 1), 0);

  layer.MarkTileDirty(1, 0);
  EXPECT_EQ(layer.Dirty[1], 1);
  EXPECT_EQ(std::count(layer.Dirty.begin(), layer.Dirty.end(), 1), 1);
  layer.UploadTiles(true);
  // Flags and textures use different index orders: tile (1, 0) has flag 0 * 8 + 1 = 1 but texture
  // 1 * 8 + 0 = 8.
  EXPECT_EQ(tiles.UploadedNames(), std::vector<int32_t>{layer.Textures[8]});
  EXPECT_EQ(layer.Dirty[1], 0);
  layer.UploadTiles(true);
  EXPECT_EQ(tiles.uploads.size(), 1u);
}

TEST_F(LayerTest, RowMajorDirtyFlagsOnASquareGrid) {
  // With two tiles each way, (0, 1) and (1, 0) both exist, so swapped indices would pick a wrong
  // but valid tile instead of being ignored.
  layer.SetSize(512, 512);
  layer.MarkTileDirty(0, 1);
  EXPECT_EQ(layer.Dirty[8], 1);
  layer.UploadTiles(true);
  EXPECT_EQ(tiles.UploadedNames(), std::vector<int32_t>{layer.Textures[1]});
}

TEST_F(LayerTest, FullUploadWalksRowsOfTilesAndClearsEveryFlag) {
  layer.SetSize(600, 520);
  layer.MarkTileDirty(2, 2);
  // Passing false sends every tile whether flagged or not, and still clears the flags.
  layer.UploadTiles(false);
  std::vector<int32_t> expected;
  // Upload order differs from creation order: here the names go 100, 103, 106, then 101, 104, 107,
  // and so on.
  for (int32_t ty = 0; ty < 3; ++ty)
    for (int32_t tx = 0; tx < 3; ++tx) expected.push_back(layer.Textures[tx * 8 + ty]);
  EXPECT_EQ(tiles.UploadedNames(), expected);
  EXPECT_EQ(std::count(layer.Dirty.begin(), layer.Dirty.end(), 1), 0);
  // Freshly sized: every tile goes up transparent black.
  for (const auto& upload : tiles.uploads)
    EXPECT_EQ(std::count(upload.bytes.begin(), upload.bytes.end(), 0), 256 * 256 * 4);
}

TEST_F(LayerTest, UploadedTileHoldsItsRowsTopFirstIncludingTheMargin) {
  layer.SetSize(600, 520);
  FillDistinct(layer);
  layer.MarkTileDirty(2, 1);  // x 512..767 (the picture ends at 599), y 256..511
  layer.UploadTiles(true);
  ASSERT_EQ(tiles.uploads.size(), 1u);
  const std::vector<uint8_t>& bytes = tiles.uploads[0].bytes;
  EXPECT_EQ(tiles.uploads[0].texture, layer.Textures[2 * 8 + 1]);
  // Column 87 is x = 599, the last picture column, and row 255 is y = 511, the tile's last row, so
  // the samples reach the edges of what must be copied.
  for (auto [column, row] : {std::pair{0, 0}, {87, 0}, {5, 3}, {87, 255}, {0, 255}}) {
    const int32_t x = 512 + column, y = 256 + row;
    // A tile row is 256 * 4 = 1024 bytes, with no gap between rows.
    const uint8_t* scratch = bytes.data() + row * 1024 + column * 4;
    EXPECT_EQ(scratch[0], static_cast<uint8_t>(x));
    EXPECT_EQ(scratch[1], static_cast<uint8_t>(y));
    EXPECT_EQ(scratch[2], 2 + 16 * 1 + 1);
    EXPECT_EQ(scratch[3], static_cast<uint8_t>(x * 7 + y * 13));
  }
  // Column 88 is x = 600, the margin: zero as SetSize left it.
  EXPECT_EQ(bytes[10 * 1024 + 88 * 4 + 0], 0);
  EXPECT_EQ(bytes[10 * 1024 + 88 * 4 + 3], 0);
}

// ---- whole-layer pixel operations ----

TEST_F(LayerTest, FillWritesTheValueLeastSignificantByteFirstInsideThePictureOnly) {
  layer.SetSize(5, 3);
  layer.Fill(255);
  EXPECT_EQ(PixelAt(layer, 0, 0), (std::array<uint8_t, 4>{255, 0, 0, 0}));
  layer.Fill(0x80402010);
  for (int32_t y = 0; y < 3; ++y)
    for (int32_t x = 0; x < 5; ++x) EXPECT_EQ(PixelAt(layer, x, y), (std::array<uint8_t, 4>{0x10, 0x20, 0x40, 0x80}));
  // The padded storage makes (5, 0) and (0, 3) readable although they lie outside the 5 x 3
  // picture.
  EXPECT_EQ(PixelAt(layer, 5, 0), (std::array<uint8_t, 4>{0, 0, 0, 0}));
  EXPECT_EQ(PixelAt(layer, 0, 3), (std::array<uint8_t, 4>{0, 0, 0, 0}));
}

TEST_F(LayerTest, FillInteriorSparesTheBorderAndTheAlpha) {
  layer.SetSize(5, 4);
  layer.Fill(0x11223344);
  layer.FillInterior(1, 2, 3);
  for (int32_t y = 0; y < 4; ++y)
    for (int32_t x = 0; x < 5; ++x) {
      // The border is one pixel wide, which leaves x 1..3 and y 1..2 of a 5 x 4 layer.
      const bool inside = x >= 1 && x <= 3 && y >= 1 && y <= 2;
      EXPECT_EQ(PixelAt(layer, x, y),
                inside ? (std::array<uint8_t, 4>{1, 2, 3, 0x11}) : (std::array<uint8_t, 4>{0x44, 0x33, 0x22, 0x11}))
          << x << "," << y;
    }
  // A layer two pixels wide is all border. Resizing zeroed the rows, so any write would show.
  layer.SetSize(2, 5);
  layer.FillInterior(9, 9, 9);
  EXPECT_EQ(PixelAt(layer, 1, 2), (std::array<uint8_t, 4>{0, 0, 0, 0}));
}

TEST_F(LayerTest, AlphaCopiesTakeTheSourceAlphaAndKeepTheColour) {
  TBuffor_Rysowania source(unit);
  source.SetSize(7, 6);
  // The seed makes the two layers differ: at (4, 5) the layer's alpha is 93 and the source's 133,
  // so the inverse copy must give 122.
  FillDistinct(source, 40);
  layer.SetSize(7, 6);
  FillDistinct(layer);
  layer.CopyAlpha(source);
  EXPECT_EQ(PixelAt(layer, 4, 5)[0], static_cast<uint8_t>(4));
  EXPECT_EQ(PixelAt(layer, 4, 5)[3], source.Pixel(4, 5)[3]);
  layer.CopyInverseAlpha(source);
  for (int32_t y = 0; y < 6; ++y)
    for (int32_t x = 0; x < 7; ++x) {
      EXPECT_EQ(layer.Pixel(x, y)[3], 255 - source.Pixel(x, y)[3]);
      EXPECT_EQ(layer.Pixel(x, y)[1], static_cast<uint8_t>(y));
    }
}

TEST_F(LayerTest, CopyToPlanePutsRowYAtItsStride) {
  layer.SetSize(300, 3);
  FillDistinct(layer);
  layer.CopyToPlane();
  // The plane is allocated at full size whatever the layer measures: 2049 rows of 2049 * 4 = 8196
  // bytes. Row 2 therefore starts at byte 16392, even for a picture 300 pixels wide.
  ASSERT_EQ(unit.ScratchPlane.size(), static_cast<size_t>(2049) * 8196);
  for (int32_t y = 0; y < 3; ++y)
    EXPECT_EQ(std::memcmp(unit.ScratchPlane.data() + y * 8196, layer.Rows[y].data(), 300 * 4), 0);
  EXPECT_EQ(unit.ScratchPlane[300 * 4], 0);  // nothing past Width
}

class MirrorTest : public LayerTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(MirrorTest, SwapsWholePixelsAcrossTheMiddle) {
  const int32_t width = GetParam();
  layer.SetSize(width, 2);
  FillDistinct(layer);
  // The mirror works in place, so the comparison needs a copy. At width 5, pixel 0 must equal the
  // old pixel 4, and pixel 2 stays put.
  const LayerRows before = layer.Rows;
  layer.MirrorHorizontally();
  for (int32_t y = 0; y < 2; ++y)
    for (int32_t x = 0; x < width; ++x)
      EXPECT_EQ(std::memcmp(layer.Pixel(x, y), before[y].data() + (width - 1 - x) * 4, 4), 0) << x;
}

INSTANTIATE_TEST_SUITE_P(Widths, MirrorTest, ::testing::Values(1, 2, 5, 256));

// ---- erode and feather ----

TEST_F(LayerTest, ErodeKeepsAnOpaqueLayerOpaqueAndRemovesASmallSquare) {
  layer.SetSize(40, 30);
  // The corners must stay opaque too, so the area beyond the picture must not count as
  // transparent.
  layer.Fill(0xFF000000);
  layer.ErodeFeatherAlpha(3);
  for (int32_t y = 0; y < 30; ++y)
    for (int32_t x = 0; x < 40; ++x) ASSERT_EQ(layer.Pixel(x, y)[3], 255) << x << "," << y;

  layer.Fill(0);
  // An 8 x 8 opaque square on a clear layer; at radius 3 not even its centre may survive.
  for (int32_t y = 12; y < 20; ++y)
    for (int32_t x = 14; x < 22; ++x) layer.Pixel(x, y)[3] = 255;
  layer.ErodeFeatherAlpha(3);
  for (int32_t y = 0; y < 30; ++y)
    for (int32_t x = 0; x < 40; ++x) ASSERT_EQ(layer.Pixel(x, y)[3], 0) << x << "," << y;
}

TEST_F(LayerTest, ErodeWithNegativeRadiusChangesNothing) {
  layer.SetSize(20, 20);
  FillDistinct(layer);
  const auto before = layer.Rows;
  layer.ErodeFeatherAlpha(-1);
  EXPECT_EQ(layer.Rows, before);
}

struct ErodeCase {
  int32_t width, height;
};

class ErodeMatchesReferenceTest : public LayerTest, public ::testing::WithParamInterface<ErodeCase> {};

// Nearly opaque with a rare hole: a box holds a hole or two, so the threshold keeps
// some pixels and drops others at every radius.
TEST_P(ErodeMatchesReferenceTest, EveryRadiusGivesTheDirectSumsResult) {
  const ErodeCase c = GetParam();
  TBuffor_Rysowania expected(unit);
  // The seed depends only on the size, so a failing case repeats with the same pixels. The
  // generator lives outside the radius loop, which gives each radius fresh data.
  std::mt19937 random(static_cast<uint32_t>(c.width * 4099 + c.height));
  for (int32_t r = 0; r <= 4; ++r) {
    layer.SetSize(c.width, c.height);
    expected.SetSize(c.width, c.height);
    for (int32_t y = 0; y < c.height; ++y)
      for (int32_t x = 0; x < c.width; ++x) {
        const uint32_t draw = random();
        // About one pixel in 64 is a hole with an alpha from 0 to 255; the rest get 250 to 255. A
        // draw of 0x1240 has its low six bits clear and gives 18, while 0x0A01 gives 250 + 10 % 6
        // = 254.
        const uint8_t alpha = (draw & 63) == 0 ? static_cast<uint8_t>(draw >> 8) : static_cast<uint8_t>(250 + (draw >> 8) % 6);
        for (TBuffor_Rysowania* target : {&layer, &expected}) {
          uint8_t* p = target->Pixel(x, y);
          p[0] = static_cast<uint8_t>(draw >> 16);
          p[1] = static_cast<uint8_t>(draw >> 24);
          p[2] = static_cast<uint8_t>(x);
          p[3] = alpha;
        }
      }
    layer.ErodeFeatherAlpha(r);
    erode_reference::ErodeFeatherAlpha(expected, unit, r);
    // Whole rows are compared, so colour and margin bytes must match as well as alpha.
    ASSERT_EQ(layer.Rows, expected.Rows) << "r = " << r;
  }
}

// The sizes run from a picture smaller than most of the radii to 300 x 257, which crosses a tile
// edge in both directions.
INSTANTIATE_TEST_SUITE_P(Sizes, ErodeMatchesReferenceTest,
                         ::testing::Values(ErodeCase{1, 1}, ErodeCase{4, 4}, ErodeCase{8, 9}, ErodeCase{9, 8},
                                           ErodeCase{9, 9}, ErodeCase{11, 30}, ErodeCase{37, 23},
                                           ErodeCase{64, 64}, ErodeCase{300, 257}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, hence the
                           // plain "x" between the numbers.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// ---- loading a bitmap ----

QImage DistinctBitmap(int width, int height, QImage::Format format) {
  // The colour formulas stay within 0..255 only up to 7 x 5 pixels; beyond that QColor would be
  // given invalid values.
  QImage bitmap(width, height, format);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) bitmap.setPixelColor(x, y, QColor(10 + 40 * x, 20 + 50 * y, 200 - 30 * x));
  return bitmap;
}

TEST_F(LayerTest, LoadWithResizeSizesTheLayerAndClearsAlpha) {
  layer.SetSize(10, 10);
  // Starts from opaque white, so the zero alpha expected below can't be left over from a blank
  // layer.
  layer.Fill(0xFFFFFFFF);
  // RGB888 has three bytes per pixel and QImage pads scan lines to four bytes: three pixels take 9
  // bytes but a line takes 12, so rows can't be read as one run.
  layer.LoadFromBitmap(DistinctBitmap(3, 2, QImage::Format_RGB888), true);
  EXPECT_EQ(layer.Width, 3);
  EXPECT_EQ(layer.Height, 2);
  EXPECT_EQ(paddedWidth, 256);
  EXPECT_NE(layer.Textures[0], -1);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      EXPECT_EQ(PixelAt(layer, x, y),
                (std::array<uint8_t, 4>{static_cast<uint8_t>(10 + 40 * x), static_cast<uint8_t>(20 + 50 * y),
                                        static_cast<uint8_t>(200 - 30 * x), 0}));
}

TEST_F(LayerTest, LoadWithoutResizeKeepsSizeAndAlphaFromALargerBitmap) {
  layer.SetSize(3, 2);
  layer.Fill(0x4D000000);  // alpha 77
  // RGB32 holds 255 in its unused byte, which must not replace the layer's alpha.
  layer.LoadFromBitmap(DistinctBitmap(5, 4, QImage::Format_RGB32), false);
  EXPECT_EQ(layer.Width, 3);
  EXPECT_EQ(tiles.created.size(), 1u);
  // The bitmap is cropped from the top left, not scaled: (2, 1) gives 10 + 80 = 90, 20 + 50 = 70
  // and 200 - 60 = 140.
  EXPECT_EQ(PixelAt(layer, 2, 1), (std::array<uint8_t, 4>{90, 70, 140, 77}));
  EXPECT_EQ(PixelAt(layer, 3, 1), (std::array<uint8_t, 4>{0, 0, 0, 0}));
}

}  // namespace
