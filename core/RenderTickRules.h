// The render tick's rules that need neither drawing nor the view: the panel cursor and
// the next timer interval. (The view's own decisions, edge scrolling and picking, are
// the model's FrameDecisions.)
#pragma once

#include <cstdint>

#include "zmienne.h"

// Cursor number for the panel: 13 + OutlineSubtract while outlining, 32 for no mode.
int32_t PanelCursorFor(const EditorState& state);
// elapsed + 30 ms, at least 50.
int32_t NextTickInterval(int32_t elapsedMs);
// In the lowering and final-view groups: whether the lowered picture is shown (no mode,
// the drag, pan and zoom) rather than the body mask being edited.
bool ShowsLoweredPicture(model::ToolMode mode);
