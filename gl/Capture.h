// The composed picture at one document pixel per pixel, for saving, printing and the
// lowering preparation. Renders the whole document once into an offscreen framebuffer
// at zoom 1 without centring and reads it back; every view setting is restored.
#pragma once

#include <QImage>

#include "zmienne.h"

// A top-down RGB888 picture of DocWidth x DocHeight, or a null image when there is no
// document or no GL context can be had. Capturing is true while it runs.
QImage PrintToBMP(EditorState& state);
