// The program's icon for the desktop's menus and file managers: the coupé of the splash
// in signal orange on a graphite plate, with the wordmark's speed bars above it.
#pragma once

#include <QImage>

namespace art {

// The sizes desktops look for in the hicolor icon theme.
inline constexpr int ProgramIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

QImage ProgramIcon(int side);  // side x side, transparent outside the plate

}  // namespace art
