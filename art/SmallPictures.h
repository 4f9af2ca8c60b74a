// The small pictures: slider knobs and scroll thumbs, the volume ramp, the element
// chooser's selection frames, the colour chooser's markers and hue strip, and the busy
// picture.
#pragma once

#include <QImage>

namespace art {

QImage VolumeRamp();        // "VOLUME_SCROOL" 106 x 10, opaque
QImage RoundKnob();         // "VOLUME_BAR" 17 x 15
QImage GripKnob();          // "BAR" 17 x 15
QImage ScrollKnob();        // "FELGI_BAR" 17 x 15
QImage SelectionRing();     // "FELGI_SELECTED1" 96 x 96
QImage SelectionSquare();   // "FELGI_SELECTED2" 96 x 96
QImage HorizontalThumb();   // "HORIZONTAL_BAR" 77 x 12
QImage VerticalThumb();     // "VERTICAL_BAR" 12 x 77
QImage HueMarker();         // "RES_PICK_COLOR1" 37 x 11
QImage FieldMarker();       // "RES_PICK_COLOR2" 11 x 11
QImage HueStrip();          // "HUE_STRIP" 29 x 250, opaque
QImage BusyPicture();       // "PROCESS_BUSY" 91 x 22, opaque

// The hue of row y of the strip, in degrees: 360 at the top falling to 0 at row 249.
double HueOfRow(int y);

}  // namespace art
