// The generator's red coupé and its exact body mask, scaled to the size a benchmark
// measures at; null pictures when the data files were not built.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

inline QImage SampleCoupe(QSize size, QImage::Format format) {
  return QImage(QStringLiteral(RESTYLER_BIN_DIR "/sample/coupe-red.jpg"))
      .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
      .convertToFormat(format);
}

inline QImage SampleCoupeMask(QSize size) {
  return QImage(QStringLiteral(RESTYLER_SAMPLE_MASK_DIR "/coupe-red.png"))
      .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
      .convertToFormat(QImage::Format_Grayscale8);
}
