// Reading back what a GL panel shows, for the tests that draw.
#pragma once

#include <QColor>
#include <QImage>
#include <functional>

#include "GLFuncs.h"
#include "GLPanelView.h"

// One frame drawn by `draw` inside the panel's paint, as the panel shows it. The
// panel's context is current again afterwards.
inline QImage ReadBackFrame(GLPanelView& panel, const GLViewHandles& gl,
                            const std::function<void()>& draw) {
  panel.OnRender = [&] {
    draw();
    PresentView(gl);
  };
  QImage image = panel.ReadBack();
  panel.OnRender = nullptr;
  panel.MakeCurrent();
  return image;
}

// The colour at logical pixel (x, y), whatever the screen's pixel density.
inline QColor LogicalPixel(const QImage& image, int x, int y) {
  const qreal dpr = image.devicePixelRatio();
  return image.pixelColor(static_cast<int>(x * dpr), static_cast<int>(y * dpr));
}
