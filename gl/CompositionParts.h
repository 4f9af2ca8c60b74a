// Small pieces both compositions use: the opacity rounding, the blend function, the
// document's origin on the panel and the outline being drawn.
#pragma once

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "ViewTransform.h"
#include "zmienne.h"

// Nearest integer, halves to the even neighbour (the default rounding mode), kept to a byte
// so that an opacity outside 0..1 cannot wrap around.
inline uint8_t RoundToByte(double value) {
  return static_cast<uint8_t>(std::clamp(std::nearbyint(value), 0.0, 255.0));
}

inline void NormalBlending() {
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// Where the document's origin lies on the panel.
inline float OriginX(const model::ViewTransform& view) {
  return view.ViewOffsetX() - static_cast<float>(view.ScrollX.Value);
}
inline float OriginY(const model::ViewTransform& view) {
  return view.ViewOffsetY() - static_cast<float>(view.ScrollY.Value);
}

inline void TranslateToDocument(const model::ViewTransform& view) {
  glTranslatef(OriginX(view), OriginY(view), 0.0f);
}

// The outline being drawn: committed points and the one following the pointer, blinking
// between black and white (blending is off, so the 128 does not show).
void DrawOutline(const EditorState& state, const model::ViewTransform& view, uint32_t t);
