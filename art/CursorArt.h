// The mouse cursors: one 32 x 32 picture with transparency per entry of the cursor table,
// drawn so that the point that acts lies on the entry's hotspot.
#pragma once

#include <QImage>

#include "CursorTable.h"

namespace art {

QImage CursorPicture(const CursorSpec& cursor);

}  // namespace art
