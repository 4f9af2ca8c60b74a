// The pieces behind PictureCodecs.h: one decoder and one encoder per file kind, and the
// rules they share. Only the codec sources and their tests include this header.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>

#include "PictureCodecs.h"

// Pictures beyond these are refused from their header alone, before any pixel memory is
// taken: a few hundred bytes of a damaged or hostile file must not claim gigabytes.
inline constexpr int64_t MaxPicturePixels = 100'000'000;
inline constexpr int64_t MaxPictureSide = 30'000;

inline bool PictureSizeAllowed(int64_t width, int64_t height) {
  return width >= 1 && height >= 1 && width <= MaxPictureSide && height <= MaxPictureSide &&
         width * height <= MaxPicturePixels;
}

// Each decoder is handed an existing file; on success the picture is RGB888.
LoadedPicture DecodeJpeg(const QString& path);
LoadedPicture DecodePng(const QString& path);
LoadedPicture DecodeBmp(const QString& path);

// Any picture as 8-bit RGB, transparent parts laid over white.
QImage FlattenOntoWhite(const QImage& picture);

// Encoders produce the whole file in memory so that the file on disk is written in one go.
struct EncodedPicture {
  QByteArray Bytes;
  QString Message;  // why encoding failed when Bytes is empty
};
EncodedPicture EncodeJpeg(const QImage& rgb888);  // quality 90, baseline, YCbCr
EncodedPicture EncodeBmp(const QImage& rgb888);   // 24 bits per pixel

// The extension as the file name ends: from the last dot after the last separator,
// the dot included; empty when there is none.
QString ExtensionOf(const QString& name);
