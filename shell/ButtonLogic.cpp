/*
 * Keeps the button's state flag; the pointer handlers return no events and leave their bool
 * argument as the caller set it.
 */
#include "ButtonLogic.h"
std::vector<ButtonEvent> ButtonLogic::LeftDown(bool&) { return {}; }
std::vector<ButtonEvent> ButtonLogic::LeftUp(bool&) { return {}; }
std::vector<ButtonEvent> ButtonLogic::DoubleClick(bool&) { return {}; }
std::vector<ButtonEvent> ButtonLogic::Enter(bool&) { return {}; }
std::vector<ButtonEvent> ButtonLogic::Leave(bool&) { return {}; }
void ButtonLogic::SetButtonState(bool v, bool&) { ButtonState = v; }
