// The panel's dispatch, driven by scripted pointer sequences: which tool hears what, in
// which order, and with which stored pointer position.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "BrushStrokeTool.h"
#include "ElementClickTools.h"
#include "ElementDragTools.h"
#include "FindBoxTool.h"
#include "Lowering.h"
#include "OpacityDragTool.h"
#include "OutlineTools.h"
#include "PanelDispatch.h"
#include "ToolTable.h"
#include "ViewTools.h"
#include "WheelFitTool.h"

using model::ToolMode;
using tools::PanelDispatch;
using tools::PanelPoint;

namespace {

// One bit per event, so a recorder can test a single event against the mask with &.
constexpr uint8_t AllEvents =
    tools::Press | tools::Hover | tools::Drag | tools::Release | tools::DoubleClick;

// The pointer events the tool table says the tool of a mode uses.
uint8_t EventsOf(ToolMode mode) {
  // The first row with the mode decides. A mode without a row gives NoEvents, and a recorder built
  // with that would log nothing but its cancels.
  for (const tools::ToolRow& row : tools::ToolTable)
    if (row.Mode == mode) return row.Events;
  return tools::NoEvents;
}

// Writes "<name>.<event>@x,y/MouseX,MouseY" for every call of an event it uses, as a
// real tool reacts only to those.
class Recorder : public tools::Tool {
 public:
  // The log is held by reference and shared by all recorders of a test, so its order is the order
  // of calls across tools. The vector must outlive the recorder.
  Recorder(std::string name, std::vector<std::string>& log, uint8_t uses = AllEvents)
      : name_(std::move(name)), log_(log), uses_(uses) {}
  void Press(EditorState& s, PanelPoint p) override { Note(s, tools::Press, "press", p); }
  void Hover(EditorState& s, PanelPoint p) override { Note(s, tools::Hover, "hover", p); }
  void Drag(EditorState& s, PanelPoint p) override { Note(s, tools::Drag, "drag", p); }
  void Release(EditorState& s, PanelPoint p) override { Note(s, tools::Release, "release", p); }
  void DoubleClick(EditorState& s, PanelPoint p) override { Note(s, tools::DoubleClick, "double", p); }
  // Not filtered by uses_: a cancel is logged whatever events the table lists for the mode.
  void Cancel(EditorState&) override { log_.push_back(name_ + ".cancel"); }

 private:
  // The part after the slash is read from the state during the call, so it shows what the
  // dispatcher had stored by then. For example "pan.drag@15,12/10,10" is a drag to (15, 12) while
  // the stored pointer is still (10, 10).
  void Note(const EditorState& s, uint8_t event, const char* what, PanelPoint p) {
    if ((uses_ & event) == 0) return;
    log_.push_back(name_ + "." + what + "@" + std::to_string(p.X) + "," + std::to_string(p.Y) + "/" +
                   std::to_string(s.Tools.MouseX) + "," + std::to_string(s.Tools.MouseY));
  }
  std::string name_;
  std::vector<std::string>& log_;
  uint8_t uses_;
};

struct DispatchFixture : ::testing::Test {
  EditorState state;
  std::vector<std::string> log;
  // Members are built in the order they are declared: log has to stand above the recorders and
  // state above dispatch, because they are bound to them here. Only element is given no mask, so
  // it logs all events.
  Recorder outline{"outline", log, EventsOf(ToolMode::ModeOutline)}, pan{"pan", log, EventsOf(ToolMode::ModePan)},
      paint{"paint", log, EventsOf(ToolMode::ModePaint)}, lower{"lower", log, EventsOf(ToolMode::ModeLower)},
      element{"element", log};
  PanelDispatch dispatch{state};
  int cancels = 0;

  void SetUp() override {
    // A width of 0 counts as no document and moves then reach no tool, so the fixture sets a size
    // before any test runs.
    state.Doc.DocWidth = 400;
    state.Doc.DocHeight = 300;
    dispatch.Register(ToolMode::ModeOutline, &outline);
    dispatch.Register(ToolMode::ModePan, &pan);
    dispatch.Register(ToolMode::ModePaint, &paint);
    dispatch.Register(ToolMode::ModeLower, &lower);
    dispatch.Register(ToolMode::ModeElementMove, &element);
    dispatch.OnCancel = [this] { ++cancels; };
  }
};

}  // namespace

