// What a frame shows, decided from the state before anything is drawn: the composition,
// the pulsing masks, and the overlay of the armed tool as shapes in document coordinates.
#include <gtest/gtest.h>

#include "MemoryDocument.h"
#include "SceneDescription.h"

using model::ToolMode;
using tools::Composition;
using tools::DescribeScene;
using tools::OverlayShape;
using Kind = OverlayShape::Kind;

namespace {

// The corners run from (x, y + h) round to (x, y), and the last two numbers of each go from 0 to 1
// along x and y. Rectangle(10, 20, 30, 40) gives (10, 60), (40, 60), (40, 20), (10, 20), so corner
// 2 is (40, 20).
ElementQuad Rectangle(float x, float y, float w, float h) {
  return {{{x, y + h, 0, 1}, {x + w, y + h, 1, 1}, {x + w, y, 1, 0}, {x, y, 0, 0}}};
}

// PlacedLast is kept as the index of the last element, so it has to change with every push: 0
// after the first, 1 after the second.
void Place(EditorState& state, int32_t group, const ElementQuad& quad) {
  PlacedElement element;
  element.Group = group;
  element.Corners = quad;
  state.Doc.PlacedElements.push_back(element);
  state.Doc.PlacedLast = static_cast<int32_t>(state.Doc.PlacedElements.size()) - 1;
}

}  // namespace

TEST(SceneDescription, TheGroupTheModeAndTheBeforeKeyChooseTheComposition) {
  struct Case {
    const char* group;
    ToolMode mode;
    bool before, capturing;
    Composition kind;
    bool selection, paintMask;
  };
  // An empty group behaves like ZDJECIE. Within OBNI the mode matters too: ModeOutline gives the
  // body mask, while ModeNone and ModeLower give the lowered picture. The before flag overrides
  // the group, and capturing in turn overrides the before flag.
  const Case cases[] = {
      {"ZDJECIE", ToolMode::ModeNone, false, false, Composition::Normal, false, false},
      {"", ToolMode::ModeNone, false, false, Composition::Normal, false, false},
      {"ZAZNACZANIE", ToolMode::ModeOutline, false, false, Composition::Normal, true, false},
      {"LAKIEROWANIE", ToolMode::ModePaint, false, false, Composition::Normal, false, true},
      {"OBNI", ToolMode::ModeNone, false, false, Composition::LoweredPicture, false, false},
      {"OBNI", ToolMode::ModeLower, false, false, Composition::LoweredPicture, false, false},
      {"KONIEC", ToolMode::ModePan, false, false, Composition::LoweredPicture, false, false},
      {"KONIEC", ToolMode::ModeZoom, false, false, Composition::LoweredPicture, false, false},
      {"OBNI", ToolMode::ModeOutline, false, false, Composition::BodyMask, false, false},
      {"FELGI", ToolMode::ModeNone, true, false, Composition::Before, false, false},
      // The capture always draws the work itself.
      {"OBNI", ToolMode::ModeNone, true, true, Composition::LoweredPicture, false, false},
      {"FELGI", ToolMode::ModeNone, true, true, Composition::Normal, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.group << "/" << int{model::CodeOf(c.mode)} << "/" << c.before);
    EditorState state;
    state.Tools.CurrentGroup = c.group;
    state.Tools.ToolMode = c.mode;
    state.View.ShowingBefore = c.before;
    state.View.Capturing = c.capturing;
    // Time 0, and -1 for no element under the pointer, so only the fields set above can influence
    // the result.
    const tools::SceneDescription scene = DescribeScene(state, 0, -1);
    EXPECT_EQ(scene.Kind, c.kind);
    EXPECT_EQ(scene.SelectionPulses, c.selection);
    EXPECT_EQ(scene.PaintMaskPulses, c.paintMask);
  }
}

