// The hand-traced outlines of the sample photos (fixtures/): read as polygons, and
// filled antialiased into masks where half coverage counts as inside.
#pragma once

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QString>
#include <QTextStream>

namespace hand_traced {

// "x y" a line, '#' starts a comment; empty when the file cannot be read.
inline QPolygonF ReadOutline(const QString& path) {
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
  return outline;
}

inline QImage FilledMask(const QPolygonF& outline, QSize size) {
  if (outline.isEmpty()) return {};
  QImage mask(size, QImage::Format_Grayscale8);
  mask.fill(0);
  QPainter painter(&mask);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  painter.drawPolygon(outline);
  return mask;
}

inline QImage TracedMask(const QString& path, QSize size) { return FilledMask(ReadOutline(path), size); }

}  // namespace hand_traced
