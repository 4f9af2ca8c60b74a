// Before and after: the accepted photo comes back as it was accepted whatever the
// selection did to its alpha, and the side-by-side picture has it on the left and the
// finished picture on the right at the same height.
#include <gtest/gtest.h>

#include "BeforeAfter.h"
#include "MemoryDocument.h"

namespace {

TEST(BeforeAfter, AcceptedPhotoIgnoresTheSelectionsAlpha) {
  MemoryDocument doc;
  doc.Open(3, 2);
  for (int32_t y = 0; y < 2; ++y)
    for (int32_t x = 0; x < 3; ++x) {
      uint8_t* p = doc.state.Doc.PhotoLayer.Pixel(x, y);
      p[0] = static_cast<uint8_t>(10 * x);
      p[1] = static_cast<uint8_t>(100 + y);
      p[2] = 7;
      p[3] = static_cast<uint8_t>(x == 1 ? 0 : 255);  // the body cut out by the selection
    }
  const QImage photo = BeforeAfter::AcceptedPhoto(doc.state);
  ASSERT_EQ(photo.size(), QSize(3, 2));
  for (int32_t y = 0; y < 2; ++y)
    for (int32_t x = 0; x < 3; ++x) EXPECT_EQ(photo.pixel(x, y), qRgb(10 * x, 100 + y, 7)) << x << "," << y;

  doc.state.Doc.DocWidth = 0;  // closed
  EXPECT_TRUE(BeforeAfter::AcceptedPhoto(doc.state).isNull());
}

TEST(BeforeAfter, SideBySideHasBeforeLeftAndAfterRight) {
  QImage before(4, 3, QImage::Format_RGB888);
  before.fill(QColor(255, 0, 0));
  before.setPixelColor(3, 2, QColor(1, 2, 3));  // the corner next to the seam
  QImage after(4, 3, QImage::Format_RGB888);
  after.fill(QColor(0, 0, 255));
  after.setPixelColor(0, 0, QColor(4, 5, 6));
  const QImage both = BeforeAfter::SideBySide(before, after);
  ASSERT_EQ(both.size(), QSize(8, 3));
  EXPECT_EQ(both.copy(0, 0, 4, 3), before);
  EXPECT_EQ(both.copy(4, 0, 4, 3), after);

  // An after picture of another height is brought to the before picture's height.
  QImage tall(2, 6, QImage::Format_RGB888);
  tall.fill(QColor(0, 255, 0));
  const QImage mixed = BeforeAfter::SideBySide(before, tall);
  ASSERT_EQ(mixed.size(), QSize(5, 3));
  EXPECT_EQ(mixed.pixelColor(4, 1), QColor(0, 255, 0));
  EXPECT_EQ(mixed.pixelColor(3, 1), QColor(255, 0, 0));
  EXPECT_TRUE(BeforeAfter::SideBySide(QImage(), after).isNull());
}

}  // namespace
