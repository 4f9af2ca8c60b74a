// Where the printed picture goes, and which name gets which extension and file kind.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <array>

#include "PictureCodecs.h"
#include "PrintLayout.h"

namespace {

TEST(PrintLayout, PicturesAreFittedByWidthFirstAndCentredOnThePage) {
  const struct {
    int pageW, pageH, picW, picH;
    int left, top, right, bottom;
  } cases[] = {
      {4800, 6500, 1500, 1000, 150, 1750, 4650, 4750},  // width-limited, factor 3
      {4800, 6500, 1000, 2000, 900, 250, 3900, 6250},   // height-limited, factor 3
      {4800, 6500, 45, 30, 150, 1750, 4650, 4750},      // small pictures are enlarged
      {4801, 6501, 1500, 1000, 150, 1750, 4650, 4750},  // odd page: halves truncate
      {4800, 6500, 1000, 2001, 901, 250, 3899, 6250},   // 2998 x 6000: the odd side loses a pixel
      {4800, 6500, 1001, 1000, 150, 1003, 4650, 5497},  // 4500 x 4495, single-precision factor
  };
  for (const auto& c : cases) {
    const PrintPlacement p = PlacePrint(c.pageW, c.pageH, c.picW, c.picH);
    EXPECT_EQ(p.Left, c.left) << c.picW << "x" << c.picH;
    EXPECT_EQ(p.Top, c.top) << c.picW << "x" << c.picH;
    EXPECT_EQ(p.Right, c.right) << c.picW << "x" << c.picH;
    EXPECT_EQ(p.Bottom, c.bottom) << c.picW << "x" << c.picH;
    EXPECT_EQ(p.CreditX, 500);
    EXPECT_EQ(p.CreditY, c.pageH - 250);
  }
}

TEST(PrintLayout, NothingIsPlacedForAnEmptyPictureOrAPageSmallerThanItsMargins) {
  for (const auto& [pageW, pageH, picW, picH] :
       {std::array{4800, 6500, 0, 100}, std::array{4800, 6500, 100, 0},
        std::array{300, 6500, 100, 100}, std::array{4800, 500, 100, 100}}) {
    const PrintPlacement p = PlacePrint(pageW, pageH, picW, picH);
    EXPECT_EQ(p.Width(), 0);
    EXPECT_EQ(p.Height(), 0);
  }
}

TEST(SaveNames, ANameWithoutExtensionGetsTheChosenFiltersOne) {
  const struct {
    const char* name;
    int filter;
    const char* expected;
  } cases[] = {
      {"/tmp/result", 1, "/tmp/result.jpg"},   {"/tmp/result", 2, "/tmp/result.bmp"},
      {"/tmp/result.BMP", 1, "/tmp/result.BMP"}, {"/tmp/result.png", 2, "/tmp/result.png"},
      {"/tmp/my.cars/result", 1, "/tmp/my.cars/result.jpg"},  // a dot in a folder is no extension
      {"/tmp/result.", 2, "/tmp/result."},  // a bare dot is an (empty) extension already
  };
  for (const auto& c : cases)
    EXPECT_EQ(WithDefaultExtension(c.name, c.filter), QString(c.expected)) << c.name;
}

// ".bmp" in any case writes a bitmap; every other name gets JPEG data.
TEST(SaveNames, OnlyBmpNamesAreWrittenAsBitmaps) {
  QTemporaryDir dir;
  const struct {
    const char* name;
    const char* signature;
  } cases[] = {
      {"a.bmp", "BM"},          {"b.BMP", "BM"},          {"c.Bmp", "BM"},
      {"d.jpg", "\xFF\xD8"},    {"e.png", "\xFF\xD8"},    {"f.bmp.jpg", "\xFF\xD8"},
      {"g.jpg.bmp", "BM"},      {"h", "\xFF\xD8"},
  };
  QImage picture(10, 6, QImage::Format_RGB888);
  picture.fill(Qt::darkCyan);
  for (const auto& c : cases) {
    ASSERT_TRUE(WritePictureByName(picture, dir.filePath(c.name)).Ok) << c.name;
    QFile file(dir.filePath(c.name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(2).startsWith(c.signature)) << c.name;
  }
}

}  // namespace
