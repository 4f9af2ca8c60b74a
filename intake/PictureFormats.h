// The pieces behind PictureCodecs.h: one decoder and one encoder per file kind, and the
// rules they share. Only the codec sources and their tests include this header.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>

#include "PictureCodecs.h"

inline bool PictureSizeAllowed(int64_t width, int64_t height) {
  return width >= 1 && height >= 1 && width <= MaxPictureSide && height <= MaxPictureSide &&
         width * height <= MaxPicturePixels;
}

// Each decoder is handed an existing file; on success the picture is RGB888 (a PNG
// decoded keeping its alpha: RGBA8888 when the file has transparency).
LoadedPicture DecodeJpeg(const QString& path);
LoadedPicture DecodePng(const QString& path, bool keepAlpha = false);
LoadedPicture DecodeBmp(const QString& path);
// The refusal of a picture whose header states a size PictureSizeAllowed refuses: too
// large when both sides are at least 1, a plain format error otherwise.
LoadedPicture RefusedForSize(int64_t width, int64_t height);

// Any picture as 8-bit RGB, transparent parts laid over white.
QImage FlattenOntoWhite(const QImage& picture);

// Encoders produce the whole file in memory so that the file on disk is written in one go.
struct EncodedPicture {
  QByteArray Bytes;
  QString Message;  // why encoding failed when Bytes is empty
};
EncodedPicture EncodeJpeg(const QImage& rgb888);  // quality 90, baseline, YCbCr
EncodedPicture EncodeBmp(const QImage& rgb888);   // 24 bits per pixel
EncodedPicture EncodePng(const QImage& rgb888);   // 8-bit RGB, not interlaced

// The extension as the file name ends: from the last dot after the last separator,
// the dot included; empty when there is none.
QString ExtensionOf(const QString& name);
