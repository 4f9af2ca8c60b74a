#include "CaptionMask.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace caption {
namespace {

// The bitmap measured on and drawn into, at the given density.
QImage Bitmap(double pixelsPerInch) {
  QImage bitmap(MaskSide, MaskSide, QImage::Format_RGB888);
  const int dotsPerMeter = static_cast<int>(pixelsPerInch / 0.0254 + 0.5);
  bitmap.setDotsPerMeterX(dotsPerMeter);
  bitmap.setDotsPerMeterY(dotsPerMeter);
  return bitmap;
}

QFont CaptionFont(const QString& family, int pointSize) {
  QFont font(family);
  font.setPointSize(pointSize);
  // Grey edges only: coloured sub-pixel fringes would read as uneven alpha, since only
  // the blue byte becomes the caption's alpha.
  font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
  return font;
}

struct Extent {
  int Width = 0, Height = 0;
};

Extent Measure(const QString& text, const QFont& font, QPaintDevice& device) {
  const QFontMetrics metrics(font, &device);
  return {metrics.horizontalAdvance(text), metrics.height()};
}

}  // namespace

QString CaptionString(const QString& typed) { return QLatin1Char(' ') + typed + QLatin1Char(' '); }

bool HasVisibleText(const QString& typed) { return !typed.trimmed().isEmpty(); }

CaptionFit FitCaption(const QString& text, const QString& family, double pixelsPerInch) {
  QImage bitmap = Bitmap(pixelsPerInch);
  // Text always grows with the size; the bound only keeps a broken font from looping on.
  constexpr int LargestSize = 4 * MaskSide;
  int size = 1;
  while (size < LargestSize) {
    const Extent next = Measure(text, CaptionFont(family, size + 1), bitmap);
    if (next.Height > MaskSide || next.Width > MaskSide) break;
    ++size;
  }
  const Extent fitted = Measure(text, CaptionFont(family, size), bitmap);
  return {size, fitted.Width, fitted.Height};
}

QImage RenderCaptionMask(const QString& text, const QString& family, const CaptionFit& fit,
                         double pixelsPerInch) {
  QImage bitmap = Bitmap(pixelsPerInch);
  bitmap.fill(Qt::white);
  QPainter painter(&bitmap);
  const QFont font = CaptionFont(family, fit.PointSize);
  painter.setFont(font);
  painter.setPen(Qt::black);
  // Integer halving toward zero; the extent's top edge is where the ascent starts.
  const int left = MaskSide / 2 - fit.Width / 2;
  const int top = MaskSide / 2 - fit.Height / 2;
  painter.drawText(QPoint(left, top + QFontMetrics(font, &bitmap).ascent()), text);
  painter.end();
  return bitmap;
}

}  // namespace caption
