// Reading and writing the user's pictures. The decoder is chosen by the file name's
// extension alone, never by content; pictures come out as 8-bit RGB. Writes go to a
// temporary file beside the target and replace it only when complete.
#pragma once

#include <QImage>
#include <QString>

enum class PictureError {
  None,
  Missing,  // no such file
  Format,   // extension not supported, data unreadable, or picture too large
};

struct LoadedPicture {
  QImage Picture;  // QImage::Format_RGB888 when Error is None
  PictureError Error = PictureError::None;
};

// ".bmp", ".jpg", ".jpeg", ".png" after lower-casing; anything else is a format error.
LoadedPicture LoadPicture(const QString& path);

struct WriteResult {
  bool Ok = false;
  QString Message;  // the system's reason when not Ok
};

// JPEG: quality 90, colour, baseline. BMP: 24 bits per pixel.
WriteResult WriteJpeg(const QImage& picture, const QString& path);
WriteResult WriteBmp(const QImage& picture, const QString& path);

// The save rules shared by the retouch window and the final view: a name without an
// extension gets ".jpg" (filter entry 1) or ".bmp" (any other entry).
QString WithDefaultExtension(const QString& name, int filterIndex);
// A ".bmp" name (any case) is written as a bitmap, every other as JPEG.
WriteResult WritePictureByName(const QImage& picture, const QString& path);
