// Pictures in huge-page blocks must behave as any QImage: zero at first, rows where
// QImage expects them, and writes after a copy never reaching the copy.
#include <gtest/gtest.h>

#include "HugePages.h"

TEST(HugePagePicture, LargeAndSmallPicturesStartZeroWithQImageRows) {
  struct Case {
    int width, height;
    QImage::Format format;
  };
  for (const Case c : {Case{4000, 3000, QImage::Format_RGB888}, Case{2001, 1500, QImage::Format_RGB888},
                       Case{1500, 1000, QImage::Format_RGBA8888}, Case{7, 3, QImage::Format_RGB888}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    QImage picture = huge_pages::Picture(c.width, c.height, c.format);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(c.width, c.height));
    EXPECT_EQ(picture.format(), c.format);
    EXPECT_EQ(picture.bytesPerLine(), QImage(c.width, 1, c.format).bytesPerLine());
    for (int y : {0, c.height / 2, c.height - 1})
      for (qsizetype i = 0; i < picture.bytesPerLine(); ++i)
        ASSERT_EQ(picture.constScanLine(y)[i], 0) << "row " << y << " byte " << i;
    // The last byte of the last row is writable.
    picture.scanLine(c.height - 1)[picture.bytesPerLine() - 1] = 9;
  }
}

TEST(HugePagePicture, CopiesDetachAndOutliveTheOriginal) {
  QImage copy;
  {
    QImage picture = huge_pages::Picture(3000, 2000, QImage::Format_RGB888);
    picture.scanLine(10)[30] = 200;
    copy = picture;
    picture.scanLine(10)[30] = 50;  // detaches from the copy
    EXPECT_EQ(picture.constScanLine(10)[30], 50);
  }
  EXPECT_EQ(copy.constScanLine(10)[30], 200);
  copy.scanLine(1999)[0] = 1;
  EXPECT_EQ(copy.pixelColor(0, 1999).red(), 1);
}

TEST(HugePagePicture, ImpossibleSizesGiveANullPicture) {
  EXPECT_TRUE(huge_pages::Picture(0, 10, QImage::Format_RGB888).isNull());
  EXPECT_TRUE(huge_pages::Picture(10, -1, QImage::Format_RGB888).isNull());
}
