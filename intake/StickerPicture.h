// The user's own stickers: a picture file dropped on the panel becomes a texture picture
// like the catalogue's, reduced to at most 2048 on a side and padded to power-of-two
// sides with the picture centred. A PNG keeps its transparency; a JPEG or bitmap is
// opaque. Pure: the texture itself is made by the GL side from Texture.
#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <cstdint>

#include "PictureCodecs.h"

inline constexpr int32_t MaxStickerSide = 2048;

struct StickerPicture {
  QImage Texture;  // ARGB32, sides powers of two; the padding is transparent
  QSize Useful;    // the picture inside it
  QPoint Offset;   // where the picture's top-left pixel lies in Texture
};

// Null Texture for a null picture.
StickerPicture PrepareSticker(const QImage& picture);

struct LoadedSticker {
  StickerPicture Sticker;
  LoadedPicture Refusal;  // its Error is None when Sticker holds the picture
};
// Decodes by extension under the codecs' limits, as a photo is opened.
LoadedSticker LoadSticker(const QString& path);
