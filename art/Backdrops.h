// The window backdrops: the main editor, the retouch window and the three pickers. Each
// carries the trays, slots and captions around where the window places its controls.
#pragma once

#include <QImage>

namespace art {

QImage MainBackdrop();            // "RES_EDITMAIN_BACK" 1024 x 768
QImage RetouchBackdrop();         // "RES_RESTOREMAIN_BACK" 1024 x 768
QImage ColourChooserBackdrop();   // "COLORCHOOSER_BACK" 300 x 300
QImage ElementsChooserBackdrop(); // "ELEMENTSCHOOSER_BACK" 350 x 240
QImage CaptionEditorBackdrop();   // "NAPISEDITOR_BACK" 400 x 160

}  // namespace art
