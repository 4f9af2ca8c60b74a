// The outline tool following the photo's edges, on a document whose photo is a dark disc
// on a light ground: Shift and E switch the band between straight and along the edge, a
// release commits the thinned path, and the polygon lands as the plain tool's would.
#include <gtest/gtest.h>

#include <QtCore/qnamespace.h>
#include <cmath>
#include <memory>
#include <string_view>
#include <vector>

#include "EditTransaction.h"
#include "OutlineTools.h"
#include "PanelDispatch.h"
#include "PhotoEdgePaths.h"
#include "SceneDescription.h"
#include "StepEdgePicture.h"
#include "ToolTable.h"
#include "ToolsFixture.h"

namespace {

using outline::OutlinePoint;
using tools::KeyModifiers;

constexpr double CentreX = 150, CentreY = 120, Radius = 80;
constexpr KeyModifiers Shift{true, false};

double FromCircle(OutlinePoint p) { return std::abs(std::hypot(p.x + 0.5 - CentreX, p.y + 0.5 - CentreY) - Radius); }

// The paths the tool is given, counted as it asks for them.
class CountedPaths : public tools::EdgePaths {
 public:
  explicit CountedPaths(vision::EdgeFollowOptions options = {}) : paths_(options) {}
  void Prepare(const EditorState& state, Point from) override {
    ++prepared;
    paths_.Prepare(state, from);
  }
  std::vector<Point> PathTo(Point to) const override { return paths_.PathTo(to); }
  int prepared = 0;

 private:
  tools::PhotoEdgePaths paths_;
};

class EdgeOutline : public tools_test::EditorFixture {
 protected:
  void SetUp() override {
    OpenDocument(300, 240);
    state.Doc.PhotoLayer.LoadFromBitmap(DiscPhoto(), false);
    state.Tools.OutlineTarget = &state.Doc.SelectionMask;
    state.Tools.CurrentGroup = "ZAZNACZANIE";
    outline::StartOutline(state, nullptr, false);
    dispatch.Register(model::ToolMode::ModeOutline, &tool);
  }

  static QImage DiscPhoto() {
    return StepEdgePicture(300, 240, [](double x, double y) { return std::hypot(x - CentreX, y - CentreY) < Radius; });
  }

  // The pointer comes to rest at `p` (the band lags one event, so two moves), held keys
  // as given.
  void MoveTo(OutlinePoint p, KeyModifiers held = {}) {
    dispatch.MouseMove({p.x, p.y, held}, false);
    dispatch.MouseMove({p.x, p.y, held}, false);
  }
  void Click(OutlinePoint p, KeyModifiers held = {}) {
    MoveTo(p, held);
    dispatch.MouseDown({p.x, p.y, held}, false);
    dispatch.MouseUp({p.x, p.y, held});
  }
  void PressE() {
    dispatch.Key(Qt::Key_E, true, {});
    dispatch.Key(Qt::Key_E, false, {});
  }

  std::vector<OutlinePoint> Committed() const {
    const auto first = state.Tools.OutlinePoints.begin() + 1;
    return {first, first + std::max(state.Tools.OutlineCount, 0)};
  }
  std::vector<uint8_t> SelectionBytes() const {
    std::vector<uint8_t> bytes;
    for (const auto row : state.Doc.SelectionMask.Rows) bytes.insert(bytes.end(), row.begin(), row.end());
    return bytes;
  }
  // The share of the disc's pixels and the selection's (alpha at least 128) in common.
  double IoUWithDisc() const {
    int both = 0, either = 0;
    for (int y = 0; y < state.Doc.DocHeight; ++y)
      for (int x = 0; x < state.Doc.DocWidth; ++x) {
        const bool disc = std::hypot(x + 0.5 - CentreX, y + 0.5 - CentreY) < Radius;
        const bool selected = state.Doc.SelectionMask.Pixel(x, y)[3] >= 128;
        both += disc && selected;
        either += disc || selected;
      }
    return double(both) / either;
  }

