// The placed elements' gestures driven as the panel drives them: pointer sequences through
// the dispatcher, the hover choice made by the frame decision between events as the tick
// makes it, and every gesture checked as one undo step.
#include <gtest/gtest.h>
#include <qnamespace.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "ElementClickTools.h"
#include "ElementDragTools.h"
#include "ElementGestures.h"
#include "ElementPlacement.h"
#include "FrameDecisions.h"
#include "IniFile.h"
#include "PanelDispatch.h"
#include "ToolsFixture.h"
#include "EditTransaction.h"

using model::ToolMode;
using tools::PanelPoint;

namespace {

class ElementTools : public tools_test::EditorFixture {
 protected:
  model::EditTransaction edits{state};
  model::UndoHistory& history = edits.History();
  tools::ShellOffers shell = ChooserCounted();
  tools::ToolContext context{edits, shell};
  tools::ElementMoveTool move{context};
  tools::ElementScaleTool scale{context};
  tools::ElementRotateTool rotate{context};
  tools::ElementCornerTool corner{context};
  tools::ElementFadeTool fade{context};
  tools::ElementDeleteTool remove{context};
  tools::ElementMirrorTool mirror{context};
  tools::ElementRecolourTool recolour{context};
  tools::PanelDispatch dispatch{state};
  int choosersShown = 0;

  tools::ShellOffers ChooserCounted() {
    tools::ShellOffers offers;
    offers.ShowColourChooser = [this](std::function<void()>) { ++choosersShown; };
    return offers;
  }

  void SetUp() override {
    OpenForRims(400, 300);
    const std::pair<ToolMode, tools::Tool*> tools[] = {
        {ToolMode::ModeElementMove, &move},     {ToolMode::ModeElementScale, &scale},
        {ToolMode::ModeElementRotate, &rotate}, {ToolMode::ModeElementCorner, &corner},
        {ToolMode::ModeElementOpacity, &fade},  {ToolMode::ModeElementDelete, &remove},
        {ToolMode::ModeElementMirror, &mirror}, {ToolMode::ModeElementColour, &recolour}};
    for (const auto& [mode, tool] : tools) dispatch.Register(mode, tool);
  }

  // An upright element of w x h document pixels centred on (cx, cy); texture marks it.
  int32_t Place(float cx, float cy, float w, float h, int32_t texture = 1, int32_t group = GroupRims) {
    const ElementQuad quad{{{cx - w / 2, cy + h / 2, 0, 0},
                            {cx + w / 2, cy + h / 2, 1, 0},
                            {cx + w / 2, cy - h / 2, 1, 1},
                            {cx - w / 2, cy - h / 2, 0, 1}}};
    PlacedElement element;
    element.Texture = texture;
    element.GreyTexture = texture + 100;
    element.Group = group;
    element.Colour = ElementColourDefaultTemplate;
    element.Corners = quad;
    catalogue::AppendElement(state, element);
    return state.Doc.PlacedLast;
  }

  // No elements and no history, for the next case of a table.
  void StartOver() {
    state.Doc.PlacedElements.clear();
    state.Doc.PlacedLast = -1;
    history.Clear();
  }

  PanelPoint Panel(float docX, float docY) const {
    const PointF p = model::ViewTransform::FromState(state).DocumentToPanel(docX, docY);
    return {static_cast<int32_t>(std::lround(p.x)), static_cast<int32_t>(std::lround(p.y))};
  }

  // A point of the element centred on (cx, cy) beside its centre: the centre lies on the
  // diagonal the quad is cut along, and a point on a cut is inside neither half.
  PanelPoint Inside(float cx, float cy) const { return Panel(cx + 3, cy + 2); }

  // The pointer moves, then a tick decides what lies under it.
  void MoveTo(PanelPoint p) {
    dispatch.MouseMove(p, false);
    model::DecideFrame(state);
  }
  // Press at `from`, the moves, release at the last point.
  void Gesture(ToolMode mode, PanelPoint from, const std::vector<PanelPoint>& moves = {}) {
    state.Tools.ToolMode = mode;
    MoveTo(from);
    dispatch.MouseDown(from, false);
    for (PanelPoint p : moves) MoveTo(p);
    dispatch.MouseUp(moves.empty() ? from : moves.back());
    model::DecideFrame(state);
  }

