// The image button's state machine: what each mouse message does to ButtonState and
// VisualState and which events it raises, for bounce and latched buttons.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "ButtonLogic.h"

namespace {

// The defaults describe an enabled latched button. The table fills this struct by position as
// {bounce, enabled, disableOnClick}, so reordering the fields would silently change the meaning of
// every row.
struct Setup {
  bool bounce = false;
  bool enabled = true;
  bool disableOnClick = false;
};

struct Case {
  const char* name;
  Setup setup;
  // Messages: enter, leave, down, up, dbl (the second press of a double click),
  // set1 / set0 (ButtonState := true / false from code).
  const char* steps;
  // One number per step, separated by single spaces, including steps that change nothing: a
  // latched "enter down up" gives "1 2 2".
  const char* visualTrail;  // VisualState after each step
  // Joined by commas without spaces and not split by step, so a silent step leaves no mark here;
  // the set steps never add anything.
  const char* events;       // every event raised, in order
  // This and the two flags below are the values expected after the last step.
  bool buttonState;
  bool enabled;
  bool mouseInside;
};

// There is no default label, so compilers that warn about unhandled enumerators can point out a
// new event. The "?" after the switch would then fail the comparison instead of passing unnoticed.
const char* Name(ButtonEvent e) {
  switch (e) {
    case ButtonEvent::Click: return "Click";
    case ButtonEvent::MouseDown: return "Down";
    case ButtonEvent::MouseUp: return "Up";
    case ButtonEvent::MouseEnter: return "Enter";
    case ButtonEvent::MouseLeave: return "Leave";
  }
  return "?";
}

struct Outcome {
  std::string visualTrail, events;
};

// Works on the caller's button, not a copy, because the test reads the button's final flags after
// the last step.
Outcome Play(ButtonLogic& b, const std::string& steps) {
  Outcome out;
  std::istringstream in(steps);
  std::string step;
  while (in >> step) {
    const uint8_t before = b.VisualState;
    // Reset for every step, so a repaint requested by an earlier step cannot hide one that is
    // missing now.
    bool repaint = false;
    std::vector<ButtonEvent> raised;
    if (step == "enter") raised = b.Enter(repaint);
    else if (step == "leave") raised = b.Leave(repaint);
    else if (step == "down") raised = b.LeftDown(repaint);
    else if (step == "up") raised = b.LeftUp(repaint);
    else if (step == "dbl") raised = b.DoubleClick(repaint);
    else if (step == "set1") b.SetButtonState(true, repaint);
    else if (step == "set0") b.SetButtonState(false, repaint);
    else ADD_FAILURE() << "unknown step " << step;
    // A change of look that is not repainted would leave the old picture on screen.
    if (b.VisualState != before) {
      // The check runs one way only: a repaint without a change of VisualState is accepted.
      EXPECT_TRUE(repaint) << "after " << step;
    }
    // The separator goes in front of every entry but the first. std::to_string promotes the
    // uint8_t to int, so state 2 is written as the digit "2" and not as a character code.
    out.visualTrail += (out.visualTrail.empty() ? "" : " ") + std::to_string(b.VisualState);
    for (ButtonEvent e : raised) out.events += (out.events.empty() ? "" : ",") + std::string(Name(e));
  }
  return out;
}

constexpr Setup kBounce{true, true, false};
constexpr Setup kLatched{false, true, false};

// To read a row, take "latched dragged off": enter shows 1, down shows 2, leave shows 0. The up
// then toggles ButtonState to true, so 2 is shown, but MouseInside is already false and no Click
// follows Up. In "disabled on its own click" the first click switches Enabled off: the look stays
// at 1 from then on, the second press still raises Down, and the last leave clears MouseInside
// without raising Leave.
const Case kCases[] = {
    {"bounce click", kBounce, "enter down up", "1 2 1", "Enter,Down,Up,Click", false, true, true},
    {"bounce click then leave", kBounce, "enter down up leave", "1 2 1 0",
     "Enter,Down,Up,Click,Leave", false, true, false},
    {"bounce held down is pressed", kBounce, "enter down", "1 2", "Enter,Down", true, true, true},
    {"bounce dragged off before release", kBounce, "enter down leave up", "1 2 0 1",
     "Enter,Down,Leave,Up", false, true, false},
    {"bounce ignores ButtonState from code", kBounce, "set1 enter set1", "0 1 1", "Enter", false,
     true, true},

    {"latched press shows on while held", kLatched, "enter down", "1 2", "Enter,Down", false, true,
     true},
    {"latched click latches down", kLatched, "enter down up", "1 2 2", "Enter,Down,Up,Click", true,
     true, true},
    {"latched down stays on through leave and enter", kLatched, "enter down up leave enter",
     "1 2 2 2 2", "Enter,Down,Up,Click,Leave,Enter", true, true, true},
    {"latched second click releases: hover, then off on leave", kLatched,
     "enter down up down up leave", "1 2 2 1 1 0", "Enter,Down,Up,Click,Down,Up,Click,Leave",
     false, true, false},
    {"latched dragged off still toggles but does not click", kLatched, "enter down leave up",
     "1 2 0 2", "Enter,Down,Leave,Up", true, true, false},
    {"latched release without ever entering is no click", kLatched, "down up", "2 2", "Down,Up",
     true, true, false},
    {"latched set from code", kLatched, "set1 set0", "2 0", "", false, true, false},
    {"latched set down from code keeps on under the pointer", kLatched, "set1 enter leave",
     "2 2 2", "Enter,Leave", true, true, false},
    // The second press of a double click toggles without events; its button up toggles
    // again and clicks: three toggles and two clicks in all.
    {"latched double click", kLatched, "enter down up dbl up", "1 2 2 1 2",
     "Enter,Down,Up,Click,Up,Click", true, true, true},

    {"disabled keeps its look and raises only the press", {false, false, false},
     "enter down up leave", "0 0 0 0", "Down", false, false, false},
    {"disabled still tracks the pointer", {false, false, false}, "enter", "0", "", false, false,
     true},
    {"disabled double click toggles anyway", {false, false, false}, "dbl", "2", "", true, false,
     false},
    {"disabled on its own click", {true, true, true}, "enter down up down up leave",
     "1 2 1 1 1 1", "Enter,Down,Up,Click,Down", false, false, false},
    {"dragged off does not disable on click", {true, true, true}, "enter down leave up",
     "1 2 0 1", "Enter,Down,Leave,Up", false, true, false},
};

TEST(ButtonLogic, EventSequences) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // A new button for each row keeps rows independent, since every trail assumes a start at
    // VisualState 0 with the pointer outside.
    ButtonLogic b;
    b.BounceUp = c.setup.bounce;
    b.Enabled = c.setup.enabled;
    b.EnabledFalseOnClick = c.setup.disableOnClick;
    // Must run before the flag checks below, because playing the steps is what changes them.
    const Outcome out = Play(b, c.steps);
    EXPECT_EQ(out.visualTrail, c.visualTrail);
    EXPECT_EQ(out.events, c.events);
    EXPECT_EQ(b.ButtonState, c.buttonState);
    EXPECT_EQ(b.Enabled, c.enabled);
    EXPECT_EQ(b.MouseInside, c.mouseInside);
  }
}

// The table test overwrites BounceUp, Enabled and EnabledFalseOnClick before it plays a row, so a
// wrong default for those three would show up only here.
TEST(ButtonLogic, StartsUpOffAndOutside) {
  const ButtonLogic b;
  EXPECT_TRUE(b.Enabled);
  EXPECT_FALSE(b.BounceUp);
  EXPECT_FALSE(b.ButtonState);
  EXPECT_FALSE(b.EnabledFalseOnClick);
  EXPECT_EQ(b.VisualState, 0);
  EXPECT_FALSE(b.MouseInside);
}

}  // namespace
