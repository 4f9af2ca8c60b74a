// The outline tool on an editor state: points, closing, applying to the target layer.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "EditTransaction.h"
#include "OutlineTool.h"
#include "OutlineTools.h"
#include "ToolsFixture.h"

namespace {

using outline::OutlinePoint;
using outline::ReleaseAction;

// The softening truncates in place: the first inside pixel next to an edge ends below 255,
// and every pixel right of or below a 254 then averages to 254 ((8 x 255 - 1 + 255) div 9),
// so one added polygon leaves its inside at 254; adding it twice reaches 255.
constexpr uint8_t SoftenedInside = 254;

class OutlineTest : public tools_test::EditorFixture {
 protected:
  void SetUp() override { OpenDocument(300, 200); }

  // Arms the tool on `target` as the group buttons do.
  void Arm(TBuffor_Rysowania& target, bool alphaOnly, bool subtract = false) {
    state.Tools.OutlineTarget = &target;
    state.Tools.OutlineAlphaOnly = alphaOnly;
    outline::StartOutline(state, nullptr, subtract);
  }

  // The pointer moves to p and the button comes up there; `yes` answers the question.
  TileChange Click(OutlinePoint p, bool yes = true) {
    state.Tools.MouseX = p.x;
    state.Tools.MouseY = p.y;
    outline::MoveRubberBand(state, outline::PointUnderPointer(state));
    switch (outline::ClassifyRelease(state)) {
      case ReleaseAction::AskToFinish:
        if (yes) return outline::FinishAfterYes(state);
        return outline::CommitPoint(state);
      case ReleaseAction::FinishFull: return outline::FinishAfterYes(state);
      case ReleaseAction::Commit: break;
    }
    return outline::CommitPoint(state);
  }

  TileChange Triangle() {
    Click({20, 20});
    Click({120, 20});
    Click({20, 120});
    return Click({24, 23});  // 5 pixels from the first point: closes
  }

