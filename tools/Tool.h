// The shape every panel tool has: it receives the pointer in panel pixels, with the
// editor state, at the moments the panel's dispatcher chooses, and names its cursor.
// A tool keeps its own little state between press and release; it never draws.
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
  // Button pressed; MouseX/MouseY still hold the previous event's position.
  virtual void Press(EditorState&, PanelPoint) {}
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
