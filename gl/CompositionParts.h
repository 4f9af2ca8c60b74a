// Small pieces both compositions use: the opacity rounding, the blend function, the
// document's origin on the panel and the overlay.
#pragma once

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "GLFuncs.h"
#include "SceneDescription.h"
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

// The element primitives' view of the panel.
QuadView QuadViewOf(const model::ViewTransform& view);

// One layer's tiles at the current modelview transform, lifted by `lift` document rows.
void DrawLayer(const model::ViewTransform& view, const TBuffor_Rysowania& layer, uint8_t alpha,
               float brightness, float lift);

// The armed tool's shapes over the picture, as the scene lists them.
void DrawOverlay(const model::ViewTransform& view, const std::vector<tools::OverlayShape>& overlay);
