// The composed picture at one document pixel per pixel, for saving, printing and the
// lowering preparation. Renders the whole document once into an offscreen framebuffer
// through its own view (zoom 1, no scroll, no centring) and reads it back: the
// state's view is never touched, so there is nothing to restore.
#pragma once

#include <QImage>
#include <QRect>

#include "zmienne.h"

class GLSurface;

// Every capture draws in the context of `surface`, the picture panel's, whose textures
// the layers and elements are.
// A top-down RGB888 picture of DocWidth x DocHeight, or a null image when there is no
// document or no GL context can be had. Capturing is true while it runs.
QImage PrintToBMP(EditorState& state, GLSurface* surface);

// The pictures a project gives other editors, drawn by the compositor's own primitives at
// zoom 1 into an offscreen target that starts transparent, with blending off, so that
// what comes back is straight RGBA (QImage::Format_RGBA8888). Null when there is no
// document or no GL context.
// One element alone over the document rectangle `area`, at full opacity (its opacity is
// the layer's), in its colour and, when it matches it, in the photo's light, as the
// composition draws it.
QImage CaptureElement(EditorState& state, GLSurface* surface, const PlacedElement& element, const QRect& area);
// The frozen picture shifted down by the lowering with its top gap filled, exactly as the
// final view draws it twice; its alpha is the body.
QImage CaptureLoweredBody(EditorState& state, GLSurface* surface);
