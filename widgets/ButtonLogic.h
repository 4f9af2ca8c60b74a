// The image button's behaviour without any drawing: what each mouse message does to
// ButtonState and VisualState and which events it raises. The widget feeds it messages
// and paints VisualState; tests drive it directly.
#pragma once

#include <cstdint>
#include <vector>

enum class ButtonEvent { Click, MouseDown, MouseUp, MouseEnter, MouseLeave };

struct ButtonLogic {
  // Properties
  bool Enabled = true;
  bool BounceUp = false;
  bool ButtonState = false;
  bool EnabledFalseOnClick = false;
  // Private state
  uint8_t VisualState = 0;  // 0 off, 1 hover, 2 on
  bool MouseInside = false;

  // Each returns the events raised, in order. `repaint` is set when the look changed.
  std::vector<ButtonEvent> LeftDown(bool& repaint);
  std::vector<ButtonEvent> LeftUp(bool& repaint);
  std::vector<ButtonEvent> DoubleClick(bool& repaint);
  std::vector<ButtonEvent> Enter(bool& repaint);
  std::vector<ButtonEvent> Leave(bool& repaint);
  // The ButtonState setter: ignored by a bounce button.
  void SetButtonState(bool value, bool& repaint);
};