// The element recorder logs everything, so this is the full order of calls. A move with the button
// down gives a hover and then a drag, both still seeing the old position (10,10). The release sees
// 15,12 because the move before it stored that point, and the last move gives only a hover since
// the button is up again.
TEST_F(DispatchFixture, TheArmedToolHearsEveryEventWithThePreviousPosition) {
  state.Tools.ToolMode = ToolMode::ModeElementMove;
  dispatch.MouseMove({10, 10}, false);
  dispatch.MouseDown({10, 10}, false);
  dispatch.MouseMove({15, 12}, false);
  dispatch.MouseUp({15, 12});
  dispatch.DoubleClick({15, 12});
  dispatch.MouseMove({30, 30}, false);
  const std::vector<std::string> expected{
      "element.hover@10,10/0,0",   "element.press@10,10/10,10",   "element.hover@15,12/10,10",
      "element.drag@15,12/10,10",  "element.release@15,12/15,12", "element.double@15,12/15,12",
      "element.hover@30,30/15,12"};
  EXPECT_EQ(log, expected);
  EXPECT_FALSE(state.Tools.MouseIsDown);
  EXPECT_EQ(state.Tools.MouseX, 30);
}

TEST_F(DispatchFixture, ToolsSeeThePreviousPositionAndMouseIsStoredLast) {
  state.Tools.ToolMode = ToolMode::ModePan;
  dispatch.MouseMove({10, 10}, false);
  dispatch.MouseDown({10, 10}, false);
  dispatch.MouseMove({15, 12}, false);
  dispatch.MouseMove({20, 20}, false);
  dispatch.MouseUp({20, 20});
  dispatch.MouseMove({30, 30}, false);
  // Only the drags remain, as the recorder drops the events the table does not list for ModePan.
  // The second drag sees 15,12, the point the first one ended on, so a tool can take the
  // difference as its step: (20 - 15, 20 - 12) = (5, 8).
  const std::vector<std::string> expected{"pan.drag@15,12/10,10", "pan.drag@20,20/15,12"};
  EXPECT_EQ(log, expected);
  EXPECT_FALSE(state.Tools.MouseIsDown);
  EXPECT_EQ(state.Tools.MouseX, 30);
}

TEST_F(DispatchFixture, StampsPressDragAndEndOnRelease) {
  state.Tools.ToolMode = ToolMode::ModePaint;
  state.Tools.SelectedElement = 0;
  // No move comes first, so the stored pointer is still 0,0. The drag that follows sees 0,0 too: a
  // press does not store its position, only a move does.
  dispatch.MouseDown({5, 6}, false);
  dispatch.MouseMove({7, 8}, false);
  dispatch.MouseUp({7, 8});
  // Painting is no element gesture, though an element is selected; the release ends it.
  const std::vector<std::string> expected{"paint.press@5,6/0,0", "paint.drag@7,8/0,0", "paint.release@7,8/7,8"};
  EXPECT_EQ(log, expected);
}

TEST_F(DispatchFixture, OutlineHoversWithoutAButtonCommitsOnReleaseAndFinishesOnDoubleClick) {
  state.Tools.ToolMode = ToolMode::ModeOutline;
  dispatch.MouseMove({1, 1}, false);
  dispatch.MouseDown({1, 1}, false);
  dispatch.MouseMove({2, 2}, false);
  dispatch.MouseUp({2, 2});
  dispatch.DoubleClick({2, 2});
  // The move to (2, 2) happens with the button down and is still logged as a hover, and the press
  // leaves no entry. The outline tool therefore has to do its work in hover, release and double
  // click.
  const std::vector<std::string> expected{"outline.hover@1,1/0,0", "outline.hover@2,2/1,1",
                                          "outline.release@2,2/2,2", "outline.double@2,2/2,2"};
  EXPECT_EQ(log, expected);
}

