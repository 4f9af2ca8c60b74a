// Writes the pictures of doc/finishes: each sample car before painting and painted in
// every finish, side by side, made by the same stamps and finished paint the editor
// uses. Run by hand: finish_pictures <shared samples folder> <outline folder> <out folder>.
#include <QGuiApplication>
#include <QPainter>
#include <cstdio>

#include "PaintedPhoto.h"

namespace {

struct Car {
  const char* name;
  uint32_t colour;  // 0x00BBGGRR
  const char* colourName;
};

// The outline's bounds with a margin, the crop every panel shows.
QRect CarBounds(const QImage& mask) {
  // Uniting a null rectangle with another gives the other one, so the first marked pixel starts
  // the bounds and they do not stretch from the origin.
  QRect bounds;
  for (int y = 0; y < mask.height(); ++y)
    for (int x = 0; x < mask.width(); ++x)
      if (mask.constScanLine(y)[x] != 0) bounds |= QRect(x, y, 1, 1);
  // A twenty-fifth of the width on all four sides: bounds 500 wide get 20 pixels. The intersection
  // keeps the crop inside the mask at the picture's edges.
  const int margin = bounds.width() / 25;
  return bounds.adjusted(-margin, -margin, margin, margin).intersected(mask.rect());
}

}  // namespace

int main(int argc, char** argv) {
  // Drawing text with QPainter needs the application object, so it must exist before the first
  // sheet.
  QGuiApplication app(argc, argv);
  if (argc != 4) {
    std::fprintf(stderr, "usage: finish_pictures <samples folder> <outline folder> <out folder>\n");
    return 2;
  }
  const QString samples = argv[1], outlines = argv[2], out = argv[3];
  // Read as blue, green, red, 0x782814 is blue 0x78, green 0x28 and red 0x14.
  const Car cars[] = {{"node-opencv_car1", 0x0000FF, "red"}, {"node-opencv_car2", 0x782814, "dark blue"}};
  constexpr int PanelWidth = 640, Columns = 2;
  for (const Car& car : cars) {
    PaintedPhoto photo;
    // A failure ends the run at once; sheets saved for earlier cars stay on disk.
    if (!photo.Load(samples + "/" + car.name + ".jpg", outlines + "/" + car.name + ".outline", car.colour)) {
      std::fprintf(stderr, "%s: cannot read the photo or its outline\n", car.name);
      return 1;
    }
    const QRect crop = CarBounds(photo.mask);
    // Keeps the crop's proportions: 800 x 400 gives panels 640 x 320.
    const int panelHeight = crop.height() * PanelWidth / crop.width();
    // The photo's panel plus one per finish, rounded up to whole rows: five panels in two columns
    // give (5 + 1) / 2 = 3.
    const int rows = (1 + static_cast<int>(PaintFinishes.size()) + Columns - 1) / Columns;
    QImage sheet(PanelWidth * Columns, panelHeight * rows, QImage::Format_RGB888);
    // A new QImage holds undefined pixels, and an odd number of panels leaves the last cell
    // undrawn.
    sheet.fill(Qt::black);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QFont font("DejaVu Sans");
    font.setPixelSize(18);
    font.setBold(true);
    painter.setFont(font);
    // Cells fill row by row: index 3 lands in column 1, row 1.
    const auto panel = [&](int index, const QImage& picture, const QString& label) {
      const QRect to((index % Columns) * PanelWidth, (index / Columns) * panelHeight, PanelWidth, panelHeight);
      painter.drawImage(to, picture, crop);
      // The black copy one pixel right and down keeps the white label readable on bright paint.
      painter.setPen(Qt::black);
      painter.drawText(to.adjusted(11, 9, 0, 0), Qt::AlignLeft | Qt::AlignTop, label);
      painter.setPen(Qt::white);
      painter.drawText(to.adjusted(10, 8, 0, 0), Qt::AlignLeft | Qt::AlignTop, label);
    };
    QImage before(photo.doc.state.Doc.DocWidth, photo.doc.state.Doc.DocHeight, QImage::Format_RGB888);
    // Rows are reached through scanLine because QImage pads each to a multiple of four bytes.
    for (int y = 0; y < before.height(); ++y)
      for (int x = 0; x < before.width(); ++x)
        std::memcpy(before.scanLine(y) + 3 * x, photo.doc.state.Doc.PhotoLayer.Pixel(x, y), 3);
    panel(0, before, "photo");
    int index = 1;
    for (PaintFinish finish : PaintFinishes)
      panel(index++, photo.Painted(finish),
            QString::fromLatin1(FinishName(finish).data(), static_cast<int>(FinishName(finish).size())) + ", " +
                car.colourName);
    // Painting must be finished before the sheet is saved.
    painter.end();
    const QString path = out + "/" + car.name + "-finishes.png";
    if (!sheet.save(path)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      return 1;
    }
    std::printf("%s\n", qPrintable(path));
  }
  return 0;
}
