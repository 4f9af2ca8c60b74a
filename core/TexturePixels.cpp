#include "TexturePixels.h"
TexturePixels PixelsFromGraphic(const QImage&) { return {}; }
TexturePixels PixelsFromMask(const QImage&) { return {}; }
