// The fit to a wheel on an editor state in memory: the rim picture's circle lands on the
// ellipse the search gives, upright and with the picture's useful area round it; the rim
// under the pointer is refitted, or a new one is placed from the chooser's picture; each
// click is one undo step, and a click where no rim is found changes nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "ElementGestures.h"
#include "ElementPlacement.h"
#include "FrameDecisions.h"
#include "PanelDispatch.h"
#include "ToolsFixture.h"
#include "WheelFitTool.h"

using model::Ellipse;
using model::Point2;
using model::ToolMode;
using tools::PanelPoint;

namespace {

constexpr double kDegree = std::numbers::pi / 180;

double Level(const Ellipse& e, Point2 p) {
  const double c = std::cos(e.angle), s = std::sin(e.angle);
  const double dx = p.x - e.cx, dy = p.y - e.cy;
  const double u = dx * c + dy * s, v = -dx * s + dy * c;
  return u * u / (e.a * e.a) + v * v / (e.b * e.b);
}

// The document point a picture point maps to: (x, y) from -1 to 1 across the useful area,
// x to the picture's right, y to its top, as the quad's corners carry them.
Point2 Mapped(const ElementQuad& q, double x, double y) {
  const double cx = (q[0].X + q[1].X + q[2].X + q[3].X) / 4.0, cy = (q[0].Y + q[1].Y + q[2].Y + q[3].Y) / 4.0;
  const Point2 right{(q[1].X - q[0].X) / 2.0, (q[1].Y - q[0].Y) / 2.0};
  const Point2 up{(q[3].X - q[0].X) / 2.0, (q[3].Y - q[0].Y) / 2.0};
  return {cx + x * right.x + y * up.x, cy + x * right.y + y * up.y};
}

// As the chooser places a picture: corner 0 lower left ... 3 upper left, the useful area's
// texture window on them.
ElementQuad Upright(float cx, float cy, float half) {
  return {{{cx - half, cy + half, 0.1f, 0.2f},
           {cx + half, cy + half, 0.9f, 0.2f},
           {cx + half, cy - half, 0.9f, 0.8f},
           {cx - half, cy - half, 0.1f, 0.8f}}};
}

TEST(QuadOnEllipse, ThePicturesRimCircleLandsOnTheEllipseStandingUpright) {
  const Ellipse shapes[] = {
      {200, 150, 50, 50, 0},
      {200, 150, 60, 36, 90 * kDegree},   // a wheel turned away: narrow and upright
      {90.5, 60.25, 40, 28, 80 * kDegree},  // and leaning a little
  };
  const tools::RimShare shares[] = {{1, 1}, {0.916, 0.916}, {0.9, 0.6}};
  for (const Ellipse& e : shapes)
    for (const tools::RimShare share : shares) {
      SCOPED_TRACE(std::to_string(e.a) + " " + std::to_string(share.down));
      const ElementQuad quad = tools::QuadOnEllipse(e, Upright(10, 10, 5), share);
      for (int k = 0; k < 24; ++k) {
        const double t = k * std::numbers::pi / 12;
        EXPECT_NEAR(Level(e, Mapped(quad, share.across * std::cos(t), share.down * std::sin(t))), 1, 1e-5);
      }
      // Upright: the left and right sides are vertical, the picture's top is up.
      EXPECT_NEAR(quad[0].X, quad[3].X, 1e-4);
      EXPECT_NEAR(quad[1].X, quad[2].X, 1e-4);
      EXPECT_LT(quad[3].Y, quad[0].Y);
      EXPECT_LT(quad[0].X, quad[1].X);
      // With the rim filling the useful area, the sides touch the ellipse's box.
      if (share.across == 1) {
        EXPECT_NEAR(quad[1].X - quad[0].X, model::BoundingSize(e).x, 1e-3);
      }
      for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(quad[c].U, Upright(10, 10, 5)[c].U);
        EXPECT_EQ(quad[c].V, Upright(10, 10, 5)[c].V);
      }
    }
}

TEST(QuadOnEllipse, AMirroredRimStaysMirrored) {
  ElementQuad mirrored = Upright(50, 50, 10);
  for (ElementCorner& corner : mirrored) corner.X = 100 - corner.X;
  const Ellipse e{200, 150, 60, 40, 90 * kDegree};
  const ElementQuad quad = tools::QuadOnEllipse(e, mirrored, {});
  EXPECT_GT(quad[0].X, quad[1].X) << "the picture's left edge is on the right";
  for (int k = 0; k < 12; ++k) {
    const double t = k * std::numbers::pi / 6;
    EXPECT_NEAR(Level(e, Mapped(quad, std::cos(t), std::sin(t))), 1, 1e-5);
  }
}

