// The shape every panel tool has: it receives every pointer event of the panel, in panel
// pixels and with the editor state, ignores those it has no use for, and names its
// cursor. A tool keeps its own little state between press and release; it never draws.
#pragma once

#include <cstdint>

#include "zmienne.h"

namespace tools {

struct PanelPoint {
  int32_t X = 0, Y = 0;
};

class Tool {
 public:
  virtual ~Tool() = default;
  // Button pressed; MouseX/MouseY still hold the previous event's position. A tool that
  // has no use for the press still picks up the selected element (its corners and the
  // pointer's angle), as every press outside the stamps does: the element tools start
  // their gestures from it.
  virtual void Press(EditorState& state, PanelPoint p);
  // Pointer moved with no regard to the button (the outline's rubber band).
  virtual void Hover(EditorState&, PanelPoint) {}
  // Pointer moved while the button is held.
  virtual void Drag(EditorState&, PanelPoint) {}
  virtual void Release(EditorState&, PanelPoint) {}
  virtual void DoubleClick(EditorState&, PanelPoint) {}
  // The gesture is dropped (right button or Escape).
  virtual void Cancel(EditorState&) {}
  // The panel cursor's number while the tool is armed.
  virtual int32_t CursorCode(const EditorState& state) const;
};

// A tool that only arms its mode: its behaviour arrives with a later part of the editor.
class ArmedOnlyTool : public Tool {};

}  // namespace tools
