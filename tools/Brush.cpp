/*
 * Fills a grid of coverage bytes with a round brush and converts between slider positions and the
 * brush's size and softness. BuildBrush clears the grid and draws circles of growing radius
 * through BrushCircle, which writes its points through PlotBrushCell, where anything outside the
 * grid is dropped. The slider functions hold no state and share KnobY for the track's limits.
 */
#include "Brush.h"

#include <algorithm>
#include <cmath>

namespace brush {

void PlotBrushCell(TBrush& brush, int32_t x, int32_t y, int32_t value) {
  value = std::min(value, 255);
  const int32_t cx = x / 2, cy = y / 2;
  if (cx >= 0 && cx < brush.Width && cy >= 0 && cy < brush.Height)
    brush.BrushCells[static_cast<size_t>(cy) * brush.Width + cx] = static_cast<uint8_t>(value);
}

// Each step plots one point mirrored into all eight octants. The sign of d decides whether r
// shrinks as i grows.
void BrushCircle(TBrush& brush, int32_t cx, int32_t cy, int32_t r, int32_t value) {
  int32_t i = 0;
  int32_t d = 3 - 2 * r;
  int32_t iOld;
  do {
    PlotBrushCell(brush, cx + i, cy + r, value);
    PlotBrushCell(brush, cx - i, cy + r, value);
    PlotBrushCell(brush, cx + i, cy - r, value);
    PlotBrushCell(brush, cx - i, cy - r, value);
    PlotBrushCell(brush, cx + r, cy + i, value);
    PlotBrushCell(brush, cx - r, cy + i, value);
    PlotBrushCell(brush, cx + r, cy - i, value);
    PlotBrushCell(brush, cx - r, cy - i, value);
    iOld = i;
    ++i;
    if (d <= 0) {
      d += 4 * iOld + 10;
    } else if (r != iOld) {
      const int32_t rOld = r;
      --r;
      d += 4 * (iOld - rOld) + 18;
    }
  } while (r != iOld && r > 0);  // a negative radius would never meet i
}

void BuildBrush(TBrush& brush, int32_t size, int32_t soft) {
  size = std::clamp(size, 0, MaxBrushSize);
  soft = std::clamp(soft, 0, size);
  std::fill(brush.BrushCells.begin(), brush.BrushCells.end(), uint8_t{0});
  const int32_t a = 2 * size, b = 2 * soft;
  for (int32_t r = 0; r <= a - b; ++r) BrushCircle(brush, 128, 128, r, 255);
  // Outer circles come later, so in a shared cell the fainter value wins. With size and soft width
  // 50, radius 50 gets 127.5, rounded to 128. A soft width of 0 skips this loop and with it the
  // division by b.
  for (int32_t r = a - b + 1; r <= a; ++r) {
    const double value = std::nearbyint(static_cast<double>(a - r) / b * 255.0);
    BrushCircle(brush, 128, 128, r, static_cast<int32_t>(value));
  }
}

int32_t SoftWidth(int32_t size, float softness) {
  return static_cast<int32_t>(std::nearbyint(static_cast<float>(size) * softness));
}

namespace {

// The lower limit is applied last, so a track shorter than 14 gives 7.
int32_t KnobY(int32_t y, int32_t trackHeight) { return std::max(7, std::min(y, trackHeight - 7)); }

}  // namespace

SizeSliderPosition SizeSlider(int32_t y, int32_t trackHeight) {
  y = KnobY(y, trackHeight);
  const double v = std::nearbyint(static_cast<double>(y) / (trackHeight - 14) * 64.0);
  return {y - 7, MaxBrushSize - std::clamp(static_cast<int32_t>(v), 0, MaxBrushSize)};
}

SoftnessSliderPosition SoftnessSlider(int32_t y, int32_t trackHeight) {
  y = KnobY(y, trackHeight);
  // The clamp is needed at the bottom: on a track of 142, y = 135 gives 135 / 128, which is above
  // 1.
  return {y - 7, std::clamp(static_cast<float>(y) / static_cast<float>(trackHeight - 14), 0.0f, 1.0f)};
}

int32_t SizeSliderY(int32_t size, int32_t trackHeight) {
  const double y = std::nearbyint(static_cast<double>(MaxBrushSize - size) / MaxBrushSize * (trackHeight - 14));
  return KnobY(static_cast<int32_t>(y), trackHeight);
}

int32_t SoftnessSliderY(float softness, int32_t trackHeight) {
  return KnobY(static_cast<int32_t>(std::nearbyint(softness * static_cast<float>(trackHeight - 14))), trackHeight);
}

}  // namespace brush
