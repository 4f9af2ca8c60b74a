// The pixel buffers behind the texture makers: channel layout, row order, packing.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <array>
#include <string>
#include <utility>

#include "TexturePixels.h"

namespace {

// Every pixel differs from every other, so a swapped channel or misplaced row shows.
QColor Distinct(int x, int y, int alpha) {
  return QColor(10 + 40 * x, 20 + 50 * y, 220 - 30 * x - 20 * y, alpha);
}

QImage DistinctPicture(int width, int height, QImage::Format format, int alpha) {
  QImage picture(width, height, format);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.setPixelColor(x, y, Distinct(x, y, alpha));
  return picture;
}

struct GraphicCase {
  const char* name;
  int width, height;
  QImage::Format format;
  int alpha;
  int components;  // and so: 4 = rows turned upside down
};

class PixelsFromGraphicTest : public ::testing::TestWithParam<GraphicCase> {};

TEST_P(PixelsFromGraphicTest, ChannelsRowOrderAndPacking) {
  const GraphicCase& c = GetParam();
  const TexturePixels pixels = PixelsFromGraphic(DistinctPicture(c.width, c.height, c.format, c.alpha));
  ASSERT_EQ(pixels.Width, c.width);
  ASSERT_EQ(pixels.Height, c.height);
  ASSERT_EQ(pixels.Components, c.components);
  ASSERT_EQ(pixels.Bytes.size(), static_cast<size_t>(c.width * c.height * c.components));
  const bool upsideDown = c.components == 4;
  for (int row = 0; row < c.height; ++row) {
    const int pictureRow = upsideDown ? c.height - 1 - row : row;
    for (int x = 0; x < c.width; ++x) {
      const uint8_t* texel = &pixels.Bytes[(row * c.width + x) * c.components];
      const QColor expected = Distinct(x, pictureRow, c.alpha);
      // A premultiplied source is given back with straight alpha, within rounding.
      EXPECT_NEAR(texel[0], expected.red(), 1) << "texture row " << row << " x " << x;
      EXPECT_NEAR(texel[1], expected.green(), 1) << "texture row " << row << " x " << x;
      EXPECT_NEAR(texel[2], expected.blue(), 1) << "texture row " << row << " x " << x;
      if (c.components == 4) {
        EXPECT_EQ(texel[3], c.alpha);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PixelsFromGraphicTest,
    ::testing::Values(
        GraphicCase{"OpaqueKeepsTopRowFirst", 4, 3, QImage::Format_RGB32, 255, 3},
        // 5 x 3 bytes per row: QImage pads its scan lines, the texture must not.
        GraphicCase{"OddWidthRowsArePacked", 5, 3, QImage::Format_RGB888, 255, 3},
        GraphicCase{"AlphaTurnsRowsUpsideDown", 3, 4, QImage::Format_ARGB32, 128, 4},
        // An alpha channel decides, even when every pixel happens to be opaque.
        GraphicCase{"AlphaChannelEvenIfOpaque", 3, 2, QImage::Format_ARGB32, 255, 4},
        GraphicCase{"PremultipliedBecomesStraight", 3, 2, QImage::Format_ARGB32_Premultiplied,
                    200, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PixelsFromMask, WhiteTexelsWithAlphaFromBlueUpsideDown) {
  // Row 0 of the bitmap is the top; texture row 0 must be its bottom row.
  struct Texel {
    QColor bitmap;
    uint8_t alpha;
  };
  const Texel top[] = {{QColor(0, 0, 0), 255}, {QColor(255, 255, 255), 0}};
  const Texel bottom[] = {{QColor(255, 255, 100), 155}, {QColor(0, 0, 255), 0}};
  for (QImage::Format format : {QImage::Format_RGB888, QImage::Format_RGB32}) {
    QImage bitmap(2, 2, format);
    for (int x = 0; x < 2; ++x) {
      bitmap.setPixelColor(x, 0, top[x].bitmap);
      bitmap.setPixelColor(x, 1, bottom[x].bitmap);
    }
    const TexturePixels pixels = PixelsFromMask(bitmap);
    ASSERT_EQ(pixels.Components, 4);
    ASSERT_EQ(pixels.Bytes.size(), 16u);
    for (int x = 0; x < 2; ++x) {
      for (auto [row, texel] : {std::pair{0, bottom[x]}, std::pair{1, top[x]}}) {
        const uint8_t* t = &pixels.Bytes[(row * 2 + x) * 4];
        EXPECT_EQ((std::array<int, 4>{t[0], t[1], t[2], t[3]}),
                  (std::array<int, 4>{255, 255, 255, texel.alpha}))
            << "format " << format << " texture row " << row << " x " << x;
      }
    }
  }
}

TEST(TexturePixels, NullPictureGivesNoPixels) {
  for (const TexturePixels& pixels : {PixelsFromGraphic(QImage()), PixelsFromMask(QImage())}) {
    EXPECT_EQ(pixels.Width, 0);
    EXPECT_EQ(pixels.Height, 0);
    EXPECT_TRUE(pixels.Bytes.empty());
  }
}

// A mask kept as a picture file (a caption in a saved project) gives back the very
// texture the mask gave.
TEST(MaskAsGraphic, GivesTheMasksTexture) {
  QImage mask(5, 3, QImage::Format_RGB888);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) mask.setPixel(x, y, qRgb(7 * x, 11 * y, 60 * x + 13 * y));
  const TexturePixels fromMask = PixelsFromMask(mask);
  const TexturePixels fromGraphic = PixelsFromGraphic(GraphicFromMask(mask));
  EXPECT_EQ(fromGraphic.Width, fromMask.Width);
  EXPECT_EQ(fromGraphic.Height, fromMask.Height);
  EXPECT_EQ(fromGraphic.Bytes, fromMask.Bytes);
}

}  // namespace
