#include <gtest/gtest.h>

#include "ElementPicking.h"
#include "ToolMode.h"

using model::HoverChoice;
using model::PickHover;
using model::PointInQuad;

namespace {

// Laid out as creation lays it: corner 0 bottom-left, 1 bottom-right, 2 top-right, 3 top-left.
ElementQuad Rect(float left, float top, float right, float bottom) {
  return {{{left, bottom, 0, 0}, {right, bottom, 1, 0}, {right, top, 1, 1}, {left, top, 0, 1}}};
}

ElementQuad Quad(PointF c0, PointF c1, PointF c2, PointF c3) {
  return {{{c0.x, c0.y, 0, 0}, {c1.x, c1.y, 1, 0}, {c2.x, c2.y, 1, 1}, {c3.x, c3.y, 0, 1}}};
}

PlacedElement Element(int32_t group, ElementQuad corners) {
  PlacedElement element;
  element.Group = group;
  element.Corners = corners;
  return element;
}

// A 2048 x 2048 document at 1:1, scrolled to the top-left: panel pixel = document pixel.
class Picking : public ::testing::Test {
 protected:
  Picking() {
    state.Doc.DocWidth = state.Doc.DocHeight = 2048;
    state.View.ScrollRangeX = 1153;
    state.View.ScrollRangeY = 1467;
    state.Tools.ActiveElementGroup = GroupRims;
  }
  void Add(PlacedElement element) {
    state.Doc.PlacedElements.push_back(element);
    state.Doc.PlacedLast = static_cast<int32_t>(state.Doc.PlacedElements.size()) - 1;
  }
  HoverChoice PickAt(int32_t x, int32_t y) {
    state.Tools.MouseX = x;
    state.Tools.MouseY = y;
    return PickHover(state, model::ViewTransform::FromState(state));
  }

  EditorState state;
};

}  // namespace