  const ElementQuad& Corners(int32_t i = 0) const { return state.Doc.PlacedElements[i].Corners; }
  static float Width(const ElementQuad& q) { return q[1].X - q[0].X; }
  static float Height(const ElementQuad& q) { return q[0].Y - q[3].Y; }

  static void ExpectSameCorners(const ElementQuad& a, const ElementQuad& b) {
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(a[k].X, b[k].X) << "corner " << k;
      EXPECT_EQ(a[k].Y, b[k].Y) << "corner " << k;
      EXPECT_EQ(a[k].U, b[k].U) << "corner " << k;
      EXPECT_EQ(a[k].V, b[k].V) << "corner " << k;
    }
  }
  // Every field of every element alike.
  static void ExpectSameElements(const std::vector<PlacedElement>& a, const std::vector<PlacedElement>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(std::tie(a[i].InUse, a[i].Texture, a[i].GreyTexture, a[i].Alpha, a[i].Group, a[i].Colour,
                         a[i].PictureName, a[i].OwnPicture, a[i].MatchLight),
                std::tie(b[i].InUse, b[i].Texture, b[i].GreyTexture, b[i].Alpha, b[i].Group, b[i].Colour,
                         b[i].PictureName, b[i].OwnPicture, b[i].MatchLight));
      ExpectSameCorners(a[i].Corners, b[i].Corners);
    }
  }
  // The gesture was exactly one step: one undo gives back `before`, and no more is left.
  void ExpectOneUndoStepBackTo(const std::vector<PlacedElement>& before, int32_t placedLast) {
    ASSERT_TRUE(history.Undo());
    EXPECT_FALSE(history.CanUndo());
    ASSERT_EQ(state.Doc.PlacedLast, placedLast);
    for (int32_t i = 0; i <= placedLast; ++i) {
      ExpectSameCorners(Corners(i), before[i].Corners);
      EXPECT_EQ(state.Doc.PlacedElements[i].Texture, before[i].Texture);
      EXPECT_EQ(state.Doc.PlacedElements[i].Alpha, before[i].Alpha);
    }
  }
};

TEST_F(ElementTools, ScaleUpwardMultipliesTheHeightPerEventAboutTheCentre) {
  // One event of ten pixels gives 1.1; ten events of one pixel give 1.01 to the tenth.
  struct Case {
    int events;
    double factor;
  };
  for (const Case c : {Case{1, 1.1}, Case{10, std::pow(1.01, 10)}}) {
    SCOPED_TRACE(c.events);
    StartOver();
    Place(200, 150, 80, 60);
    const std::vector<PlacedElement> before = state.Doc.PlacedElements;
    const PanelPoint start = Inside(200, 150);
    std::vector<PanelPoint> moves;
    for (int i = 1; i <= c.events; ++i) moves.push_back({start.X, start.Y - i * 10 / c.events});
    Gesture(ToolMode::ModeElementScale, start, moves);
    EXPECT_NEAR(Height(Corners()), 60 * c.factor, 1e-3);
    EXPECT_FLOAT_EQ(Width(Corners()), 80.0f);
    EXPECT_NEAR(elements::CentreOf(Corners()).y, 150.0f, 1e-4);
    ExpectOneUndoStepBackTo(before, 0);
  }
}

