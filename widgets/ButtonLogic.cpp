#include "ButtonLogic.h"

namespace {
constexpr uint8_t kOff = 0, kHover = 1, kOn = 2;
}

std::vector<ButtonEvent> ButtonLogic::LeftDown(bool& repaint) {
  repaint = false;
  if (Enabled) {
    if (BounceUp) {
      ButtonState = true;
      VisualState = kOn;
    } else {
      // A latched button shows what the release will leave it as.
      VisualState = ButtonState ? kHover : kOn;
    }
    repaint = true;
  }
  // Raised even when disabled: the window normally sends a disabled button no presses,
  // but one that does arrive is still reported.
  return {ButtonEvent::MouseDown};
}

std::vector<ButtonEvent> ButtonLogic::LeftUp(bool& repaint) {
  repaint = false;
  if (!Enabled) return {};
  if (BounceUp) {
    ButtonState = false;
    VisualState = kHover;
  } else {
    ButtonState = !ButtonState;
    VisualState = ButtonState ? kOn : kHover;
  }
  repaint = true;
  std::vector<ButtonEvent> events{ButtonEvent::MouseUp};
  // A press dragged off the button still changes its state but is not a click.
  if (MouseInside) {
    if (EnabledFalseOnClick) Enabled = false;
    events.push_back(ButtonEvent::Click);
  }
  return events;
}

std::vector<ButtonEvent> ButtonLogic::DoubleClick(bool& repaint) {
  // The second press of a double click: toggles without looking at Enabled or BounceUp
  // and raises nothing; the button up that follows does the rest.
  ButtonState = !ButtonState;
  VisualState = ButtonState ? kOn : kHover;
  repaint = true;
  return {};
}

std::vector<ButtonEvent> ButtonLogic::Enter(bool& repaint) {
  repaint = false;
  MouseInside = true;
  if (!Enabled) return {};
  // A latched button that is down keeps showing "on" under the pointer.
  if (BounceUp || !ButtonState) {
    VisualState = kHover;
    repaint = true;
  }
  return {ButtonEvent::MouseEnter};
}

std::vector<ButtonEvent> ButtonLogic::Leave(bool& repaint) {
  repaint = false;
  MouseInside = false;
  if (!Enabled) return {};
  if (BounceUp || !ButtonState) {
    VisualState = kOff;
    repaint = true;
  }
  return {ButtonEvent::MouseLeave};
}

void ButtonLogic::SetButtonState(bool value, bool& repaint) {
  repaint = false;
  if (BounceUp) return;
  ButtonState = value;
  VisualState = value ? kOn : kOff;
  repaint = true;
}