TEST_F(DispatchFixture, RightButtonCancelsFirstThenPressesAsNoMode) {
  state.Tools.ToolMode = ToolMode::ModeOutline;
  // An open outline with points in it, so that closing it and setting the count back to 0 can be
  // seen below.
  state.Tools.OutlineClosed = false;
  state.Tools.OutlineCount = 5;
  dispatch.MouseDown({3, 3}, true);
  // The cancel is the only entry: when the press is handled the mode is already ModeNone, for
  // which no tool is registered. The button still counts as down afterwards.
  const std::vector<std::string> expected{"outline.cancel"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(state.Tools.ToolMode, ToolMode::ModeNone);
  EXPECT_TRUE(state.Tools.OutlineClosed);
  EXPECT_EQ(state.Tools.OutlineCount, 0);
  EXPECT_TRUE(state.Tools.MouseIsDown);
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(dispatch.CursorCode(), 32);
}

TEST_F(DispatchFixture, AMoveWithTheRightButtonHeldDragsNothing) {
  for (ToolMode mode : {ToolMode::ModePan, ToolMode::ModePaint, ToolMode::ModeLower, ToolMode::ModeElementMove}) {
    for (bool right : {false, true}) {
      log.clear();
      state.Tools.ToolMode = mode;
      // Set directly instead of through MouseDown, since a right press would cancel the tool and
      // leave ModeNone, and then no drag could come for that reason alone.
      state.Tools.MouseIsDown = true;
      dispatch.MouseMove({9, 9}, right);
      // Looks for drags only, because a move may also log a hover for the element recorder.
      const bool dragged = std::any_of(log.begin(), log.end(),
                                       [](const std::string& line) { return line.find(".drag@") != std::string::npos; });
      EXPECT_EQ(dragged, !right) << model::CodeOf(mode) << "/" << right;
    }
  }
}

TEST_F(DispatchFixture, WithoutADocumentMovesOnlyStoreThePointer) {
  // The width alone is cleared while the height stays 300, which is enough to count as having no
  // document.
  state.Doc.DocWidth = 0;
  for (ToolMode mode : {ToolMode::ModeOutline, ToolMode::ModePan, ToolMode::ModeLower}) {
    state.Tools.ToolMode = mode;
    state.Tools.MouseIsDown = true;
    dispatch.MouseMove({40, 50}, false);
  }
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(state.Tools.MouseX, 40);
  EXPECT_EQ(state.Tools.MouseY, 50);
}

TEST_F(DispatchFixture, SpaceTurnsAnyDragIntoAPanWithoutStampsOrPicks) {
  state.Tools.ToolMode = ToolMode::ModePaint;
  state.Tools.SelectedElement = 0;
  dispatch.SetSpaceHeld(true);
  EXPECT_EQ(dispatch.CursorCode(), 8);
  // Neither tool logs this press, so the paint tool gets its first drag below without having heard
  // a press. A tool must cope with that and not assume that a stroke was started.
  dispatch.MouseDown({0, 0}, false);
  dispatch.MouseMove({4, 0}, false);
  dispatch.SetSpaceHeld(false);
  dispatch.MouseMove({8, 0}, false);
  // The tool is chosen anew for each move. With Space held the move goes to pan; once it is let
  // go, in the middle of the same drag, the next goes to paint and starts from 4,0. ToolMode stays
  // ModePaint throughout, as Space changes only the routing.
  const std::vector<std::string> expected{"pan.drag@4,0/0,0", "paint.drag@8,0/4,0"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(state.Tools.ToolMode, ToolMode::ModePaint);
}

TEST_F(DispatchFixture, EscapeCancelsLikeTheRightButtonWithoutPressing) {
  state.Tools.ToolMode = ToolMode::ModePan;
  dispatch.CancelTool();
  const std::vector<std::string> expected{"pan.cancel"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(state.Tools.ToolMode, ToolMode::ModeNone);
  // Here the button ends up released, whereas a cancel by the right button leaves it counted as
  // down.
  EXPECT_FALSE(state.Tools.MouseIsDown);
  EXPECT_EQ(cancels, 1);
}

// The real view tools on a document larger than the panel.
TEST(ViewTools, PanFollowsThePointerAndZoomDragZoomsInDownward) {
  EditorState state;
  state.Doc.DocWidth = 2000;
  state.Doc.DocHeight = 2000;
  state.View.ViewWidth = 895;
  state.View.ViewHeight = 581;
  state.View.Zoom = 1.0f;
  // About 581 / 2000, the smaller of the two ratios of panel to document, at which the whole
  // document fits.
  state.View.FitZoom = 0.29f;
  // At zoom 1 the range is the part of the document that does not fit in the panel: 1105 across
  // and 1419 down. The scroll of 100 leaves room to pan both ways without meeting a limit.
  state.View.ScrollRangeX = 2000 - 895;
  state.View.ScrollRangeY = 2000 - 581;
  state.View.ScrollX = 100;
  state.View.ScrollY = 100;
  tools::PanTool pan;
  tools::ZoomTool zoom;
  PanelDispatch dispatch(state);
  dispatch.Register(ToolMode::ModePan, &pan);
  dispatch.Register(ToolMode::ModeZoom, &zoom);

  state.Tools.ToolMode = ToolMode::ModePan;
  dispatch.MouseMove({300, 300}, false);
  dispatch.MouseDown({300, 300}, false);
  dispatch.MouseMove({270, 320}, false);
  dispatch.MouseUp({270, 320});
  // The scroll moves against the pointer, so the picture follows it: 30 to the left gives 100 + 30
  // = 130, and 20 down gives 100 - 20 = 80.
  EXPECT_EQ(state.View.ScrollX, 130);
  EXPECT_EQ(state.View.ScrollY, 80);

  state.Tools.ToolMode = ToolMode::ModeZoom;
  // Pressed where the last move left the stored pointer, so the first drag is measured from row
  // 320: 25 rows down take the zoom from 1.0 to 1.1, and the same way back restores it.
  dispatch.MouseDown({270, 320}, false);
  dispatch.MouseMove({270, 345}, false);
  EXPECT_NEAR(state.View.Zoom, 1.1f, 1e-4);
  // The enlarged document overhangs the panel further, so the zoom tool has to update the scroll
  // range along with the zoom.
  EXPECT_GT(state.View.ScrollRangeX, 2000 - 895);
  dispatch.MouseMove({270, 320}, false);
  EXPECT_NEAR(state.View.Zoom, 1.0f, 1e-4);
}

namespace {
// Takes E, says in its hint whether it is latched and what the last pointer event held.
class KeyedTool : public tools::Tool {
 public:
  bool Key(EditorState&, int32_t key, bool pressed, tools::KeyModifiers) override {
    if (key != 'E') return false;
    // Only the press toggles. The release is taken as well, but changes nothing, so a full key
    // stroke flips the latch once.
    if (pressed) latched_ = !latched_;
    return true;
  }
  void Hover(EditorState&, PanelPoint p) override { shift_ = p.Held.Shift; }
  tools::ToolHint Hint(const EditorState&) const override {
    return {latched_ ? "Latched" : "Free", {shift_ ? "shift" : "-"}};
  }

 private:
  bool latched_ = false, shift_ = false;
};
}  // namespace

TEST_F(DispatchFixture, KeysAndTheHintBelongToTheArmedToolAndNeedADocument) {
  KeyedTool keyed;
  // ModeFindBox is a mode the fixture registers no recorder for, so the tool displaces none of
  // them.
  dispatch.Register(ToolMode::ModeFindBox, &keyed);
  state.Tools.ToolMode = ToolMode::ModeFindBox;
  EXPECT_FALSE(dispatch.Key('X', true, {}));
  EXPECT_TRUE(dispatch.Key('E', true, {}));
  dispatch.Key('E', false, {});
  // The braces inside the point are the held modifiers, Shift first. They must arrive in the
  // tool's Hover for the hint to say "shift".
  dispatch.MouseMove({5, 5, {true, false}}, false);
  EXPECT_EQ(dispatch.Hint(), (tools::ToolHint{"Latched", {"shift"}}));

  // Space turns every drag into a pan: the tool's hint is not what a drag would do.
  dispatch.SetSpaceHeld(true);
  EXPECT_EQ(dispatch.Hint(), tools::ToolHint{});
  dispatch.SetSpaceHeld(false);

  // Another tool armed: the keys are not this one's.
  state.Tools.ToolMode = ToolMode::ModePaint;
  // The paint recorder overrides neither Key nor Hint, so the base class answers: the key is not
  // taken and the hint is empty.
  EXPECT_FALSE(dispatch.Key('E', true, {}));
  EXPECT_EQ(dispatch.Hint(), tools::ToolHint{});

  state.Tools.ToolMode = ToolMode::ModeFindBox;
  state.Doc.DocWidth = 0;
  EXPECT_FALSE(dispatch.Key('E', true, {}));
  // Without a document the key is refused, yet the hint is still given. It still says "Latched",
  // so the refused key did not flip the latch.
  EXPECT_EQ(dispatch.Hint(), (tools::ToolHint{"Latched", {"shift"}}));
}

// A plain function per tool class, so the map below can hold the checks as function pointers. A
// null tool gives false.
template <typename T>
bool Is(tools::Tool* tool) {
  return dynamic_cast<T*>(tool) != nullptr;
}

// The table is the only list of tools: every mode a row arms gets the one tool its
// factory makes, shared by every row arming it, and it is the kind of tool the mode is.
TEST(DispatchFromTheTable, EveryArmedModeGetsItsToolFromItsRowsFactory) {
  EditorState state;
  model::EditTransaction edits(state);
  const tools::ShellOffers shell;
  PanelDispatch dispatch(state);
  dispatch.RegisterTable({edits, shell});

  const std::map<ToolMode, bool (*)(tools::Tool*)> kinds{
      {ToolMode::ModeZoom, &Is<tools::ZoomTool>},
      {ToolMode::ModePan, &Is<tools::PanTool>},
      {ToolMode::ModeOutline, &Is<tools::OutlineTool>},
      {ToolMode::ModeFindBox, &Is<tools::FindBoxTool>},
      {ToolMode::ModeWheelFit, &Is<tools::WheelFitTool>},
      {ToolMode::ModePaint, &Is<tools::BrushStrokeTool>},
      {ToolMode::ModeErase, &Is<tools::BrushStrokeTool>},
      {ToolMode::ModePaintOpacity, &Is<tools::OpacityDragTool>},
      {ToolMode::ModeTintOpacity, &Is<tools::OpacityDragTool>},
      {ToolMode::ModeLower, &Is<lowering::LowerTool>},
      {ToolMode::ModeElementMove, &Is<tools::ElementMoveTool>},
      {ToolMode::ModeElementScale, &Is<tools::ElementScaleTool>},
      {ToolMode::ModeElementRotate, &Is<tools::ElementRotateTool>},
      {ToolMode::ModeElementCorner, &Is<tools::ElementCornerTool>},
      {ToolMode::ModeElementOpacity, &Is<tools::ElementFadeTool>},
      {ToolMode::ModeElementDelete, &Is<tools::ElementDeleteTool>},
      {ToolMode::ModeElementMirror, &Is<tools::ElementMirrorTool>},
      {ToolMode::ModeElementColour, &Is<tools::ElementRecolourTool>},
  };
  std::map<ToolMode, tools::Tool*> seen;
  for (const tools::ToolRow& row : tools::ToolTable) {
    SCOPED_TRACE(row.Name);
    // Rows with ModeNone arm nothing, so they are left out of seen and of the count compared at
    // the end.
    if (row.Mode == ToolMode::ModeNone) {
      EXPECT_EQ(row.Make, nullptr) << "a button that only acts makes no tool";
      continue;
    }
    ASSERT_NE(row.Make, nullptr);
    tools::Tool* tool = dispatch.ToolFor(row.Mode);
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(kinds.count(row.Mode));
    EXPECT_TRUE(kinds.at(row.Mode)(tool));
    // emplace keeps the entry already there, so a second row of the same mode is compared with the
    // tool the first row found. For the first row of a mode it holds trivially.
    EXPECT_EQ(seen.emplace(row.Mode, tool).first->second, tool) << "one tool for every row of a mode";
  }
  // A mode in the table but not in kinds fails inside the loop; this catches the reverse, a mode
  // in kinds that no row arms. A new tool therefore needs an entry in both.
  EXPECT_EQ(seen.size(), kinds.size());
  EXPECT_EQ(dispatch.ToolFor(ToolMode::ModeNone), nullptr);
}