TEST_F(ElementTools, RotationTurnsClockwiseFromThePressAndComesBackExactly) {
  Place(200, 150, 100, 40);
  // A quad that is no rectangle any more, at fractions no grid gives; its centre stays on
  // a panel pixel, so the pointer can stand exactly above and right of it.
  state.Doc.PlacedElements[0].Corners[2].X += 0.3f;
  state.Doc.PlacedElements[0].Corners[0].X -= 0.3f;
  state.Doc.PlacedElements[0].Corners[3].Y -= 0.7f;
  state.Doc.PlacedElements[0].Corners[1].Y += 0.7f;
  const std::vector<PlacedElement> before = state.Doc.PlacedElements;
  const PointF c = elements::CentreOf(Corners());
  const PanelPoint centre = Panel(c.x, c.y);
  const PanelPoint above{centre.X, centre.Y - 15}, right{centre.X + 15, centre.Y};

  state.Tools.ToolMode = ToolMode::ModeElementRotate;
  MoveTo(above);
  dispatch.MouseDown(above, false);
  MoveTo({centre.X + 9, centre.Y - 12});
  MoveTo(right);
  // A quarter turn clockwise on screen: corner k's offset (x, y) from the centre became (-y, x).
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(Corners()[k].X - c.x, -(before[0].Corners[k].Y - c.y), 1e-3) << k;
    EXPECT_NEAR(Corners()[k].Y - c.y, before[0].Corners[k].X - c.x, 1e-3) << k;
  }
  MoveTo({centre.X - 7, centre.Y - 3});
  MoveTo(above);
  dispatch.MouseUp(above);
  ExpectSameCorners(Corners(), before[0].Corners);
  // Still one step, whose undo gives the same corners.
  ExpectOneUndoStepBackTo(before, 0);
}

TEST_F(ElementTools, ShiftKeepsTheProportionsOfAScaleByTheDragsLargerComponent) {
  struct Case {
    int dx, dy;
    bool shift;
    float width, height;  // of an 80 x 60 element after one event
  };
  const Case cases[] = {
      {10, 0, false, 88, 60},   {10, 0, true, 88, 66},   {0, -10, false, 80, 66}, {0, -10, true, 88, 66},
      {-10, -10, false, 72, 66},  // up and left: taller and narrower
      {-10, -10, true, 72, 54},   // equal components: the horizontal one decides
      {4, -10, true, 88, 66},     {-20, 5, true, 64, 48},  {0, 0, true, 80, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << (c.shift ? " shift" : ""));
    StartOver();
    Place(200, 150, 80, 60);
    const std::vector<PlacedElement> before = state.Doc.PlacedElements;
    const PanelPoint start = Inside(200, 150);
    PanelPoint to{start.X + c.dx, start.Y + c.dy};
    to.Held.Shift = c.shift;
    Gesture(ToolMode::ModeElementScale, start, {to});
    EXPECT_NEAR(Width(Corners()), c.width, 1e-3);
    EXPECT_NEAR(Height(Corners()), c.height, 1e-3);
    EXPECT_NEAR(elements::CentreOf(Corners()).x, 200.0f, 1e-4);
    EXPECT_NEAR(elements::CentreOf(Corners()).y, 150.0f, 1e-4);
    if (c.dx != 0 || c.dy != 0) ExpectOneUndoStepBackTo(before, 0);
  }
}

TEST_F(ElementTools, ShiftInTheMiddleOfAScaleKeepsTheShapeItHasThen) {
  Place(200, 150, 80, 60);
  const PanelPoint start = Inside(200, 150);
  // Wider without Shift, then up and left with it, wobbling, over many events.
  std::vector<PanelPoint> moves{{start.X + 20, start.Y}};
  for (int i = 1; i <= 12; ++i) moves.push_back({start.X + 20 - i * 3, start.Y - i * 2 + (i % 3), {true, false}});
  Gesture(ToolMode::ModeElementScale, start, moves);
  EXPECT_NEAR(Width(Corners()) / Height(Corners()), 96.0f / 60.0f, 1e-4);
  EXPECT_LT(Width(Corners()), 96.0f);
}