  std::vector<uint8_t> Channel(const TBuffor_Rysowania& layer, int c) {
    std::vector<uint8_t> bytes;
    for (int32_t y = 0; y < layer.PaddedHeight; ++y)
      for (int32_t x = 0; x < layer.PaddedWidth; ++x) bytes.push_back(layer.Pixel(x, y)[c]);
    return bytes;
  }
};

TEST_F(OutlineTest, TriangleIsAppliedWithASoftEdgeAndTheToolStaysArmed) {
  Arm(state.Doc.SelectionMask, false);
  const TileChange change = Triangle();

  const uint8_t* inside = state.Doc.SelectionMask.Pixel(40, 40);
  for (int c = 0; c < 4; ++c) EXPECT_EQ(inside[c], SoftenedInside) << "channel " << c;
  EXPECT_EQ(state.Doc.SelectionMask.Pixel(110, 100)[3], 0) << "beyond the long side";
  EXPECT_EQ(state.Doc.SelectionMask.Pixel(10, 60)[3], 0) << "left of the triangle";
  const uint8_t edge = state.Doc.SelectionMask.Pixel(19, 60)[3];
  EXPECT_GT(edge, 0);
  EXPECT_LT(edge, 255);

  EXPECT_EQ(change.Layer, &state.Doc.SelectionMask);
  TileMask expected;
  expected.Add(0, 0);
  EXPECT_EQ(change.Tiles, expected);

  EXPECT_EQ(state.Tools.OutlinePoints[4].x, 20) << "the closing release is replaced by point 1";
  EXPECT_EQ(state.Tools.OutlinePoints[4].y, 20);
  EXPECT_EQ(state.Tools.OutlineCount, 0);
  EXPECT_FALSE(state.Tools.OutlineClosed);
  EXPECT_EQ(state.Tools.ToolMode, outline::OutlineToolMode);
  for (uint8_t byte : state.Tools.OutlineScratch()) ASSERT_EQ(byte, 0);
  EXPECT_FALSE(state.Doc.PaintMaskActive) << "only the paint group's outlines switch the paint area on";
}

TEST_F(OutlineTest, ReleaseNearTheFirstPointCommitsUntilTwoPointsExist) {
  Arm(state.Doc.SelectionMask, false);
  Click({50, 50});
  Click({53, 52});  // near point 1 but only one point committed: no question
  EXPECT_EQ(state.Tools.OutlineCount, 2);
  Click({100, 50});
  Click({52, 51}, false);  // answered No: committed as a point
  EXPECT_EQ(state.Tools.OutlineCount, 4);
}

// On the panel: a quick jump and click commits the point where the button came up, not
// the lagging band's, and the band of the next edge starts at that point rather than at
// whatever the table held after it (a line to the picture's corner until the next move).
TEST_F(OutlineTest, APointGoesWhereTheButtonCameUpAndTheNextBandStartsThere) {
  Arm(state.Doc.SelectionMask, false);
  model::EditTransaction edits(state);
  const tools::ShellOffers shell;
  tools::OutlineTool tool({edits, shell});
  state.Tools.OutlinePoints[2] = {0, 0};
  state.Tools.MouseX = 10;
  state.Tools.MouseY = 10;
  tool.Hover(state, {10, 10});
  tool.Release(state, {60, 40});
  ASSERT_EQ(state.Tools.OutlineCount, 1);
  EXPECT_EQ(state.Tools.OutlinePoints[1].x, 60);
  EXPECT_EQ(state.Tools.OutlinePoints[1].y, 40);
  EXPECT_EQ(state.Tools.OutlinePoints[2].x, 60);
  EXPECT_EQ(state.Tools.OutlinePoints[2].y, 40);
  tool.Release(state, {90, 70});
  EXPECT_EQ(state.Tools.OutlineCount, 2);
  EXPECT_EQ(state.Tools.OutlinePoints[2].x, 90);
  EXPECT_EQ(state.Tools.OutlinePoints[3].y, 70);
}

TEST_F(OutlineTest, PolygonWithoutAreaChangesNothing) {
  Arm(state.Doc.SelectionMask, false);
  state.Doc.SelectionMask.Fill(0x11223344);
  const auto before = state.Doc.SelectionMask.Rows;
  Click({30, 30});
  Click({200, 150});
  Click({33, 34});
  EXPECT_EQ(state.Doc.SelectionMask.Rows, before);
  EXPECT_EQ(state.Tools.OutlineCount, 0);
  EXPECT_FALSE(state.Tools.OutlineClosed);
}

TEST_F(OutlineTest, AddingTwiceSaturatesIncludingTheSoftBand) {
  Arm(state.Doc.SelectionMask, false);
  Triangle();
  const std::vector<uint8_t> once = Channel(state.Doc.SelectionMask, 3);
  Triangle();
  const std::vector<uint8_t> twice = Channel(state.Doc.SelectionMask, 3);
  bool lowBand = false, highBand = false;
  for (size_t i = 0; i < once.size(); ++i) {
    ASSERT_EQ(twice[i], std::min(255, 2 * once[i])) << i;
    lowBand |= once[i] > 0 && once[i] < 128;
    highBand |= once[i] >= 128 && once[i] < 255;
  }
  EXPECT_TRUE(lowBand && highBand) << "the edge band must hold values on both sides of 128";
  EXPECT_EQ(state.Doc.SelectionMask.Pixel(40, 40)[3], 255);
  EXPECT_EQ(Channel(state.Doc.SelectionMask, 0), twice) << "all four channels change alike";
}

TEST_F(OutlineTest, SubtractingClampsAtZeroAndAlphaOnlyKeepsColours) {
  Arm(state.Doc.SelectionMask, false);
  Triangle();
  const std::vector<uint8_t> once = Channel(state.Doc.SelectionMask, 3);

  state.Doc.TintLayer.Fill(0x64070707);  // red, green, blue 7, alpha 100
  outline::AbandonOutline(state);
  Arm(state.Doc.TintLayer, true, true);
  Triangle();
  const std::vector<uint8_t> alpha = Channel(state.Doc.TintLayer, 3);
  for (int32_t y = 0; y < 200; ++y)
    for (int32_t x = 0; x < 300; ++x) {
      const size_t i = static_cast<size_t>(y) * state.Doc.TintLayer.PaddedWidth + x;
      ASSERT_EQ(alpha[i], std::max(0, 100 - once[i])) << x << "," << y;
      ASSERT_EQ(state.Doc.TintLayer.Pixel(x, y)[0], 7);
    }

  // Subtracting where nothing was ever added leaves the target as it was.
  state.Doc.PaintMask.Fill(0);
  outline::AbandonOutline(state);
  Arm(state.Doc.PaintMask, false, true);
  Triangle();
  for (int c = 0; c < 4; ++c)
    for (uint8_t byte : Channel(state.Doc.PaintMask, c)) ASSERT_EQ(byte, 0);
}

TEST_F(OutlineTest, PaintGroupOutlineSwitchesThePaintAreaOn) {
  state.Tools.CurrentGroup = outline::PaintGroupName;
  Arm(state.Doc.PaintMask, false);
  Triangle();
  EXPECT_TRUE(state.Doc.PaintMaskActive);
  EXPECT_EQ(state.Doc.PaintMask.Pixel(40, 40)[3], SoftenedInside);
}

TEST_F(OutlineTest, ClosingDistanceIsTenScreenPixelsAtAnyZoom) {
  struct Case {
    float zoom;
    OutlinePoint release;
    bool near;
  };
  const OutlinePoint first{100, 100};
  const Case cases[] = {
      {2.0f, {104, 103}, false},  // 5 document pixels: not less than 5
      {2.0f, {103, 103}, true},   // 4.24
      {0.5f, {112, 116}, false},  // 20 document pixels
      {0.5f, {112, 115}, true},   // 19.2 document pixels
      {1.0f, {106, 108}, false},  // 10 document pixels
      {1.0f, {106, 107}, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(outline::WithinClosingDistance(first, c.release, c.zoom), c.near)
        << "zoom " << c.zoom << " release " << c.release.x << "," << c.release.y;

  // Through the release: at zoom 0.5 a release 19 document pixels away asks.
  state.View.Zoom = 0.5f;
  Arm(state.Doc.SelectionMask, false);
  state.Tools.OutlineCount = 2;
  state.Tools.OutlinePoints[1] = first;
  state.Tools.OutlinePoints[3] = {119, 100};
  EXPECT_EQ(outline::ClassifyRelease(state), ReleaseAction::AskToFinish);
  state.Tools.OutlinePoints[3] = {120, 100};
  EXPECT_EQ(outline::ClassifyRelease(state), ReleaseAction::Commit);
}

TEST_F(OutlineTest, PointerIsTruncatedToTheDocumentAndClamped) {
  state.View.Zoom = 2.0f;
  state.View.ScrollX = 10;
  state.View.ViewOffsetX = 5.5f;
  state.View.ScrollY = 0;
  state.View.ViewOffsetY = 0.0f;
  struct Case {
    int32_t mouseX, mouseY;
    OutlinePoint expected;
  };
  const Case cases[] = {{100, 41, {52, 20}}, {-30, -5, {0, 0}}, {900, 700, {300, 200}}, {595, 400, {299, 200}}};
  for (const Case& c : cases) {
    state.Tools.MouseX = c.mouseX;
    state.Tools.MouseY = c.mouseY;
    const OutlinePoint p = outline::PointUnderPointer(state);
    EXPECT_EQ(p.x, c.expected.x) << c.mouseX;
    EXPECT_EQ(p.y, c.expected.y) << c.mouseY;
  }
}

// A pie slice of 1000 points: the centre, then 999 on an arc of 300 degrees (none near
// the centre), and then one more release.
class FullTableTest : public OutlineTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FullTableTest, TheCommitAfterThousandPointsFinishesThePolygon) {
  const bool throughClassify = GetParam();
  Arm(state.Doc.SelectionMask, false);
  Click({150, 100});
  for (int k = 0; k < outline::MaxCommittedPoints - 1; ++k) {
    const double angle = 300.0 / 998.0 * k * M_PI / 180.0;
    Click({static_cast<int32_t>(std::lround(150 + 100 * std::cos(angle))),
           static_cast<int32_t>(std::lround(100 + 90 * std::sin(angle)))});
  }
  ASSERT_EQ(state.Tools.OutlineCount, 1000);
  EXPECT_EQ(state.Doc.SelectionMask.Pixel(107, 122)[3], 0);

  const OutlinePoint extra{60, 30};
  if (throughClassify) {
    Click(extra);
  } else {
    outline::MoveRubberBand(state, extra);
    outline::CommitPoint(state);
  }
  EXPECT_EQ(state.Doc.SelectionMask.Pixel(107, 122)[3], SoftenedInside) << "the 1000-point polygon is applied";
  EXPECT_EQ(state.Doc.SelectionMask.Pixel(60, 30)[3], 0) << "the extra release is not part of it";
  EXPECT_EQ(state.Tools.OutlineCount, 0);
  EXPECT_EQ(state.Tools.OutlinePoints[1001].x, state.Tools.OutlinePoints[1].x) << "entry 1001 holds the closing copy";
  EXPECT_EQ(state.Tools.OutlinePoints[1001].y, state.Tools.OutlinePoints[1].y);

  outline::MoveRubberBand(state, {7, 8});  // the next polygon starts at entry 1
  EXPECT_EQ(state.Tools.OutlinePoints[1].x, 7);
}

INSTANTIATE_TEST_SUITE_P(ReleaseOrCommit, FullTableTest, ::testing::Bool());

// The same full table on the panel's tool: whatever the release after point 1000 (far
// away, or near point 1 and answered either way), the polygon is finished as one edit,
// so undo brings the target back and the changed tiles go to the card.
TEST_F(OutlineTest, AFullTableFinishesAsOneEditWhateverTheLastReleaseIs) {
  struct Case {
    const char* name;
    OutlinePoint last;
    bool answer;
    int asked;
  } cases[] = {
      {"far from point 1", {60, 30}, false, 0},
      {"near point 1, answered No", {152, 101}, false, 1},
      {"near point 1, answered Yes", {152, 101}, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int asked = 0;
    model::EditTransaction edits(state);
    tools::ShellOffers shell;
    shell.Ask = [&](std::string_view key) {
      ++asked;
      EXPECT_EQ(key, tools::OutlineTool::FinishQuestion);
      return c.answer;
    };
    tools::OutlineTool tool({edits, shell});
    state.Doc.SelectionMask.Fill(0);
    Arm(state.Doc.SelectionMask, false);
    state.Doc.SelectionMask.Dirty.fill(0);
    const std::vector<uint8_t> empty = Channel(state.Doc.SelectionMask, 3);
    tool.Release(state, {150, 100});
    for (int k = 0; k < outline::MaxCommittedPoints - 1; ++k) {
      const double angle = 300.0 / 998.0 * k * M_PI / 180.0;
      tool.Release(state, {static_cast<int32_t>(std::lround(150 + 100 * std::cos(angle))),
                           static_cast<int32_t>(std::lround(100 + 90 * std::sin(angle)))});
    }
    ASSERT_EQ(state.Tools.OutlineCount, 1000);
    ASSERT_EQ(asked, 0);
    tool.Release(state, {c.last.x, c.last.y});

    EXPECT_EQ(asked, c.asked);
    EXPECT_NE(state.Doc.SelectionMask.Dirty[0], 0) << "the changed tiles go to the card";
    EXPECT_EQ(state.Doc.SelectionMask.Pixel(107, 122)[3], SoftenedInside);
    EXPECT_EQ(state.Tools.OutlineCount, 0);
    EXPECT_FALSE(edits.Open());
    EXPECT_EQ(edits.History().UndoName(), tools::OutlineTool::StepName);
    const std::vector<uint8_t> finished = Channel(state.Doc.SelectionMask, 3);
    ASSERT_TRUE(edits.Undo());
    EXPECT_EQ(Channel(state.Doc.SelectionMask, 3), empty) << "the tiles were copied before they changed";
    EXPECT_FALSE(edits.History().CanUndo()) << "one finish, one step";
    ASSERT_TRUE(edits.Redo());
    EXPECT_EQ(Channel(state.Doc.SelectionMask, 3), finished);
    outline::AbandonOutline(state);
  }
}

TEST_F(OutlineTest, DoubleClickFinishesWithoutAskingAndItsReleaseOnlyResetsTheCount) {
  Arm(state.Doc.SelectionMask, true);
  Click({20, 20});
  Click({120, 20});
  Click({20, 120});
  const TileChange change = outline::FinishOnDoubleClick(state);
  EXPECT_EQ(change.Layer, &state.Doc.SelectionMask);
  EXPECT_EQ(state.Doc.SelectionMask.Pixel(40, 40)[3], SoftenedInside);
  EXPECT_EQ(state.Tools.OutlineCount, -1);
  Click({200, 150});  // the double click's own release
  EXPECT_EQ(state.Tools.OutlineCount, 0);
}

TEST_F(OutlineTest, StartingClearsOnlyAnIdleOutline) {
  Arm(state.Doc.SelectionMask, false);
  Click({20, 20});
  Click({120, 60});
  const std::vector<uint8_t> edges = state.Tools.OutlineScratch();
  outline::StartOutline(state, nullptr, true);  // slot 3 while open: only the mode changes
  EXPECT_EQ(state.Tools.OutlineCount, 2);
  EXPECT_EQ(state.Tools.OutlineSubtract, 1);
  EXPECT_TRUE(state.Tools.OutlineScratch() == edges);

  outline::AbandonOutline(state);
  EXPECT_TRUE(state.Tools.OutlineClosed);
  EXPECT_TRUE(state.Tools.OutlineScratch() == edges) << "an abandoned outline leaves its edges";

  // Slot 1 empties the target. The tint keeps its colour, so the polygons added next
  // show in the chosen tint rather than in black.
  state.Doc.TintColour.Colour = 0x00203040;
  const struct {
    TBuffor_Rysowania* Layer;
    std::array<uint8_t, 4> Cleared;
  } targets[] = {{&state.Doc.SelectionMask, {0, 0, 0, 0}},
                 {&state.Doc.PaintMask, {0, 0, 0, 0}},
                 {&state.Doc.TintLayer, {0x40, 0x30, 0x20, 0}}};
  for (const auto& t : targets) {
    outline::AbandonOutline(state);
    t.Layer->Fill(0xFFFFFFFF);
    const TileChange cleared = outline::StartOutline(state, t.Layer, false);
    EXPECT_EQ(cleared.Layer, t.Layer);
    EXPECT_EQ(cleared.Tiles, TileMask::AllOf(*t.Layer));
    for (const auto& [x, y] : {std::pair(0, 0), std::pair(5, 5), std::pair(299, 199)}) {
      const uint8_t* p = t.Layer->Pixel(x, y);
      EXPECT_EQ((std::array<uint8_t, 4>{p[0], p[1], p[2], p[3]}), t.Cleared) << x << "," << y;
    }
    EXPECT_FALSE(state.Tools.OutlineClosed);
    EXPECT_EQ(state.Tools.OutlineCount, 0);
    for (uint8_t byte : state.Tools.OutlineScratch()) ASSERT_EQ(byte, 0);
  }
}

}  // namespace