TEST(PointInQuad, TwoTrianglesWithOuterEdgesOutsideAndTheirSharedDiagonalInside) {
  const ElementQuad square = Rect(0, 0, 10, 10);
  // The bow tie crosses itself: corners 1 and 3 swapped.
  const ElementQuad bowTie = Quad({0, 0}, {10, 10}, {10, 0}, {0, 10});
  const ElementQuad point = Quad({5, 5}, {5, 5}, {5, 5}, {5, 5});
  const struct {
    const ElementQuad* Quad;
    float Zoom;
    PointF P;
    bool Inside;
  } cases[] = {
      {&square, 1, {5, 4.9f}, true},    // triangle (c3, c0, c2)
      {&square, 1, {5, 5.1f}, true},    // triangle (c0, c1, c2)
      {&square, 1, {5, 5}, true},       // on the diagonal both triangles share
      {&square, 1, {2, 8}, true},       // on the diagonal too
      {&square, 2, {4, 16}, true},      // and at another zoom
      {&square, 1, {12, -2}, false},    // on the diagonal's line beyond corner 2
      {&square, 1, {-1, 11}, false},    // and beyond corner 0
      {&square, 1, {0, 10}, false},     // corner 0, an end of the diagonal
      {&square, 1, {0, 5}, false},      // on the outer edge
      {&square, 1, {10, 10}, false},    // a corner
      {&square, 1, {0.01f, 0.01f}, true},
      {&square, 1, {10.5f, 5}, false},
      {&square, 1, {-0.01f, 5}, false},
      {&square, 1, {15, 15}, false},
      {&square, 2, {15, 15}, true},     // the corners are zoomed, the point is not
      {&square, 2, {19.9f, 1}, true},
      {&square, 0.5f, {5.1f, 4}, false},
      {&bowTie, 1, {8, 2}, true},       // in (c0, c1, c2)
      {&bowTie, 1, {2, 7}, true},       // in (c3, c0, c2)
      {&bowTie, 1, {2, 8}, false},      // on the edge c3-c2
      {&bowTie, 1, {5, 9}, false},      // the part of the bow tie no triangle covers
      // A quad collapsed to one point (a scale drag can do it) gives every cross 0, so
      // every sign matches and it holds every point.
      {&point, 1, {5, 5}, true},
      {&point, 1, {-300, 40}, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PointInQuad(*c.Quad, c.Zoom, c.P), c.Inside) << c.P.x << "," << c.P.y << " zoom " << c.Zoom;
}

TEST_F(Picking, LowestIndexOfTheActiveGroupWins) {
  Add(Element(GroupStickers, Rect(0, 0, 1000, 1000)));  // another group, under everything
  Add(Element(GroupRims, Rect(100, 100, 300, 300)));
  Add(Element(GroupRims, Rect(200, 200, 400, 400)));
  PlacedElement unused = Element(GroupRims, Rect(0, 0, 150, 150));
  unused.InUse = 0;
  Add(unused);
  Add(Element(GroupRims, Rect(500, 500, 600, 600)));
  state.Doc.PlacedLast = 3;  // element 4 is beyond the live list

  EXPECT_EQ(PickAt(250, 250), (HoverChoice{1, 0, 1}));
  EXPECT_EQ(PickAt(350, 350), (HoverChoice{2, 0, 2}));
  EXPECT_EQ(PickAt(120, 120), (HoverChoice{1, 0, 1}));
  EXPECT_EQ(PickAt(50, 50), (HoverChoice{}));   // only the unused rim and the sticker
  EXPECT_EQ(PickAt(550, 550), (HoverChoice{}));  // beyond PlacedLast

  state.Tools.ActiveElementGroup = GroupStickers;
  EXPECT_EQ(PickAt(250, 250), (HoverChoice{0, 0, 0}));
  state.Tools.ActiveElementGroup = NoElementGroup;
  EXPECT_EQ(PickAt(250, 250), (HoverChoice{}));
}

TEST_F(Picking, HeldButtonKeepsTheSelectionOrTakesTheFirstEntered) {
  Add(Element(GroupRims, Rect(100, 100, 300, 300)));
  Add(Element(GroupRims, Rect(500, 100, 700, 300)));
  state.Tools.MouseIsDown = true;
  state.Tools.SelectedElement = 1;
  state.Tools.SelectedCorner = 2;
  EXPECT_EQ(PickAt(150, 200), (HoverChoice{1, 2, -1}));  // kept, and no hover outline
  state.Tools.SelectedElement = -1;
  EXPECT_EQ(PickAt(150, 200), (HoverChoice{0, 2, 0}));
  state.Tools.MouseIsDown = false;
  state.Tools.SelectedElement = 1;
  EXPECT_EQ(PickAt(900, 900), (HoverChoice{-1, 2, -1}));  // released: hover decides again
}

TEST_F(Picking, NothingIsPickedDuringACapture) {
  Add(Element(GroupRims, Rect(100, 100, 300, 300)));
  state.View.Capturing = true;
  EXPECT_EQ(PickAt(150, 200), (HoverChoice{}));
  state.Tools.ToolMode = model::ToolMode::ModeElementCorner;
  EXPECT_EQ(PickAt(100, 300), (HoverChoice{}));
}

TEST_F(Picking, PointerIsMappedThroughScrollAndCentring) {
  Add(Element(GroupRims, Rect(250, 250, 260, 260)));
  state.View.ScrollX = 100;
  state.View.ScrollY = 50;
  EXPECT_EQ(PickAt(153, 205).Element, 0);
  EXPECT_EQ(PickAt(255, 255).Element, -1);

  // A 640 x 480 document in the panel is centred at (128, 50), on whole pixels.
  state.Doc.DocWidth = 640;
  state.Doc.DocHeight = 480;
  state.View.ScrollX = state.View.ScrollY = state.View.ScrollRangeX = state.View.ScrollRangeY = 0;
  state.Doc.PlacedElements[0].Corners = Rect(0, 0, 10, 10);
  EXPECT_EQ(PickAt(130, 55).Element, 0);
  EXPECT_EQ(PickAt(127, 55).Element, -1);
  EXPECT_EQ(PickAt(138, 55).Element, -1);
}

TEST_F(Picking, CornerHandlesAreCaughtWithinTheSameRadiusAtAnyZoom) {
  state.Tools.ToolMode = model::ToolMode::ModeElementCorner;
  Add(Element(GroupRims, Rect(100, 100, 300, 300)));  // corner 1 (bottom-left) at (100, 300)
  const struct {
    float Zoom;
    int32_t X, Y;
    HoverChoice Choice;
  } cases[] = {
      {1, 108, 302, {0, 1, -1}},  // squared distance 68
      {1, 101, 292, {0, 1, -1}},  // squared distance 65
      {1, 106, 306, {-1, 0, -1}},  // squared distance 72
      {1, 100, 309, {-1, 0, -1}},  // squared distance 81
      {1, 200, 200, {-1, 0, -1}},  // inside the quad but on no handle
      {1, 300, 94, {0, 3, -1}},   // corner 3, top-right
      {2, 208, 602, {0, 1, -1}},  // the handle is at (200, 600) on the panel
      {2, 206, 606, {-1, 0, -1}},
      {0.5f, 58, 152, {0, 1, -1}},  // at (50, 150)
      {0.5f, 56, 156, {-1, 0, -1}},
  };
  for (const auto& c : cases) {
    state.View.Zoom = c.Zoom;
    EXPECT_EQ(PickAt(c.X, c.Y), c.Choice) << c.Zoom << " " << c.X << "," << c.Y;
  }
}

TEST_F(Picking, CornerOfTheLowerIndexAndThenTheLowerCornerWins) {
  state.Tools.ToolMode = model::ToolMode::ModeElementCorner;
  Add(Element(GroupRims, Rect(100, 100, 300, 300)));
  Add(Element(GroupRims, Rect(300, 300, 500, 500)));  // its top-left corner sits on element 0's corner 2
  Add(Element(GroupRims, Rect(600, 600, 604, 604)));  // every corner within reach of its centre
  EXPECT_EQ(PickAt(301, 301), (HoverChoice{0, 2, -1}));
  EXPECT_EQ(PickAt(602, 602), (HoverChoice{2, 1, -1}));
  // Nothing caught: the corner number stays what it was.
  state.Tools.SelectedCorner = 3;
  EXPECT_EQ(PickAt(900, 900), (HoverChoice{-1, 3, -1}));
}
