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

// Rows: a typed name and the file written for filter entries 1 (JPEG), 2 (bitmap) and
// 3 (PNG). A name the program opens keeps its name and kind whatever the entry.
TEST(SaveNames, TheTypedNameAndTheChosenFilterDecideTheFileName) {
  const struct {
    const char* typed;
    const char* expected[3];
  } cases[] = {
      {"/tmp/r.png", {"/tmp/r.png", "/tmp/r.png", "/tmp/r.png"}},
      {"/tmp/r.PNG", {"/tmp/r.PNG", "/tmp/r.PNG", "/tmp/r.PNG"}},
      {"/tmp/r.jpg", {"/tmp/r.jpg", "/tmp/r.jpg", "/tmp/r.jpg"}},
      {"/tmp/r.jpeg", {"/tmp/r.jpeg", "/tmp/r.jpeg", "/tmp/r.jpeg"}},
      {"/tmp/r.Jpeg", {"/tmp/r.Jpeg", "/tmp/r.Jpeg", "/tmp/r.Jpeg"}},
      {"/tmp/r.bmp", {"/tmp/r.bmp", "/tmp/r.bmp", "/tmp/r.bmp"}},
      {"/tmp/r.BMP", {"/tmp/r.BMP", "/tmp/r.BMP", "/tmp/r.BMP"}},
      {"/tmp/r", {"/tmp/r.jpg", "/tmp/r.bmp", "/tmp/r.png"}},
      {"/tmp/r.tiff", {"/tmp/r.tiff.jpg", "/tmp/r.tiff.bmp", "/tmp/r.tiff.png"}},
      {"/tmp/r.png.gif", {"/tmp/r.png.gif.jpg", "/tmp/r.png.gif.bmp", "/tmp/r.png.gif.png"}},
      {"/tmp/r.", {"/tmp/r.jpg", "/tmp/r.bmp", "/tmp/r.png"}},  // no doubled dot
      // A dot in a folder's name is no extension.
      {"/tmp/my.png/r", {"/tmp/my.png/r.jpg", "/tmp/my.png/r.bmp", "/tmp/my.png/r.png"}},
  };
  for (const auto& c : cases)
    for (int filter = 1; filter <= 3; ++filter)
      EXPECT_EQ(SaveTargetFor(c.typed, filter).FileName, QString(c.expected[filter - 1]))
          << c.typed << " with filter entry " << filter;
  // An entry the dialog did not report falls back to the first.
  EXPECT_EQ(SaveTargetFor("/tmp/r", 0).FileName, QString("/tmp/r.jpg"));
  EXPECT_EQ(SaveTargetFor("/tmp/r", 4).FileName, QString("/tmp/r.jpg"));
}

// Each entry of the save dialog's filter is the kind the rule appends for it.
TEST(SaveNames, TheSaveFilterEntriesMatchTheRule) {
  const QStringList parts = QString(SavePictureFilter).split('|');
  ASSERT_EQ(parts.size(), 6);
  EXPECT_EQ(parts[0], "JPEG Image File (*.jpg)");
  EXPECT_EQ(parts[2], "Bitmaps (*.bmp)");
  for (int entry = 1; entry <= parts.size() / 2; ++entry) {
    const QString pattern = parts[2 * entry - 1];
    ASSERT_TRUE(pattern.startsWith("*.")) << pattern.toStdString();
    EXPECT_EQ(SaveTargetFor("/tmp/r", entry).FileName, "/tmp/r" + pattern.mid(1)) << entry;
  }
}

// The property behind the rule: whatever is typed and chosen, the file written opens
// again with this program's own decoder, at the picture's size, and holds the kind of
// data its extension announces.
TEST(SaveNames, EverySavedFileOpensAgain) {
  QTemporaryDir dir;
  const struct {
    const char* typed;
    const char* signature[3];  // the file's first bytes for filter entries 1, 2, 3
  } cases[] = {
      {"a.png", {"\x89PNG", "\x89PNG", "\x89PNG"}},
      {"b.PNG", {"\x89PNG", "\x89PNG", "\x89PNG"}},
      {"c.bmp", {"BM", "BM", "BM"}},
      {"d.Bmp", {"BM", "BM", "BM"}},
      {"e.jpg", {"\xFF\xD8", "\xFF\xD8", "\xFF\xD8"}},
      {"f.JPEG", {"\xFF\xD8", "\xFF\xD8", "\xFF\xD8"}},
      {"g", {"\xFF\xD8", "BM", "\x89PNG"}},
      {"h.tiff", {"\xFF\xD8", "BM", "\x89PNG"}},
      {"i.bmp.gif", {"\xFF\xD8", "BM", "\x89PNG"}},
  };
  QImage picture(10, 6, QImage::Format_RGB888);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb(25 * x, 40 * y, 90));
  for (const auto& c : cases)
    for (int filter = 1; filter <= 3; ++filter) {
      const SaveTarget target = SaveTargetFor(dir.filePath(c.typed), filter);
      const std::string what = target.FileName.toStdString();
      ASSERT_TRUE(WritePicture(picture, target).Ok) << what;
      QFile file(target.FileName);
      ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << what;
      EXPECT_TRUE(file.read(4).startsWith(c.signature[filter - 1])) << what;
      const LoadedPicture back = LoadPicture(target.FileName);
      ASSERT_EQ(back.Error, PictureError::None) << what;
      EXPECT_EQ(back.Picture.size(), picture.size()) << what;
      if (target.Kind != PictureKind::Jpeg) EXPECT_EQ(back.Picture, picture) << what;
      QFile::remove(target.FileName);
    }
}

}  // namespace