bool SameBytes(const std::vector<PlacedElement>& a, const std::vector<PlacedElement>& b, int32_t live) {
  for (int32_t i = 0; i <= live; ++i) {
    const PlacedElement &x = a[i], &y = b[i];
    if (std::memcmp(x.Corners.data(), y.Corners.data(), sizeof x.Corners) != 0 || x.Texture != y.Texture ||
        x.GreyTexture != y.GreyTexture || x.Alpha != y.Alpha || x.Group != y.Group || !(x.Colour == y.Colour) ||
        x.PictureName != y.PictureName || x.InUse != y.InUse)
      return false;
  }
  return true;
}

class WheelFit : public tools_test::EditorFixture {
 protected:
  model::EditTransaction edits{state};
  std::optional<Ellipse> found;  // what the search answers
  std::vector<PointF> asked;     // where it was asked
  int made = 0;
  bool pictureReadable = true;
  // The shell offers the chooser's rim, its picture readable or not.
  tools::ShellOffers offers{{}, {}, {}, [this](int32_t group) -> std::optional<PlacedElement> {
                              ++made;
                              EXPECT_EQ(group, GroupRims);
                              if (!pictureReadable) return std::nullopt;
                              return catalogue::NewElement(state, state.Catalogue[GroupRims].Pictures[0]);
                            }};
  tools::ToolContext context{edits, offers};
  tools::WheelFitTool tool{context, [this](const EditorState&, PointF at) {
                             asked.push_back(at);
                             return found;
                           }};
  tools::PanelDispatch dispatch{state};

  void SetUp() override {
    OpenForRims(400, 300);
    CatalogueGroup rims;
    rims.Name = "rims";
    rims.PictureCount = 1;
    rims.Pictures.push_back({"fivespoke", 500, 500, 512, 512, true, 7, 7, {}, 458});
    state.Catalogue = {rims};
    dispatch.Register(ToolMode::ModeWheelFit, &tool);
    state.Tools.ToolMode = ToolMode::ModeWheelFit;
  }

  PanelPoint Panel(float x, float y) const {
    const PointF p = model::ViewTransform::FromState(state).DocumentToPanel(x, y);
    return {static_cast<int32_t>(std::lround(p.x)), static_cast<int32_t>(std::lround(p.y))};
  }
  // The pointer comes, a tick picks what lies under it, the button goes down and up.
  void Click(PanelPoint p) {
    dispatch.MouseMove(p, false);
    model::DecideFrame(state);
    dispatch.MouseDown(p, false);
    dispatch.MouseUp(p);
    model::DecideFrame(state);
  }
  void ExpectOneStepThatUndoesAndRedoesExactly(const std::vector<PlacedElement>& before, int32_t lastBefore) {
    const std::vector<PlacedElement> after = state.Doc.PlacedElements;
    const int32_t lastAfter = state.Doc.PlacedLast;
    EXPECT_EQ(edits.History().UndoName(), tools::WheelFitTool::StepName);
    ASSERT_TRUE(edits.Undo());
    EXPECT_FALSE(edits.History().CanUndo()) << "one click, one step";
    ASSERT_EQ(state.Doc.PlacedLast, lastBefore);
    EXPECT_TRUE(SameBytes(state.Doc.PlacedElements, before, lastBefore));
    ASSERT_TRUE(edits.Redo());
    ASSERT_EQ(state.Doc.PlacedLast, lastAfter);
    EXPECT_TRUE(SameBytes(state.Doc.PlacedElements, after, lastAfter));
  }
};

TEST_F(WheelFit, AClickBesideAnyRimPlacesTheChoosersRimOnTheWheel) {
  found = Ellipse{120, 200, 40, 30, 90 * kDegree};
  const std::vector<PlacedElement> before = state.Doc.PlacedElements;
  EXPECT_EQ(tool.Hint(state).Key, "DopasujFelgePodpowiedz");
  Click(Panel(125, 205));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NEAR(asked[0].x, 125, 1);
  EXPECT_NEAR(asked[0].y, 205, 1);
  EXPECT_EQ(made, 1);
  ASSERT_EQ(state.Doc.PlacedLast, 0);
  const PlacedElement& rim = state.Doc.PlacedElements[0];
  EXPECT_EQ(rim.PictureName, "fivespoke");
  EXPECT_EQ(rim.Texture, 7);
  const PlacedElement chosen = catalogue::NewElement(state, state.Catalogue[0].Pictures[0]);
  const ElementQuad wanted = tools::QuadOnEllipse(*found, chosen.Corners, {458.0 / 500, 458.0 / 500});
  EXPECT_EQ(std::memcmp(rim.Corners.data(), wanted.data(), sizeof wanted), 0);
  EXPECT_EQ(tool.Hint(state), (tools::ToolHint{"DopasujFelgeGotowe", {"60", "80"}}));
  ExpectOneStepThatUndoesAndRedoesExactly(before, -1);
}