TEST_F(ElementTools, ShiftTurnsInStepsOf15DegreesFromThePress) {
  Place(200, 150, 200, 200);
  const std::vector<PlacedElement> before = state.Doc.PlacedElements;
  const PointF c = elements::CentreOf(Corners());
  const PanelPoint centre = Panel(c.x, c.y);
  const PanelPoint above{centre.X, centre.Y - 90};
  // The turn of the element's first corner about its centre, in degrees.
  const auto turned = [&] {
    const double from = std::atan2(before[0].Corners[0].Y - c.y, before[0].Corners[0].X - c.x);
    const double to = std::atan2(Corners()[0].Y - c.y, Corners()[0].X - c.x);
    return std::remainder((to - from) * 180.0 / std::numbers::pi, 360.0);
  };
  struct Case {
    double pointer;  // degrees clockwise from straight above the centre
    bool shift;
    double turn;
  };
  const Case cases[] = {{20, true, 15},  {35, true, 30},      {52, true, 45},  {-10, true, -15}, {98, true, 105},
                        {-170, true, -165}, {5, true, 0}, {20, false, 20}, {52, false, 52}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.pointer << (k.shift ? " shift" : ""));
    state.Doc.PlacedElements = before;
    state.Tools.ToolMode = ToolMode::ModeElementRotate;
    MoveTo(above);
    dispatch.MouseDown(above, false);
    const double a = k.pointer * std::numbers::pi / 180.0;
    PanelPoint at{centre.X + static_cast<int32_t>(std::lround(90 * std::sin(a))),
                  centre.Y - static_cast<int32_t>(std::lround(90 * std::cos(a)))};
    at.Held.Shift = k.shift;
    MoveTo(at);
    dispatch.MouseUp(at);
    model::DecideFrame(state);
    // Unsnapped, the turn is where the pointer's whole pixel lies, within half a degree.
    EXPECT_NEAR(turned(), k.turn, k.shift ? 1e-3 : 0.5);
  }
}

TEST_F(ElementTools, RotationNeedsThePressOnTheElement) {
  Place(200, 150, 100, 40);
  const std::vector<PlacedElement> before = state.Doc.PlacedElements;
  // Pressed beside it, then dragged across it: it becomes selected but does not turn.
  Gesture(ToolMode::ModeElementRotate, Panel(20, 20), {Inside(200, 150), Inside(230, 160)});
  ExpectSameCorners(Corners(), before[0].Corners);
  EXPECT_FALSE(history.CanUndo());
}

TEST_F(ElementTools, OpacityStaysWithinFiftyAnd255) {
  Place(200, 150, 100, 100);
  const PanelPoint start = Inside(200, 150);
  std::vector<PanelPoint> down;
  for (int i = 1; i <= 30; ++i) down.push_back({start.X, start.Y + 10 * i});
  Gesture(ToolMode::ModeElementOpacity, start, down);
  EXPECT_EQ(state.Doc.PlacedElements[0].Alpha, elements::MinElementAlpha);
  // Dragging up 30 pixels from the floor gives 80; far up is 255 and no more.
  Gesture(ToolMode::ModeElementOpacity, start, {{start.X, start.Y - 30}});
  EXPECT_EQ(state.Doc.PlacedElements[0].Alpha, 80);
  Gesture(ToolMode::ModeElementOpacity, start, {{start.X, start.Y - 100}, {start.X, start.Y - 400}});
  EXPECT_EQ(state.Doc.PlacedElements[0].Alpha, 255);
  // Three drags, three steps: the first undo goes back to 80.
  ASSERT_TRUE(history.Undo());
  EXPECT_EQ(state.Doc.PlacedElements[0].Alpha, 80);
}

TEST_F(ElementTools, MoveFollowsThePointerAndTheEdgeScrollUntilTheRangeEnds) {
  // Zoomed in so that the document overhangs the panel: 400 x 300 at zoom 3.
  model::ViewTransform view = model::ViewTransform::FromState(state);
  view.Zoom = 3.0f;
  view.UpdateScrollRanges();
  view.StoreInto(state);
  ASSERT_EQ(state.View.ScrollRangeX, 1200 - 895);
  Place(150, 60, 20, 20);
  const PanelPoint start = Inside(150, 60);
  const float grabbedX = model::ViewTransform::FromState(state).PanelToDocument(start.X, start.Y).x - 150;
  // To the right edge, then events held there: each scrolls 5 more until the range ends.
  std::vector<PanelPoint> moves{{890, start.Y}};
  for (int i = 0; i < 70; ++i) moves.push_back({890, start.Y});
  Gesture(ToolMode::ModeElementMove, start, moves);
  EXPECT_EQ(state.View.ScrollX, state.View.ScrollRangeX);
  // The element is where the pointer is: it followed the pointer and the scroll.
  const PointF under = model::ViewTransform::FromState(state).PanelToDocument(890, start.Y);
  EXPECT_NEAR(elements::CentreOf(Corners()).x, under.x - grabbedX, 1e-3);
  EXPECT_NEAR(elements::CentreOf(Corners()).y, 60.0f, 1e-3);
}

