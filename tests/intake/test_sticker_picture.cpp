// The user's sticker pictures: decoded under the codecs' rules, transparency kept only
// where the file has it, reduced above 2048 on a side, padded to power-of-two sides with
// the picture centred and the padding transparent.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "PictureCodecs.h"
#include "StickerPicture.h"

namespace {

// The folder is made anew for each test and deleted with the fixture, so no test can read a file
// another one left behind.
struct StickerFiles : ::testing::Test {
  QTemporaryDir folder;
  QString Path(const char* name) const { return folder.filePath(name); }
};

TEST_F(StickerFiles, PngKeepsItsAlphaAndJpegAndBitmapAreOpaque) {
  QImage withAlpha(3, 2, QImage::Format_ARGB32);
  // The clear pixels still carry the colour 10, 20, 30. ARGB32 is not premultiplied and keeps it
  // at alpha 0, which lets the padding check below tell a copied edge colour from plain zero.
  withAlpha.fill(qRgba(10, 20, 30, 0));
  withAlpha.setPixel(0, 0, qRgba(200, 100, 50, 255));
  withAlpha.setPixel(1, 1, qRgba(200, 100, 50, 128));
  ASSERT_TRUE(withAlpha.save(Path("a.png"), "PNG"));
  QImage opaque(5, 3, QImage::Format_RGB888);
  opaque.fill(QColor(40, 160, 90));
  ASSERT_TRUE(WriteBmp(opaque, Path("b.bmp")).Ok);
  ASSERT_TRUE(WriteJpeg(opaque, Path("c.jpeg")).Ok);

  const LoadedSticker png = LoadSticker(Path("a.png"));
  ASSERT_EQ(png.Refusal.Error, PictureError::None);
  const StickerPicture& p = png.Sticker;
  // Width 3 pads to 4 while height 2 is a power of two already. The one spare column halves to
  // offset 0, so all the padding falls at x = 3.
  EXPECT_EQ(p.Texture.size(), QSize(4, 2));
  EXPECT_EQ(p.Useful, QSize(3, 2));
  EXPECT_EQ(p.Offset, QPoint(0, 0));
  EXPECT_EQ(p.Texture.pixel(0, 0), qRgba(200, 100, 50, 255));
  EXPECT_EQ(qAlpha(p.Texture.pixel(1, 1)), 128);
  EXPECT_EQ(qAlpha(p.Texture.pixel(2, 0)), 0);
  // The padding column: transparent, with the edge's colour for the filtering.
  EXPECT_EQ(p.Texture.pixel(3, 1), qRgba(10, 20, 30, 0));

  for (const char* name : {"b.bmp", "c.jpeg"}) {
    SCOPED_TRACE(name);
    const LoadedSticker loaded = LoadSticker(Path(name));
    ASSERT_EQ(loaded.Refusal.Error, PictureError::None);
    const StickerPicture& s = loaded.Sticker;
    // 5 x 3 grows to 8 x 4. Three spare columns give offset 1 and one spare row gives 0, so
    // columns 0, 6 and 7 and row 3 are padding.
    EXPECT_EQ(s.Texture.size(), QSize(8, 4));
    EXPECT_EQ(s.Offset, QPoint(1, 0));
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) EXPECT_EQ(qAlpha(s.Texture.pixel(x + 1, y)), 255);
    EXPECT_EQ(qAlpha(s.Texture.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(s.Texture.pixel(1, 3)), 0);
  }
}

TEST_F(StickerFiles, LargePicturesAreReducedToTheTextureLimit) {
  struct Case {
    QSize picture, useful, texture;
  };
  // The first row scales by 2048 / 2049: 100 becomes 99.95 and rounds back to 100, then pads to
  // 128. A side of exactly 2048 is left alone, and 1 counts as a power of two.
  const Case cases[] = {
      {{2049, 100}, {2048, 100}, {2048, 128}},
      {{1000, 4096}, {500, 2048}, {512, 2048}},
      {{2048, 2048}, {2048, 2048}, {2048, 2048}},
      {{1, 1}, {1, 1}, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture.width());
    QImage picture(c.picture, QImage::Format_RGB888);
    picture.fill(Qt::white);
    const StickerPicture s = PrepareSticker(picture);
    EXPECT_EQ(s.Useful, c.useful);
    EXPECT_EQ(s.Texture.size(), c.texture);
    EXPECT_EQ(s.Offset, QPoint((c.texture.width() - c.useful.width()) / 2,
                               (c.texture.height() - c.useful.height()) / 2));
  }
}

TEST_F(StickerFiles, TheCodecsRefusalsComeBackUnchanged) {
  QFile broken(Path("broken.jpg"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  // The bytes start as a JPEG does, so a check of the signature alone would accept them.
  broken.write("\xff\xd8\xff not a jpeg");
  // Closing flushes the buffered bytes; LoadSticker opens the file by its path and could otherwise
  // find it empty.
  broken.close();
  EXPECT_EQ(LoadSticker(Path("broken.jpg")).Refusal.Error, PictureError::Format);
  EXPECT_EQ(LoadSticker(Path("absent.png")).Refusal.Error, PictureError::Missing);
  EXPECT_TRUE(LoadSticker(Path("absent.png")).Sticker.Texture.isNull());
}

}  // namespace
