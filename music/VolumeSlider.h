// The volume slider: a thumb dragged along a bar. Its offset from the bar's left edge over
// the bar's width is the volume, wherever the volume is set from, and never more than 1.
#pragma once

namespace music {

// The thumb's hot spot sits this far into it.
inline constexpr int ThumbGrip = 7;

// Thumb offset from the bar's left edge for a press or drag at bar x.
int ThumbOffsetAt(int barX, int barWidth);

// offset / barWidth, clamped to 0 .. 1.
float VolumeAtOffset(int offset, int barWidth);

}  // namespace music
