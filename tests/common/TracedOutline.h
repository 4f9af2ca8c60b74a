// The hand-traced outlines of the sample photos (fixtures/): read as polygons, filled
// antialiased into masks where half coverage counts as inside, and measured against.
#pragma once

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QString>
#include <QTextStream>
#include <algorithm>
#include <cmath>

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

// How far (x, y) lies from the closed outline's nearest edge.
inline double DistanceToOutline(const QPolygonF& outline, double x, double y) {
  double best = 1e9;
  for (int k = 0; k < outline.size(); ++k) {
    const QPointF a = outline[k], b = outline[(k + 1) % outline.size()];
    const QPointF ab = b - a, ap = QPointF(x, y) - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(ap, ab) / length2, 0.0, 1.0) : 0.0;
    best = std::min(best, std::hypot(ap.x() - t * ab.x(), ap.y() - t * ab.y()));
  }
  return best;
}

}  // namespace hand_traced
