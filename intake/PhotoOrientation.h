// Phone cameras store the sensor's picture as it was read out and record how the camera
// was held in the EXIF orientation tag; the photo is shown turned back upright.
#pragma once

#include <QImage>
#include <QString>

// The EXIF orientation values: where the stored picture's first row and first column
// belong. 1 is already upright; 5 to 8 swap width and height.
enum class Orientation {
  Upright = 1,
  MirroredSideways = 2,
  UpsideDown = 3,
  MirroredUpsideDown = 4,
  Transposed = 5,
  TurnedRight = 6,  // shown after turning the stored picture a quarter clockwise
  Transversed = 7,
  TurnedLeft = 8,
};

// The stored picture turned to show as the camera was held. Any picture format with
// 3 or 4 bytes per pixel is handled byte for byte; the format is kept.
QImage TurnedUpright(const QImage& stored, Orientation orientation);

// The orientation recorded in a JPEG file's EXIF data, Upright when the file has none,
// an unreadable one, or a value outside 1 to 8.
Orientation ExifOrientationOf(const QString& jpegPath);
