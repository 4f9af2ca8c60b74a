#include "RenderTickRules.h"
ScrollPositions EdgeScroll(const EditorState&, ScrollPositions c, int32_t, int32_t) { return c; }
int32_t PanelCursorFor(const EditorState&) { return 32; }
int32_t NextTickInterval(int32_t e) { return e + 30 < 50 ? 50 : e + 30; }
