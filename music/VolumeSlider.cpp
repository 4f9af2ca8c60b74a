/*
 * Turns a pointer position into a thumb offset and that into a volume.
 */
#include "VolumeSlider.h"

#include <algorithm>

namespace music {

int ThumbOffsetAt(int barX, int barWidth) {
  // The max keeps clamp's bounds ordered on narrow bars.
  return std::clamp(barX, ThumbGrip, std::max(ThumbGrip, barWidth)) - ThumbGrip;
}

float VolumeAtOffset(int offset, int barWidth) {
  if (barWidth <= 0) return 0.0f;
  return std::clamp(static_cast<float>(offset) / static_cast<float>(barWidth), 0.0f, 1.0f);
}

}  // namespace music
