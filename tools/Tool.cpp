#include "Tool.h"

#include "RenderTickRules.h"

namespace tools {

int32_t Tool::CursorCode(const EditorState& state) const { return PanelCursorFor(state); }

}  // namespace tools
