// The shape every panel tool has: it receives every pointer event of the panel, in panel
// pixels and with the editor state, ignores those it has no use for, and names its
// cursor. A tool keeps its own little state between press and release; it never draws.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "zmienne.h"

namespace tools {

// The modifier keys held at a pointer or key event.
struct KeyModifiers {
  bool Shift = false;
  bool Ctrl = false;
  bool operator==(const KeyModifiers&) const = default;
};

struct PanelPoint {
  int32_t X = 0, Y = 0;
  KeyModifiers Held{};
};

// What the hint line under the picture says while a tool is armed: a key of the language
// file, whose %1, %2 ... take Args in order. An empty key shows nothing.
struct ToolHint {
  std::string Key;
  std::vector<std::string> Args;
  bool operator==(const ToolHint&) const = default;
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
  // A key pressed or released while the editor has the keyboard (`key` is the toolkit's
  // key code); true when the tool used it, so nothing else acts on it.
  virtual bool Key(EditorState&, int32_t /*key*/, bool /*pressed*/, KeyModifiers) { return false; }
  virtual ToolHint Hint(const EditorState&) const { return {}; }
};

}  // namespace tools