TEST_F(WheelFit, TheRimUnderThePointerIsRefittedAndKeepsItsPicture) {
  PlacedElement placed = catalogue::NewElement(state, state.Catalogue[0].Pictures[0]);
  placed.Corners = Upright(200, 150, 30);
  placed.Alpha = 180;
  catalogue::AppendElement(state, placed);
  PlacedElement other = placed;
  other.Corners = Upright(60, 60, 20);
  catalogue::AppendElement(state, other);
  const std::vector<PlacedElement> before = state.Doc.PlacedElements;
  found = Ellipse{210, 160, 52, 47, 90 * kDegree};
  Click(Panel(203, 152));
  EXPECT_EQ(made, 0) << "no new rim";
  ASSERT_EQ(state.Doc.PlacedLast, 1);
  const PlacedElement& fitted = state.Doc.PlacedElements[0];
  const ElementQuad wanted = tools::QuadOnEllipse(*found, placed.Corners, {458.0 / 500, 458.0 / 500});
  EXPECT_EQ(std::memcmp(fitted.Corners.data(), wanted.data(), sizeof wanted), 0);
  EXPECT_EQ(fitted.Alpha, 180);
  EXPECT_TRUE(SameBytes({state.Doc.PlacedElements[1]}, {other}, 0)) << "the other rim stays";
  ExpectOneStepThatUndoesAndRedoesExactly(before, 1);
  // The hint speaks of the fit only while the document is the one it was made in.
  ASSERT_TRUE(edits.Undo());
  EXPECT_EQ(tool.Hint(state).Key, "DopasujFelgePodpowiedz");
}

TEST_F(WheelFit, AClickStraightAfterLeavingARimFitsANewOneAndLeavesThatRimAlone) {
  PlacedElement placed = catalogue::NewElement(state, state.Catalogue[0].Pictures[0]);
  placed.Corners = Upright(100, 150, 30);
  catalogue::AppendElement(state, placed);
  // The tick last saw the pointer over the rim; the next wheel is clicked before another tick.
  dispatch.MouseMove(Panel(100, 150), false);
  model::DecideFrame(state);
  ASSERT_EQ(state.Tools.SelectedElement, 0);
  found = Ellipse{300, 150, 40, 40, 0};
  dispatch.MouseMove(Panel(300, 150), false);
  dispatch.MouseDown(Panel(300, 150), false);
  dispatch.MouseUp(Panel(300, 150));
  EXPECT_EQ(made, 1);
  ASSERT_EQ(state.Doc.PlacedLast, 1);
  EXPECT_TRUE(SameBytes({state.Doc.PlacedElements[0]}, {placed}, 0));
  EXPECT_NEAR(elements::CentreOf(state.Doc.PlacedElements[1].Corners).x, 300, 1e-3);
}

TEST_F(WheelFit, NothingChangesWhereNoRimIsFoundOrThePictureCannotBeRead) {
  struct Case {
    const char* what;
    std::optional<Ellipse> rim;
    bool readable;
    const char* hint;
    int made;
  } cases[] = {
      {"no rim around the click", std::nullopt, true, "DopasujFelgeBrak", 0},
      {"the chooser's picture unreadable", Ellipse{120, 200, 40, 30, 0}, false, "DopasujFelgeObraz", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    found = c.rim;
    pictureReadable = c.readable;
    made = 0;
    Click(Panel(120, 200));
    EXPECT_EQ(made, c.made);
    EXPECT_EQ(state.Doc.PlacedLast, -1);
    EXPECT_FALSE(edits.History().CanUndo());
    EXPECT_EQ(tool.Hint(state).Key, c.hint);
  }
  // Escape drops the message.
  dispatch.CancelTool();
  EXPECT_EQ(tool.Hint(state).Key, "DopasujFelgePodpowiedz");
}

TEST_F(WheelFit, WithoutADocumentTheClickAsksForNothing) {
  state.Doc.DocWidth = state.Doc.DocHeight = 0;
  found = Ellipse{120, 200, 40, 30, 0};
  Click(Panel(120, 200));
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(made, 0);
  EXPECT_EQ(state.Doc.PlacedLast, -1);
}

}  // namespace
