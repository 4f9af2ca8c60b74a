// The render tick's decisions that need no drawing: edge scrolling while outlining,
// the panel cursor and the next timer interval.
#pragma once

#include <cstdint>

#include "zmienne.h"

struct ScrollPositions {
  int32_t X = 0, Y = 0;
};
// New scroll-bar positions for a pointer resting near a panel edge while outlining,
// kept within 0 .. the scroll ranges.
ScrollPositions EdgeScroll(const EditorState& state, ScrollPositions current, int32_t panelWidth,
                           int32_t panelHeight);
// Cursor number for the panel: 13 + OutlineSubtract while outlining, 32 for no mode.
int32_t PanelCursorFor(const EditorState& state);
// elapsed + 30 ms, at least 50.
int32_t NextTickInterval(int32_t elapsedMs);
