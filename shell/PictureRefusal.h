// The message for a picture file the codecs refused: why, and which file.
#pragma once

#include <QString>

#include "PictureCodecs.h"

struct EditorState;

QString RefusalText(const EditorState& state, const LoadedPicture& loaded, const QString& path);
