// The composed picture at one document pixel per pixel, for saving, printing and the
// lowering preparation. Renders the whole document once into an offscreen framebuffer
// through its own view (zoom 1, no scroll, no centring) and reads it back: the
// state's view is never touched, so there is nothing to restore.
#pragma once

#include <QImage>

#include "zmienne.h"

// A top-down RGB888 picture of DocWidth x DocHeight, or a null image when there is no
// document or no GL context can be had. Capturing is true while it runs.
QImage PrintToBMP(EditorState& state);
