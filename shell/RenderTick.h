// The main window's render tick. The tick decides (edge scrolling, centring, the element
// under the pointer: the model's FrameDecisions) and the compositor draws what was
// decided; the tick adds what needs the window: the scroll bars, the panel cursor, the
// hint line, the frame-time label and the timer's interval. It keeps its rhythm but draws
// only when the frame can differ from the one on screen; an exposed or resized panel is
// repainted by Qt through Render, which draws in full.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Application.h"
#include "FrameKey.h"
#include "MainEditorControls.h"

struct EditorState;
namespace tools {
class PanelDispatch;
struct ToolHint;
}  // namespace tools

class RenderTick {
 public:
  // Draws into the panel from here on; Timer1 runs the tick.
  RenderTick(EditorState& state, AppServices& services, const tools::PanelDispatch& dispatch,
             const MainEditorControls& controls);

  void Tick();
  // One frame, inside the panel's paint.
  void Render();

 private:
  void ShowHint(const tools::ToolHint& hint);

  EditorState& state_;
  AppServices& services_;
  const tools::PanelDispatch& dispatch_;
  const MainEditorControls& controls_;
  int panelCursor_ = -1;  // the cursor number Panel1 shows
  std::optional<std::pair<std::string, std::vector<std::string>>> hintShown_;  // what Label3 says
  FrameChange frameChange_;  // what the panel shows, so an idle tick draws nothing
  int32_t hoverOutlined_ = -1;  // the element the last tick outlined under the pointer
};