// The finished paint is drawn only once it is made for the finish chosen and the document
// it shows; until then, and in CLASSIC, the paint layer is. The film follows the grade.
TEST(SceneDescription, TheFinishedPaintAndTheFilmAreDrawnWhereTheyAreChosenAndMade) {
  struct Case {
    const char* name;
    PaintFinish chosen, madeFor;
    int32_t madeWidth;
    bool graded, before, capturing;
    bool finished, film;
  };
  // The finished paint needs a finish other than Classic, a match between chosen and madeFor, and
  // the right width; the failing rows each break one condition. The film depends on graded alone,
  // except that the before view hides both.
  const Case cases[] = {
      {"made for the finish", PaintFinish::Gloss, PaintFinish::Gloss, 32, false, false, false, true, false},
      {"classic", PaintFinish::Classic, PaintFinish::Classic, 32, false, false, false, false, false},
      {"made for the last finish", PaintFinish::Matte, PaintFinish::Gloss, 32, true, false, false, false, true},
      {"made for another document", PaintFinish::Gloss, PaintFinish::Gloss, 16, false, false, false, false, false},
      {"captured", PaintFinish::Satin, PaintFinish::Satin, 32, true, false, true, true, true},
      {"before", PaintFinish::Gloss, PaintFinish::Gloss, 32, true, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each row, so no finish or flag carries over. The state below is a reference
    // into it.
    MemoryDocument document;
    EditorState& state = document.state;
    document.Open(32, 24);
    state.Tools.CurrentGroup = "LAKIEROWANIE";
    FinishedPaint& made = state.Doc.Finished;
    // The picture has the document's size in every row. In the row for another document only the
    // recorded width differs, 16 against 32, so it is the record that must be compared.
    made.Picture.SetSize(32, 24);
    made.Valid = true;
    made.MadeFor = c.madeFor;
    made.Width = c.madeWidth;
    made.Height = 24;
    state.Doc.Finish = c.chosen;
    state.Doc.TintGraded = c.graded;
    state.View.ShowingBefore = c.before;
    state.View.Capturing = c.capturing;
    const tools::SceneDescription scene = DescribeScene(state, 0, -1);
    EXPECT_EQ(scene.FinishedPaint, c.finished);
    EXPECT_EQ(scene.FilmTint, c.film);
  }
}

TEST(SceneDescription, CornerEditingFramesEveryElementOfTheGroupWithFourHandles) {
  EditorState state;
  state.Tools.CurrentGroup = "FELGI";
  state.Tools.ActiveElementGroup = GroupRims;
  Place(state, GroupRims, Rectangle(10, 20, 30, 40));
  // A sticker between the two rims: it has to be skipped, and the second rim is then element 2 of
  // the document but the second group of shapes in the overlay.
  Place(state, GroupStickers, Rectangle(0, 0, 5, 5));
  Place(state, GroupRims, Rectangle(100, 100, 10, 10));
  state.Tools.ToolMode = ToolMode::ModeElementCorner;
  const uint32_t quarter = 471;  // sin(471 / 300) is within 0.0001 of 1: the handles are near white
  const tools::SceneDescription scene = DescribeScene(state, quarter, 0);
  // Two rims with one frame and four handles each make 2 * 5 = 10 shapes, although element 0 is
  // passed as hovered.
  ASSERT_EQ(scene.Overlay.size(), 10u);  // the hover frame is not drawn in corner mode
  for (size_t element : {0u, 1u}) {
    // Each element takes five places in a row, its frame first: frames at 0 and 5, handles at 1 to
    // 4 and 6 to 9. Handle k belongs to corner k of the quad.
    const OverlayShape& frame = scene.Overlay[element * 5];
    EXPECT_EQ(frame.Shape, Kind::QuadOutline);
    const ElementQuad& quad = state.Doc.PlacedElements[element == 0 ? 0 : 2].Corners;
    EXPECT_EQ(frame.Quad[2].X, quad[2].X);
    for (int k = 0; k < 4; ++k) {
      const OverlayShape& handle = scene.Overlay[element * 5 + 1 + k];
      EXPECT_EQ(handle.Shape, Kind::Handle);
      EXPECT_EQ(handle.At.x, quad[k].X);
      EXPECT_EQ(handle.At.y, quad[k].Y);
      EXPECT_GE(handle.Colour.R, 254);
      // Red and green are equal because the handle pulses through greys; the alpha stays at 150.
      EXPECT_EQ(handle.Colour.G, handle.Colour.R);
      EXPECT_EQ(handle.Colour.A, 150);
    }
  }

  // Any other mode frames only the element the tick outlined, if it is of the group.
  state.Tools.ToolMode = ToolMode::ModeElementMove;
  // Element 2 is a rim and gets its frame, 1 is the sticker of another group, -1 means none, and 7
  // lies beyond the three elements placed, so it must give no frame rather than be used as an
  // index.
  for (const auto& [hover, frames] : {std::pair{2, 1u}, {1, 0u}, {-1, 0u}, {7, 0u}})
    EXPECT_EQ(DescribeScene(state, 0, hover).Overlay.size(), frames) << hover;
  // Corner mode drew ten shapes above; while capturing the same state must draw none, so that
  // handles do not end up in the captured picture.
  state.View.Capturing = true;
  state.Tools.ToolMode = ToolMode::ModeElementCorner;
  EXPECT_TRUE(DescribeScene(state, 0, 2).Overlay.empty());
}

TEST(SceneDescription, TheOpenOutlineFollowsThePointerAndTheBodyMaskShowsItEvenClosed) {
  EditorState state;
  state.Tools.CurrentGroup = "ZAZNACZANIE";
  state.Tools.ToolMode = ToolMode::ModeOutline;
  state.Tools.OutlineClosed = false;
  // The table is filled from index 1, and the point after the counted ones is the loose end. With
  // a count of 2 the line has three points, entries 1 to 3, and its Points[2] is entry 3 at (50,
  // 60).
  state.Tools.OutlineCount = 2;
  state.Tools.OutlinePoints[1] = {10, 20};
  state.Tools.OutlinePoints[2] = {30, 40};
  state.Tools.OutlinePoints[3] = {50, 60};  // the point following the pointer
  tools::SceneDescription scene = DescribeScene(state, 0, -1);
  ASSERT_EQ(scene.Overlay.size(), 1u);
  // Refers into scene, so it may only be read until scene is assigned again further down.
  const OverlayShape& line = scene.Overlay.back();
  EXPECT_EQ(line.Shape, Kind::LineStrip);
  ASSERT_EQ(line.Points.size(), 3u);
  EXPECT_EQ(line.Points[2].x, 50.0f);
  EXPECT_EQ(line.Colour.R, 0);  // black at t = 0, blinking to white
  EXPECT_EQ(line.Colour.A, 128);

  state.Tools.OutlineClosed = true;
  EXPECT_TRUE(DescribeScene(state, 0, -1).Overlay.empty());
  // The outline mode is still armed, so this group shows the body mask. There the outline is drawn
  // although it is closed and a capture is running, and again with count + 1 = 3 points.
  state.Tools.CurrentGroup = "OBNI";
  state.View.Capturing = true;
  scene = DescribeScene(state, 0, -1);
  ASSERT_EQ(scene.Overlay.size(), 1u);
  EXPECT_EQ(scene.Overlay[0].Points.size(), 3u);
  // A full table draws no point beyond the last entry.
  state.Tools.OutlineCount = 1001;
  EXPECT_EQ(DescribeScene(state, 0, -1).Overlay[0].Points.size(), 1001u);
}
