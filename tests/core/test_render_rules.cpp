// The render tick's decisions that need no drawing: edge scrolling while outlining, the
// panel cursor, the timer's next interval and the hover test of element quads.
#include <gtest/gtest.h>

#include "ElementPicking.h"
#include "FrameDecisions.h"
#include "RenderTickRules.h"

namespace {

// The middle cases at 400 and 300 rely on this panel being wide and tall enough to keep them clear
// of the bands along its edges.
constexpr int32_t W = 895, H = 581;
using model::PointInQuad;

struct ScrollPositions {
  int32_t X = 0, Y = 0;
};

// The tick's edge scroll from the given positions, with the state's ranges.
ScrollPositions EdgeScroll(EditorState& at, ScrollPositions current, int32_t width,
                           int32_t height) {
  // The size and positions go into the state first because the view is built from it. The result
  // is read from the view, and each call overwrites the start positions, so no case inherits the
  // scroll of the one before.
  at.View.ViewWidth = width;
  at.View.ViewHeight = height;
  at.View.ScrollX = current.X;
  at.View.ScrollY = current.Y;
  model::ViewTransform view = model::ViewTransform::FromState(at);
  model::TickEdgeScroll(at, view);
  return {view.ScrollX.Value, view.ScrollY.Value};
}

TEST(EdgeScroll, MovesTenPixelsTowardsTheEdgeThePointerRestsAt) {
  struct Case {
    int32_t mouseX, mouseY;
    ScrollPositions expected;  // from (100, 100) with ranges 300 x 200
  };
  // The bands are 25 pixels deep, both ends included. With W = 895, a pointer at 870 or 895
  // scrolls right, while 869 and 896 do not.
  const Case cases[] = {
      {400, 300, {100, 100}},      // middle of the panel
      {0, 300, {90, 100}},         {25, 300, {90, 100}},  {26, 300, {100, 100}},
      {W - 26, 300, {100, 100}},   {W - 25, 300, {110, 100}}, {W, 300, {110, 100}},
      {W + 1, 300, {100, 100}},
      {400, 0, {100, 90}},         {400, 25, {100, 90}},  {400, 26, {100, 100}},
      {400, H - 25, {100, 110}},   {400, H, {100, 110}},  {400, H + 1, {100, 100}},
      {0, 0, {90, 90}},            {W, H, {110, 110}},    // corners scroll both ways
      {-1, -1, {100, 100}},        // the pointer is over the backdrop
  };
  EditorState state;
  state.Tools.ToolMode = model::ToolMode::ModeOutline;
  // Both ranges leave room for a full step either way from 100, so no limit can hide a wrong step
  // here.
  state.View.ScrollRangeX = 300;
  state.View.ScrollRangeY = 200;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pointer " << c.mouseX << "," << c.mouseY);
    state.Tools.MouseX = c.mouseX;
    state.Tools.MouseY = c.mouseY;
    const ScrollPositions next = EdgeScroll(state, {100, 100}, W, H);
    EXPECT_EQ(next.X, c.expected.X);
    EXPECT_EQ(next.Y, c.expected.Y);
  }
}

TEST(EdgeScroll, StaysWithinTheScrollRanges) {
  EditorState state;
  state.Tools.ToolMode = model::ToolMode::ModeOutline;
  // 305 is not a whole number of steps from 300, so 310 has to be cut to 305; at the other end 4 -
  // 10 = -6 has to become 0.
  state.View.ScrollRangeX = 305;
  state.View.ScrollRangeY = 0;  // the picture fits vertically
  state.Tools.MouseX = 0;
  state.Tools.MouseY = 0;
  EXPECT_EQ(EdgeScroll(state, {4, 0}, W, H).X, 0);
  EXPECT_EQ(EdgeScroll(state, {4, 0}, W, H).Y, 0);
  state.Tools.MouseX = W;
  state.Tools.MouseY = H;
  EXPECT_EQ(EdgeScroll(state, {300, 0}, W, H).X, 305);
  EXPECT_EQ(EdgeScroll(state, {300, 0}, W, H).Y, 0);
}

