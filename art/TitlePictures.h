// The pictures that present the program: the splash shown while it starts and the
// credits shown in the middle of the black full-screen backdrop.
#pragma once

#include <QImage>

namespace art {

QImage SplashPicture();   // "INTRO" 350 x 256
QImage CreditsPicture();  // data/credits.bmp 480 x 200, on black

}  // namespace art