TEST_F(ElementTools, CornerModeDragsTheCaughtCornerOnly) {
  Place(200, 150, 100, 100);
  const std::vector<PlacedElement> before = state.Doc.PlacedElements;
  // Corner 2 (top-right) caught within the handle's radius.
  const PanelPoint handle = Panel(250, 100);
  Gesture(ToolMode::ModeElementCorner, {handle.X + 2, handle.Y + 2}, {{handle.X + 12, handle.Y - 8}});
  const float zoom = state.View.Zoom;
  EXPECT_NEAR(Corners()[2].X, 250 + 10 / zoom, 1e-3);
  EXPECT_NEAR(Corners()[2].Y, 100 - 10 / zoom, 1e-3);
  for (int k : {0, 1, 3}) EXPECT_EQ(Corners()[k].X, before[0].Corners[k].X);
  ExpectOneUndoStepBackTo(before, 0);
}

TEST_F(ElementTools, DeleteKeepsTheOrderOfTheOthers) {
  Place(60, 150, 40, 40, 1);
  Place(200, 150, 40, 40, 2);
  Place(340, 150, 40, 40, 3);
  const std::vector<PlacedElement> before = state.Doc.PlacedElements;
  Gesture(ToolMode::ModeElementDelete, Inside(60, 150));
  ASSERT_EQ(state.Doc.PlacedLast, 1);
  EXPECT_EQ(state.Doc.PlacedElements[0].Texture, 2);
  EXPECT_EQ(state.Doc.PlacedElements[1].Texture, 3);
  EXPECT_FALSE(state.Tools.MouseIsDown);
  ExpectOneUndoStepBackTo(before, 2);
  // The last one gone leaves no element.
  state.Doc.PlacedElements.resize(1);
  state.Doc.PlacedLast = 0;
  Gesture(ToolMode::ModeElementDelete, Inside(60, 150));
  EXPECT_EQ(state.Doc.PlacedLast, -1);
}

TEST_F(ElementTools, OverlappingElementsTheFirstPlacedIsEdited) {
  Place(200, 150, 100, 100, 1);
  Place(210, 150, 100, 100, 2);
  Place(200, 150, 100, 100, 3, GroupStickers);  // another group: never picked here
  Gesture(ToolMode::ModeElementDelete, Inside(205, 150));
  ASSERT_EQ(state.Doc.PlacedLast, 1);
  EXPECT_EQ(state.Doc.PlacedElements[0].Texture, 2);
  EXPECT_EQ(state.Doc.PlacedElements[1].Texture, 3);
}

TEST_F(ElementTools, MirrorTwiceRestoresOnOddAndEvenWidths) {
  for (const float width : {100.0f, 101.0f}) {
    SCOPED_TRACE(width);
    StartOver();
    Place(200, 150, width, 60);
    state.Doc.PlacedElements[0].Corners[1].X += 7;  // a trapezoid, so the mirror shows
    const std::vector<PlacedElement> before = state.Doc.PlacedElements;
    const float centre = elements::CentreOf(Corners()).x;
    Gesture(ToolMode::ModeElementMirror, Inside(200, 150));
    for (int k = 0; k < 4; ++k) {
      EXPECT_FLOAT_EQ(Corners()[k].X, 2 * centre - before[0].Corners[k].X) << k;
      EXPECT_EQ(Corners()[k].U, before[0].Corners[k].U) << k;
    }
    Gesture(ToolMode::ModeElementMirror, Inside(200, 150));
    ExpectSameCorners(Corners(), before[0].Corners);
    ASSERT_TRUE(history.Undo());
    ExpectOneUndoStepBackTo(before, 0);
  }
}

