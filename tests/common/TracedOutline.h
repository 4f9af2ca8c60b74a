// The outlines of the sample photos' cars, traced by hand (tests/vision/fixtures): "x y"
// a line, '#' starts a comment. Filled antialiased, as a user's outline is.
#pragma once

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QString>
#include <QTextStream>

// The outline of `path` filled over a grey picture of `size`; a null picture when the
// file cannot be read.
inline QImage TracedMask(const QString& path, QSize size) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  QPolygonF outline;
  QTextStream in(&file);
  while (!in.atEnd()) {
    const QString line = in.readLine().section('#', 0, 0).trimmed();
    if (line.isEmpty()) continue;
    const QStringList xy = line.split(' ', Qt::SkipEmptyParts);
    if (xy.size() == 2) outline << QPointF(xy[0].toDouble(), xy[1].toDouble());
  }
  QImage mask(size, QImage::Format_Grayscale8);
  mask.fill(0);
  QPainter painter(&mask);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  painter.drawPolygon(outline);
  return mask;
}
