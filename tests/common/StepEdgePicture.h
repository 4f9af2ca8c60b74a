// A picture with one step edge whose place is known exactly: dark where `inside` holds,
// light elsewhere, sampled 4 x 4 per pixel so the step is antialiased as a camera would
// see it, with a few grey levels of seeded noise on top.
#pragma once

#include <QColor>
#include <QImage>
#include <algorithm>
#include <functional>
#include <random>

inline QImage StepEdgePicture(int width, int height, const std::function<bool(double, double)>& inside) {
  QImage picture(width, height, QImage::Format_RGBA8888);
  std::mt19937 noise(7);
  std::uniform_int_distribution<int> grain(-6, 6);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      int covered = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) covered += inside(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4) ? 1 : 0;
      const int grey = std::clamp(200 - 150 * covered / 16 + grain(noise), 0, 255);
      picture.setPixelColor(x, y, QColor(grey, grey, std::min(255, grey + 10)));
    }
  return picture;
}