TEST_F(ElementTools, RecolourIsOneStepOnlyWhenTheChooserChangedSomething) {
  Place(200, 150, 100, 100, 1, GroupStickers);
  state.Tools.ActiveElementGroup = GroupStickers;
  state.Tools.CurrentGroup = "NAKLEJKI";
  const std::vector<PlacedElement> before = state.Doc.PlacedElements;

  // CANCEL: no step.
  Gesture(ToolMode::ModeElementColour, Inside(200, 150));
  EXPECT_EQ(choosersShown, 1);
  ASSERT_EQ(state.Tools.ChooserColour, &state.Doc.PlacedElements[0].Colour);
  recolour.PickerClosed(state);
  EXPECT_FALSE(history.CanUndo());

  // OK: the colour stored, the sticker switched to its grey picture, one step.
  Gesture(ToolMode::ModeElementColour, Inside(200, 150));
  state.Tools.ChooserColour->Colour = 0x0000FF;
  EXPECT_TRUE(elements::SwitchStickerToGrey(state));
  recolour.PickerClosed(state);
  EXPECT_EQ(state.Tools.ChooserColour, nullptr);
  EXPECT_EQ(state.Doc.PlacedElements[0].Texture, 101);
  EXPECT_EQ(state.Doc.PlacedElements[0].Colour.Colour, 0x0000FFu);
  ASSERT_TRUE(history.Undo());
  EXPECT_EQ(state.Doc.PlacedElements[0].Texture, 1);
  EXPECT_EQ(state.Doc.PlacedElements[0].Colour.Colour, 0xFFFFFFu);
  EXPECT_FALSE(history.CanUndo());
}

TEST_F(ElementTools, LTurnsTheLightMatchOfThePartUnderThePointerAsOneStep) {
  const ToolMode modes[] = {ToolMode::ModeElementMove,   ToolMode::ModeElementScale,  ToolMode::ModeElementRotate,
                            ToolMode::ModeElementCorner, ToolMode::ModeElementOpacity, ToolMode::ModeElementDelete,
                            ToolMode::ModeElementMirror, ToolMode::ModeElementColour};
  for (ToolMode mode : modes) {
    SCOPED_TRACE(static_cast<int>(model::CodeOf(mode)));
    StartOver();
    Place(120, 150, 60, 60);
    Place(280, 150, 60, 60);
    state.Doc.PlacedElements[1].MatchLight = true;
    const std::vector<PlacedElement> before = state.Doc.PlacedElements;
    state.Tools.ToolMode = mode;
    // Corners are caught near a corner; every other mode over the quad.
    MoveTo(mode == ToolMode::ModeElementCorner ? Panel(250, 180) : Inside(280, 150));
    ASSERT_EQ(state.Tools.SelectedElement, 1);

    EXPECT_TRUE(dispatch.Key(Qt::Key_L, true, {}));
    EXPECT_TRUE(dispatch.Key(Qt::Key_L, false, {}));  // the release does nothing more
    EXPECT_FALSE(state.Doc.PlacedElements[1].MatchLight);
    EXPECT_FALSE(state.Doc.PlacedElements[0].MatchLight);
    EXPECT_EQ(dispatch.Hint(), (tools::ToolHint{"SwiatloWylaczone", {}}));
    const std::vector<PlacedElement> after = state.Doc.PlacedElements;
    ASSERT_TRUE(history.Undo());
    EXPECT_FALSE(history.CanUndo());
    ExpectSameElements(state.Doc.PlacedElements, before);
    ASSERT_TRUE(history.Redo());
    ExpectSameElements(state.Doc.PlacedElements, after);
    EXPECT_TRUE(dispatch.Key(Qt::Key_L, true, {}));
    EXPECT_EQ(dispatch.Hint(), (tools::ToolHint{"SwiatloWlaczone", {}}));

    // Off the part the hint is the mode's own again, and L is not the tool's.
    MoveTo(Panel(20, 20));
    EXPECT_NE(dispatch.Hint().Key, "SwiatloWlaczone");
    const uint64_t version = history.Version();
    EXPECT_FALSE(dispatch.Key(Qt::Key_L, true, {}));
    EXPECT_EQ(history.Version(), version);
  }
}

TEST_F(ElementTools, LWaitsForTheDragAndLeavesCtrlLAlone) {
  Place(200, 150, 80, 60);
  const PanelPoint start = Inside(200, 150);
  state.Tools.ToolMode = ToolMode::ModeElementMove;
  MoveTo(start);
  EXPECT_FALSE(dispatch.Key(Qt::Key_L, true, {false, true}));
  dispatch.MouseDown(start, false);
  MoveTo({start.X + 5, start.Y});
  EXPECT_FALSE(dispatch.Key(Qt::Key_L, true, {}));
  dispatch.MouseUp({start.X + 5, start.Y});
  EXPECT_FALSE(state.Doc.PlacedElements[0].MatchLight);
  // The drag alone was a step.
  ASSERT_TRUE(history.Undo());
  EXPECT_FALSE(history.CanUndo());
}

