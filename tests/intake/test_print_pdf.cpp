// One real print: the printing routine writes a PDF through Qt's PDF printer at high
// resolution, pdftoppm renders the page, and the page is looked at.
#include <gtest/gtest.h>

#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include "PicturePrint.h"
#include "PrintLayout.h"

namespace {

constexpr int RenderDpi = 100;

int Lightness(QRgb c) { return (qRed(c) + qGreen(c) + qBlue(c)) / 3; }

TEST(PrintPdf, ThePictureFillsItsRectangleAndTheCreditLineStandsBelowIt) {
  QTemporaryDir dir;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath("page.pdf"));
  printer.setPageSize(QPageSize(QPageSize::A4));
  QImage picture(300, 200, QImage::Format_RGB888);
  picture.fill(QColor(200, 30, 40));

  ASSERT_EQ(PrintPictureOn(printer, picture, QStringLiteral("Made with Restyler")), QString());

  QProcess render;
  render.start("pdftoppm", {"-png", "-r", QString::number(RenderDpi), "-f", "1", "-l", "1",
                            "-singlefile", dir.filePath("page.pdf"), dir.filePath("page")});
  ASSERT_TRUE(render.waitForFinished(60000)) << "pdftoppm (poppler-utils) is needed";
  ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
  const QImage page(dir.filePath("page.png"));
  ASSERT_FALSE(page.isNull());

  // From printer pixels of the printable area to pixels of the rendered paper.
  const double scale = double(RenderDpi) / printer.resolution();
  const QPoint margin = printer.pageLayout().paintRectPixels(printer.resolution()).topLeft();
  const auto onPage = [&](double x, double y) {
    return QPoint(int((margin.x() + x) * scale), int((margin.y() + y) * scale));
  };
  const PrintPlacement place = PlacePrint(printer.width(), printer.height(), 300, 200);
  ASSERT_GT(place.Width(), 1000);  // enlarged at printer resolution

  const QRgb centre = page.pixel(onPage((place.Left + place.Right) / 2.0, (place.Top + place.Bottom) / 2.0));
  EXPECT_NEAR(qRed(centre), 200, 10);
  EXPECT_NEAR(qGreen(centre), 30, 10);
  EXPECT_NEAR(qBlue(centre), 40, 10);
  // Just outside the rectangle's corners the paper is white.
  EXPECT_GT(Lightness(page.pixel(onPage(place.Left - 40, place.Top - 40))), 245);
  EXPECT_GT(Lightness(page.pixel(onPage(place.Right + 40, place.Bottom + 40))), 245);

  // The credit line: dark ink on white, in a box starting at its corner.
  const QPoint from = onPage(place.CreditX, place.CreditY);
  const QPoint to = onPage(place.CreditX + 1500, place.CreditY + 200);
  int dark = 0, all = 0;
  for (int y = from.y(); y < to.y(); ++y)
    for (int x = from.x(); x < to.x(); ++x, ++all)
      if (Lightness(page.pixel(x, y)) < 100) ++dark;
  EXPECT_GT(dark, 20);
  EXPECT_LT(dark, all / 2);
  // Nothing is printed left of the credit line's start at that height.
  const QPoint before = onPage(place.CreditX - 60, place.CreditY + 60);
  EXPECT_GT(Lightness(page.pixel(before)), 245);
}

}  // namespace
