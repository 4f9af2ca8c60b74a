#include "PicturePrint.h"

#include <QPainter>
#include <QPrinter>

#include "PrintLayout.h"

QString PrintPictureOn(QPrinter& printer, const QImage& picture, const QString& credit) {
  if (picture.isNull()) return QStringLiteral("There is no picture to print.");
  QPainter painter;
  // Beginning the painter starts the job; the copy count is the printer's, as the print
  // dialog left it.
  if (!painter.begin(&printer))
    return QStringLiteral("The printer \"%1\" could not start the job.").arg(printer.printerName());
  // The painter's device is the printable area, measured in printer pixels.
  const PrintPlacement place = PlacePrint(printer.width(), printer.height(), picture.width(),
                                          picture.height());
  if (place.Width() > 0 && place.Height() > 0) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(place.Left, place.Top, place.Width(), place.Height()), picture);
  }
  // The program sets no font for the credit; a plain 10-point line reads well on paper.
  QFont font = painter.font();
  font.setPointSize(10);
  painter.setFont(font);
  painter.setPen(Qt::black);
  const QRect creditBox(place.CreditX, place.CreditY, std::max(1, printer.width() - place.CreditX),
                        std::max(1, printer.height() - place.CreditY));
  painter.drawText(creditBox, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, credit);
  if (!painter.end() || printer.printerState() == QPrinter::Error)
    return QStringLiteral("The printer \"%1\" reported an error.").arg(printer.printerName());
  return {};
}
