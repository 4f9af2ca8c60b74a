// A caption's bitmap: the size search stops on whichever of height and width first
// outgrows the bitmap, and the text is drawn grey-edged black on white, centred.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <memory>

#include "CaptionMask.h"

namespace {

using caption::CaptionFit;
using caption::MaskSide;

const QString Family = QStringLiteral("DejaVu Sans");

class CaptionMask : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "test_caption_mask";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) app_ = std::make_unique<QGuiApplication>(argc, argv);
  }
  // Gone before the program's statics are, which the application still needs.
  static void TearDownTestSuite() { app_.reset(); }

  // Width and height of the text at a size, measured the way a 96 dpi bitmap sees it.
  static QSize ExtentAt(const QString& text, int pointSize) {
    QImage device(1, 1, QImage::Format_RGB888);
    device.setDotsPerMeterX(3780);
    device.setDotsPerMeterY(3780);
    QFont font(Family);
    font.setPointSize(pointSize);
    const QFontMetrics metrics(font, &device);
    return {metrics.horizontalAdvance(text), metrics.height()};
  }

  // The inked pixels' bounding box (any pixel darker than the white ground).
  static QRect InkBox(const QImage& mask) {
    QRect box;
    for (int y = 0; y < mask.height(); ++y) {
      const uchar* row = mask.constScanLine(y);
      for (int x = 0; x < mask.width(); ++x)
        if (row[x * 3 + 2] < 255) box |= QRect(x, y, 1, 1);
    }
    return box;
  }

  static inline std::unique_ptr<QGuiApplication> app_;
};

TEST_F(CaptionMask, TheSizeSearchStopsAtWhicheverSideFirstOutgrowsTheBitmap) {
  struct Case {
    const char* typed;
    bool limitedByHeight;
  };
  const Case cases[] = {
      {"i", true},                               // one narrow letter
      {"The quick brown fox jumps over", false},  // 30 characters
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const QString text = caption::CaptionString(QString::fromLatin1(c.typed));
    const CaptionFit fit = caption::FitCaption(text, Family);
    ASSERT_GE(fit.PointSize, 2);
    const QSize fitted = ExtentAt(text, fit.PointSize), next = ExtentAt(text, fit.PointSize + 1);
    EXPECT_EQ(fit.Width, fitted.width());
    EXPECT_EQ(fit.Height, fitted.height());
    EXPECT_LE(fitted.width(), MaskSide);
    EXPECT_LE(fitted.height(), MaskSide);
    // One size more breaks exactly the limiting side.
    EXPECT_EQ(next.height() > MaskSide, c.limitedByHeight);
    EXPECT_EQ(next.width() > MaskSide, !c.limitedByHeight);
  }
}

TEST_F(CaptionMask, TextIsDrawnCentredAndFillsTheLimitingSide) {
  struct Case {
    const char* typed;
    int minInkWidth, minInkHeight;
  };
  const Case cases[] = {
      {"i", 20, 300},
      {"The quick brown fox jumps over", 440, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const QString text = caption::CaptionString(QString::fromLatin1(c.typed));
    const CaptionFit fit = caption::FitCaption(text, Family);
    const QImage mask = caption::RenderCaptionMask(text, Family, fit);
    ASSERT_EQ(mask.size(), QSize(MaskSide, MaskSide));
    ASSERT_EQ(mask.format(), QImage::Format_RGB888);
    const QRect ink = InkBox(mask);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.width(), c.minInkWidth);
    EXPECT_GE(ink.height(), c.minInkHeight);
    // Symmetric margins (the two added spaces), no letter cut at the bitmap's edge.
    EXPECT_NEAR(ink.center().x(), MaskSide / 2, 6);
    EXPECT_GT(ink.left(), 0);
    EXPECT_LT(ink.right(), MaskSide - 1);
    EXPECT_GT(ink.top(), 0);
    EXPECT_LT(ink.bottom(), MaskSide - 1);
  }
}

TEST_F(CaptionMask, TypedSpacesStayPartOfTheCaption) {
  // Trailing spaces take room on the right, so the letters sit left of the middle.
  const QString text = caption::CaptionString(QStringLiteral("abc     "));
  EXPECT_EQ(text, QStringLiteral(" abc      "));
  const CaptionFit fit = caption::FitCaption(text, Family);
  const CaptionFit unspaced = caption::FitCaption(caption::CaptionString("abc"), Family);
  EXPECT_LT(fit.PointSize, unspaced.PointSize);
  const QRect ink = InkBox(caption::RenderCaptionMask(text, Family, fit));
  EXPECT_LT(ink.center().x(), MaskSide / 2 - 60);
}

TEST_F(CaptionMask, EdgesAreGreyWithoutColourFringes) {
  // Only the blue byte becomes alpha: a sub-pixel fringe would make the edges uneven.
  const QString text = caption::CaptionString(QStringLiteral("Wavy &@ 9"));
  const QImage mask = caption::RenderCaptionMask(text, Family, caption::FitCaption(text, Family));
  int grey = 0;
  for (int y = 0; y < mask.height(); ++y) {
    const uchar* row = mask.constScanLine(y);
    for (int x = 0; x < mask.width(); ++x) {
      const uchar* p = row + x * 3;
      ASSERT_TRUE(p[0] == p[1] && p[1] == p[2]) << x << "," << y;
      if (p[2] > 0 && p[2] < 255) ++grey;
    }
  }
  EXPECT_GT(grey, 0);  // antialiased, not hard black and white
}

TEST(CaptionText, OnlyTextWithALetterOrSignShowsAnything) {
  struct Case {
    const char* typed;
    bool visible;
  };
  const Case cases[] = {{"", false}, {" ", false}, {"   \t ", false},
                        {"a", true}, {" . ", true}, {"  abc  ", true}};
  for (const Case& c : cases)
    EXPECT_EQ(caption::HasVisibleText(QString::fromLatin1(c.typed)), c.visible) << '"' << c.typed << '"';
}

}  // namespace
