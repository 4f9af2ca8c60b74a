// Reading and writing the user's pictures. The decoder is chosen by the file name's
// extension alone, never by content; pictures come out as 8-bit RGB. Writes go to a
// temporary file beside the target and replace it only when complete.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <cstdint>
#include <optional>

enum class PictureError {
  None,
  Missing,   // no such file
  Format,    // extension not supported or data unreadable
  TooLarge,  // the header states a size beyond the limits below
};

// Pictures beyond these are refused from their header alone, before any pixel memory is
// taken: a few hundred bytes of a damaged or hostile file must not claim gigabytes.
inline constexpr int64_t MaxPicturePixels = 100'000'000;
inline constexpr int64_t MaxPictureSide = 30'000;

struct LoadedPicture {
  QImage Picture;  // QImage::Format_RGB888 when Error is None
  PictureError Error = PictureError::None;
  QSize StatedSize;  // what the header claims, when the error is TooLarge
};

// ".bmp", ".jpg", ".jpeg", ".png" after lower-casing; anything else is a format error.
// A JPEG comes out turned the way its EXIF orientation says the camera was held.
LoadedPicture LoadPicture(const QString& path);
// As LoadPicture, but a PNG with transparency keeps it (Format_RGBA8888).
LoadedPicture LoadPictureKeepingAlpha(const QString& path);

enum class PictureKind { Jpeg, Bmp, Png };
// The kind LoadPicture decodes a name as, or none when it refuses the name.
std::optional<PictureKind> KindOfName(const QString& name);

struct WriteResult {
  bool Ok = false;
  QString Message;  // the system's reason when not Ok
};

// JPEG: quality 90, colour, baseline. BMP: 24 bits per pixel. PNG: 8-bit RGB.
WriteResult WriteJpeg(const QImage& picture, const QString& path);
WriteResult WriteBmp(const QImage& picture, const QString& path);
WriteResult WritePng(const QImage& picture, const QString& path);

// The save dialogs' filter, shared by the retouch window and the final view; its entries
// are the filter indices SaveTargetFor understands.
inline const char* const SavePictureFilter =
    "JPEG Image File (*.jpg)|*.jpg|Bitmaps (*.bmp)|*.bmp|PNG Image File (*.png)|*.png";

struct SaveTarget {
  QString FileName;
  PictureKind Kind = PictureKind::Jpeg;
};
// The one save rule: a typed name that LoadPicture would open keeps its name and is
// written as that kind, so every saved file opens again. Any other name (no extension,
// an unknown one, a bare trailing dot) gets the chosen filter entry's extension
// appended: 2 ".bmp", 3 ".png", any other entry ".jpg".
SaveTarget SaveTargetFor(const QString& typed, int filterIndex);
WriteResult WritePicture(const QImage& picture, const SaveTarget& target);