TEST(EdgeScroll, OnlyTheOutlineToolScrollsAndNeverDuringACapture) {
  EditorState state;
  state.View.ScrollRangeX = state.View.ScrollRangeY = 300;
  // The corner would scroll both axes under the outline tool, and 100 is far from either limit, so
  // staying put can only come from the mode or the capture.
  state.Tools.MouseX = state.Tools.MouseY = 0;
  for (uint8_t mode : {0, 3, 8, 10, 13, 35}) {
    state.Tools.ToolMode = static_cast<model::ToolMode>(mode);
    EXPECT_EQ(EdgeScroll(state, {100, 100}, W, H).X, 100) << int{mode};
  }
  // With the outline tool back on, the capture flag is all that holds the scroll still.
  state.Tools.ToolMode = model::ToolMode::ModeOutline;
  state.View.Capturing = true;
  const ScrollPositions next = EdgeScroll(state, {100, 100}, W, H);
  EXPECT_EQ(next.X, 100);
  EXPECT_EQ(next.Y, 100);
}

TEST(PanelCursor, FollowsTheToolMode) {
  struct Case {
    uint8_t toolMode;
    int32_t subtract, cursor;
  };
  // The subtract flag matters only in mode 12, where it selects 14 over 13. Mode 0 gives 32, and
  // the other modes listed give their own number.
  const Case cases[] = {{12, 0, 13}, {12, 1, 14}, {0, 0, 32}, {0, 1, 32},
                        {3, 1, 3},   {8, 0, 8},   {35, 0, 35}};
  EditorState state;
  for (const Case& c : cases) {
    state.Tools.ToolMode = static_cast<model::ToolMode>(c.toolMode);
    state.Tools.OutlineSubtract = c.subtract;
    // The cast prints the mode as a number; a uint8_t would be streamed as a character.
    EXPECT_EQ(PanelCursorFor(state), c.cursor) << int{c.toolMode} << "/" << c.subtract;
  }
}

TEST(TickInterval, ThirtyMillisecondsAfterTheFrameButAtLeastFifty) {
  // 20 + 30 meets the minimum of 50 exactly, and 21 is the first to exceed it. INT32_MAX + 30
  // would overflow, so the interval stays at the maximum.
  const std::pair<int32_t, int32_t> cases[] = {{0, 50}, {20, 50}, {21, 51}, {100, 130},
                                               {INT32_MAX, INT32_MAX}};
  for (const auto& [elapsed, interval] : cases) EXPECT_EQ(NextTickInterval(elapsed), interval);
}

// Corners in the element order: 0 bottom-left, 1 bottom-right, 2 top-right, 3 top-left.
ElementQuad Quad(PointF c0, PointF c1, PointF c2, PointF c3) {
  // The last two numbers of a corner run from 0 at the left to 1 at the right, and from 0 at the
  // top to 1 at the bottom.
  return {{{c0.x, c0.y, 0, 1}, {c1.x, c1.y, 1, 1}, {c2.x, c2.y, 1, 0}, {c3.x, c3.y, 0, 0}}};
}

TEST(PointInQuad, InsideEitherHalfButNeverOnAnOuterEdgeLine) {
  const ElementQuad square = Quad({0, 100}, {100, 100}, {100, 0}, {0, 0});
  // A trapezoid, wide at the bottom.
  const ElementQuad trapezoid = Quad({100, 400}, {700, 400}, {500, 100}, {300, 100});
  // The quad is held by reference, so both shapes must outlive the table.
  struct Case {
    const char* name;
    const ElementQuad& quad;
    float zoom;
    PointF p;
    bool inside;
  };
  // Zoom scales the corners but not the point: at 2 the square reaches 200, so 190 is inside and
  // 201 outside. The halves meet on the line from corner 0 to corner 2. At y = 150 the trapezoid
  // spans about x = 267 to 533, which leaves out both 150 and 650.
  const Case cases[] = {
      {"lower right half", square, 1, {80, 60}, true},
      {"upper left half", square, 1, {20, 40}, true},
      {"beside", square, 1, {150, 50}, false},
      {"on the top edge", square, 1, {50, 0}, false},
      {"on the top edge line, beyond the corner", square, 1, {150, 0}, false},
      {"on the left edge", square, 1, {0, 50}, false},
      {"on the diagonal both halves share, inside either", square, 1, {50, 50}, true},
      {"zoomed corners", square, 2, {190, 170}, true},
      {"outside the zoomed corners", square, 2, {201, 100}, false},
      {"trapezoid middle", trapezoid, 1, {400, 250}, true},
      {"trapezoid bottom right", trapezoid, 1, {650, 380}, true},
      {"in the bounding box, outside the slant", trapezoid, 1, {150, 150}, false},
      {"beyond the right slant", trapezoid, 1, {650, 150}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(PointInQuad(c.quad, c.zoom, c.p), c.inside) << c.name;
}

}  // namespace
