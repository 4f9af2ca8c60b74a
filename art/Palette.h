// The one palette (its colours in Tones.h, shared with the widgets) and the fonts every
// picture of the program is drawn with, so that the buttons, backdrops and cursors read
// as one piece of work.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include "Tones.h"

namespace art {

// Loads DejaVu Sans and Font Awesome from the distribution's font folders. On failure
// the message names the missing file and the package that provides it.
bool LoadFonts(QString* error);

QFont LabelFont(qreal pixelSize);  // DejaVu Sans Condensed Bold: button labels, captions
QFont TitleFont(qreal pixelSize);  // DejaVu Sans Bold: the program's name, headings
QFont TextFont(qreal pixelSize);   // DejaVu Sans Book: taglines and credits
QFont IconFont(qreal pixelSize);   // Font Awesome 4.7

}  // namespace art