  model::EditTransaction edits{state};
  int asked = 0;
  const tools::ShellOffers shell{[this](std::string_view) {
    ++asked;
    return true;
  }};
  std::unique_ptr<CountedPaths> counted = std::make_unique<CountedPaths>();
  CountedPaths& paths = *counted;
  tools::OutlineTool tool{{edits, shell}, std::move(counted)};
  tools::PanelDispatch dispatch{state};
};

// Shift held switches the way of working while it is down, E latches it, and Shift with E
// latched goes back to straight lines; the cursor and the hint say which is on. A held E
// repeats its press but toggles once; Ctrl+E is not the tool's.
TEST_F(EdgeOutline, ShiftSwitchesEdgeFollowingWhileHeldAndELatchesIt) {
  struct Step {
    const char* what;
    std::function<void()> act;
    bool following;
  };
  const std::vector<Step> steps = {
      {"at first", [] {}, false},
      {"Shift down with a move", [this] { MoveTo({100, 100}, Shift); }, true},
      {"Shift up as a key", [this] { dispatch.Key(Qt::Key_Shift, false, {}); }, false},
      {"Shift down as a key", [this] { EXPECT_FALSE(dispatch.Key(Qt::Key_Shift, true, Shift)); }, true},
      {"Shift up with a move", [this] { MoveTo({101, 100}); }, false},
      {"E", [this] { PressE(); }, true},
      {"Shift with E latched", [this] { MoveTo({102, 100}, Shift); }, false},
      {"Shift let go", [this] { MoveTo({103, 100}); }, true},
      {"E held, its press repeated",
       [this] {
         for (int k = 0; k < 3; ++k) EXPECT_TRUE(dispatch.Key(Qt::Key_E, true, {}));
         EXPECT_TRUE(dispatch.Key(Qt::Key_E, false, {}));
       },
       false},
      {"Ctrl+E", [this] { EXPECT_FALSE(dispatch.Key(Qt::Key_E, true, {false, true})); }, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_EQ(tool.FollowingEdges(), step.following);
    EXPECT_EQ(dispatch.CursorCode(), tools::OutlineCursorNumber(false, step.following));
    EXPECT_EQ(dispatch.Hint().Key, step.following ? "PodpowiedzObrysKrawedzie" : "PodpowiedzObrys");
  }
  outline::StartOutline(state, nullptr, true);  // the subtracting slot
  PressE();
  EXPECT_EQ(dispatch.CursorCode(), tools::OutlineCursorNumber(true, true));
  EXPECT_NE(tools::OutlineCursorNumber(true, true), tools::OutlineCursorNumber(false, true));

  tools::OutlineTool plain({edits, shell});
  EXPECT_FALSE(plain.Key(state, Qt::Key_E, true, {})) << "without edge paths E means nothing";
  EXPECT_FALSE(plain.FollowingEdges());
  EXPECT_EQ(plain.Hint(state), tools::ToolHint{});
}

// The band bends along the disc's edge from the last point to the pointer, and the frame
// draws it so; a key that switches the way of working redraws the band at once. Beyond
// the paths' reach, and in the plain way, the band is straight.
TEST_F(EdgeOutline, TheBandFollowsTheEdgeAndTheFrameDrawsIt) {
  Click({230, 120});
  PressE();
  MoveTo({150, 40});
  ASSERT_GE(state.Tools.OutlineBand.size(), 3u) << "a quarter circle takes several bends";
  for (const OutlinePoint& bend : state.Tools.OutlineBand) EXPECT_LE(FromCircle(bend), 1.0) << bend.x << "," << bend.y;

  const tools::SceneDescription scene = tools::DescribeScene(state, 0, -1);
  ASSERT_EQ(scene.Overlay.size(), 1u);
  const std::vector<PointF>& drawn = scene.Overlay[0].Points;
  ASSERT_EQ(drawn.size(), state.Tools.OutlineBand.size() + 2);
  EXPECT_EQ(drawn.front().x, 230);
  EXPECT_EQ(drawn[1].x, state.Tools.OutlineBand.front().x);
  EXPECT_EQ(drawn[1].y, state.Tools.OutlineBand.front().y);
  EXPECT_EQ(drawn.back().x, 150);
  EXPECT_EQ(drawn.back().y, 40);

  PressE();
  EXPECT_TRUE(state.Tools.OutlineBand.empty()) << "switched off by the key, with no move";
  EXPECT_EQ(tools::DescribeScene(state, 0, -1).Overlay[0].Points.size(), 2u);
  dispatch.Key(Qt::Key_Shift, true, Shift);
  EXPECT_FALSE(state.Tools.OutlineBand.empty()) << "switched on by the key, with no move";
}

TEST_F(EdgeOutline, BeyondThePathsReachTheBandIsStraightAndAReleaseCommitsOnePoint) {
  tools::OutlineTool tool({edits, shell}, std::make_unique<CountedPaths>(vision::EdgeFollowOptions{.windowSide = 90}));
  dispatch.Register(model::ToolMode::ModeOutline, &tool);
  Click({230, 120});
  PressE();
  MoveTo({219, 80});
  EXPECT_FALSE(state.Tools.OutlineBand.empty()) << "within the window";
  Click({150, 40});
  EXPECT_EQ(Committed().size(), 2u);
  EXPECT_EQ(Committed().back().x, 150);
}

// Clicks on the disc's edge with the edge following on: each release adds the path's
// points, not one; no commit is a step of the history, the finish is one, and it lands
// exactly the selection a plain polygon of the same points lands. Undone and redone, the
// selection comes back byte for byte.
TEST_F(EdgeOutline, ACommitAddsThePathAndTheFinishIsTheSameEditAsAPlainPolygon) {
  const std::vector<uint8_t> before = SelectionBytes();
  PressE();
  const OutlinePoint clicks[] = {{230, 120}, {150, 40}, {70, 120}, {150, 200}, {216, 165}};
  for (const OutlinePoint& p : clicks) Click(p);
  const std::vector<OutlinePoint> points = Committed();
  EXPECT_GT(points.size(), 12u) << "most of a circle, several points a quarter";
  EXPECT_LT(points.size(), 60u) << "thinned, not a point per pixel";
  for (const OutlinePoint& p : points) EXPECT_LE(FromCircle(p), 1.0) << p.x << "," << p.y;
  EXPECT_FALSE(edits.History().CanUndo()) << "points are not edits of the document";

  dispatch.DoubleClick({216, 165});
  const std::vector<uint8_t> finished = SelectionBytes();
  EXPECT_EQ(edits.History().UndoName(), tools::OutlineTool::StepName);
  EXPECT_GT(IoUWithDisc(), 0.95);

  // The same points clicked with straight lines, on a second document.
  MemoryDocument other;
  other.Open(300, 240);
  other.state.Tools.OutlineTarget = &other.state.Doc.SelectionMask;
  outline::StartOutline(other.state, nullptr, false);
  model::EditTransaction otherEdits(other.state);
  const tools::ShellOffers asksNothing;
  tools::OutlineTool plain({otherEdits, asksNothing});
  for (const OutlinePoint& p : points) plain.Release(other.state, {p.x, p.y});
  plain.DoubleClick(other.state, {});
  std::vector<uint8_t> plainBytes;
  for (const auto row : other.state.Doc.SelectionMask.Rows) plainBytes.insert(plainBytes.end(), row.begin(), row.end());
  EXPECT_TRUE(plainBytes == finished) << "the same polygon, the same selection";

  ASSERT_TRUE(edits.Undo());
  EXPECT_TRUE(SelectionBytes() == before);
  EXPECT_FALSE(edits.History().CanUndo()) << "one finish, one step";
  ASSERT_TRUE(edits.Redo());
  EXPECT_TRUE(SelectionBytes() == finished);
}

// A release near point 1 answered Yes closes along the edge too: the path to point 1 is
// committed before the finish, so three clicks on the edge select the whole disc.
TEST_F(EdgeOutline, ClosingNearPointOneFollowsTheEdgeBackToIt) {
  PressE();
  for (const OutlinePoint& p : {OutlinePoint{230, 120}, OutlinePoint{110, 51}, OutlinePoint{110, 189}}) Click(p);
  Click({233, 123});
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(state.Tools.OutlineCount, 0);
  // A straight closing edge would cut a third of the disc's rim off: about 0.8.
  EXPECT_GT(IoUWithDisc(), 0.97);
  EXPECT_EQ(edits.History().UndoName(), tools::OutlineTool::StepName);
  ASSERT_TRUE(edits.Undo());
  EXPECT_FALSE(edits.History().CanUndo());
}

// 998 points committed, then a release whose path needs more room than is left: the
// table takes points up to 1000 and the polygon is finished there, as a release on a full
// table finishes it, as one edit.
TEST_F(EdgeOutline, APathThatWouldPassTheTableFinishesThePolygonAtTheLimit) {
  // A pie slice inside the disc: its centre, then an arc, none of it near point 1.
  tool.Release(state, {150, 120});
  for (int k = 0; k < 996; ++k) {
    const double angle = 300.0 / 995 * k * M_PI / 180;
    tool.Release(state, {static_cast<int32_t>(std::lround(150 + 40 * std::cos(angle))),
                         static_cast<int32_t>(std::lround(120 + 40 * std::sin(angle)))});
  }
  Click({230, 120});
  ASSERT_EQ(state.Tools.OutlineCount, 998);
  PressE();
  Click({150, 40});

  EXPECT_EQ(state.Tools.OutlineCount, 0);
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(state.Tools.OutlinePoints[1001].x, state.Tools.OutlinePoints[1].x) << "closed after point 1000";
  EXPECT_EQ(state.Tools.OutlinePoints[1001].y, state.Tools.OutlinePoints[1].y);
  for (int entry : {999, 1000}) {
    EXPECT_LE(FromCircle(state.Tools.OutlinePoints[entry]), 1.0) << "entry " << entry << " is on the path";
    EXPECT_GT(state.Tools.OutlinePoints[entry].x, 150) << "and short of its end";
  }
  EXPECT_EQ(edits.History().UndoName(), tools::OutlineTool::StepName);
  ASSERT_TRUE(edits.Undo());
  EXPECT_FALSE(edits.History().CanUndo());
}

// The paths are prepared once after each committed point, on the first move that needs
// them, and again when an edit may have changed the photo under them; straight moves
// prepare nothing.
TEST_F(EdgeOutline, PathsArePreparedOncePerPointAndAgainAfterAnEdit) {
  Click({230, 120});
  for (int k = 0; k < 4; ++k) MoveTo({200 + k, 60});
  EXPECT_EQ(paths.prepared, 0);
  PressE();
  EXPECT_EQ(paths.prepared, 1) << "switching on draws the band at once";
  for (int k = 0; k < 4; ++k) MoveTo({200 + k, 60});
  EXPECT_EQ(paths.prepared, 1);
  Click({200, 60});
  EXPECT_EQ(paths.prepared, 1) << "the release reuses the band's paths";
  MoveTo({150, 40});
  EXPECT_EQ(paths.prepared, 2);

  edits.Begin("Mirror");
  edits.TouchLayer(LayerRole::Photo);
  state.Doc.PhotoLayer.MirrorHorizontally();
  edits.End();
  MoveTo({151, 40});
  EXPECT_EQ(paths.prepared, 3);
}

}  // namespace