TEST_F(ElementTools, EveryElementModeHintsInBothLanguages) {
  const struct {
    ToolMode mode;
    const char* key;
  } hints[] = {{ToolMode::ModeElementScale, "WskazowkaSkala"},   {ToolMode::ModeElementRotate, "WskazowkaObrot"},
               {ToolMode::ModeElementMove, "WskazowkaSwiatlo"},  {ToolMode::ModeElementCorner, "WskazowkaSwiatlo"},
               {ToolMode::ModeElementOpacity, "WskazowkaSwiatlo"}, {ToolMode::ModeElementDelete, "WskazowkaSwiatlo"},
               {ToolMode::ModeElementMirror, "WskazowkaSwiatlo"},  {ToolMode::ModeElementColour, "WskazowkaSwiatlo"}};
  const auto text = [](const char* name) {
    std::ifstream file(std::string(RESTYLER_SOURCE_DIR) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
  };
  for (const char* language : {"lang.ini", "lang.pl.ini"}) {
    const auto strings = IniFile::FromBytes(text(language));
    for (const auto& h : hints) {
      state.Tools.ToolMode = h.mode;
      EXPECT_EQ(dispatch.Hint().Key, h.key);
      EXPECT_NE(strings->ReadString("Strings", h.key), "") << language << " " << h.key;
    }
    for (const char* status : {"SwiatloWlaczone", "SwiatloWylaczone"})
      EXPECT_NE(strings->ReadString("Strings", status), "") << language << " " << status;
  }
}

TEST(ElementGrey, OnlyStickersSwitchAndOnlyTheSelectedOne) {
  EditorState state;
  state.Tools.CurrentGroup = "FELGI";
  PlacedElement rim;
  rim.Texture = 1;
  rim.GreyTexture = 2;
  catalogue::AppendElement(state, rim);
  state.Tools.SelectedElement = 0;
  EXPECT_FALSE(elements::SwitchStickerToGrey(state));
  state.Tools.CurrentGroup = "NAKLEJKI";
  state.Tools.SelectedElement = -1;
  EXPECT_FALSE(elements::SwitchStickerToGrey(state));
  EXPECT_EQ(state.Doc.PlacedElements[0].Texture, 1);
}

TEST(ElementPlacement, QuadCentredOnThePointWithTheTextureWindowBottomUp) {
  model::ViewTransform view;
  view.FitDocument(2000, 1000);
  // A 300 x 100 picture at (106, 14) in a 512 x 128 texture, dropped on the panel centre.
  const elements::PictureWindow picture{300, 100, 106, 14, 512, 128};
  const ElementQuad quad = elements::QuadCentredAt(view, 447, 290, picture);
  const PointF centre = view.PanelToDocument(447, 290);
  EXPECT_NEAR(elements::CentreOf(quad).x, centre.x, 1e-3);
  EXPECT_NEAR(elements::CentreOf(quad).y, centre.y, 1e-3);
  // Half its size on screen.
  EXPECT_NEAR((quad[1].X - quad[0].X) * view.Zoom, 150.0f, 1e-3);
  EXPECT_NEAR((quad[0].Y - quad[3].Y) * view.Zoom, 50.0f, 1e-3);
  EXPECT_FLOAT_EQ(quad[0].U, 106.0f / 512);
  EXPECT_FLOAT_EQ(quad[1].U, 406.0f / 512);
  EXPECT_FLOAT_EQ(quad[0].V, (128.0f - 114) / 128);  // the picture's bottom row
  EXPECT_FLOAT_EQ(quad[3].V, (128.0f - 14) / 128);
  // A picture larger than the panel is shown within half of it.
  const ElementQuad big = elements::QuadCentredAt(view, 447, 290, {2048, 512, 0, 0, 2048, 512});
  EXPECT_NEAR((big[1].X - big[0].X) * view.Zoom, 895.0f / 2, 1e-2);
}

}  // namespace
