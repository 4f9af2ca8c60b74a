// One look for everything the program does not draw itself: message boxes, file and
// print dialogs, tooltips. They take the program's graphite grounds and orange accent
// from one application palette, under Qt's Fusion style, which follows the palette fully
// (the desktop's own style or native dialogs would ignore it and show light grey boxes
// over the dark windows).
#pragma once

#include <QPalette>

QPalette ProgramPalette();

// Sets the Fusion style and ProgramPalette on the running QApplication.
void ApplyProgramTheme();
