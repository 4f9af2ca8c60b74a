// The element chooser's scroll arithmetic, which group position is remembered, and where
// a placed picture lands at any zoom and scroll.
#include <gtest/gtest.h>

#include "ChooserScroll.h"
#include "ElementPlacement.h"
#include "ViewTransform.h"
#include "zmienne.h"

namespace {

using namespace catalogue;

CatalogueGroup GroupOf(int32_t count) {
  CatalogueGroup group;
  group.PictureCount = count;
  group.Pictures.resize(count);
  return group;
}

TEST(ChooserScroll, TrackRowsAndTopIndexesFollowTheThumbFormulas) {
  struct Case {
    int32_t y, n, top;
  } drags[] = {
      {0, 20, 0},    {7, 20, 0},    {-50, 20, 0},
      {138, 20, 13},  // round(131 / 138 x 14): dragging stops short of the last picture
      {400, 20, 13},
      {76, 7, 0},     // 69 / 138 x 1 = 0.5: halves go to the even neighbour
      {76, 9, 2},     // 69 / 138 x 3 = 1.5
      {145, 7, 1},
      {100, 6, 0},    {100, 3, 0},   {100, 0, 0},
  };
  for (const Case& c : drags) EXPECT_EQ(TopIndexForTrackRow(c.y, c.n), c.top) << c.y << " " << c.n;
  struct Thumb {
    int32_t top, n, offset;
  } thumbs[] = {{0, 20, 0}, {14, 20, 135}, {7, 20, 68}, {1, 9, 45}, {0, 6, 0}, {3, 6, 0}, {0, 2, 0}};
  for (const Thumb& c : thumbs)
    EXPECT_EQ(ThumbOffsetForTopIndex(c.top, c.n), c.offset) << c.top << " " << c.n;
}

// Each step is done to one chooser on one group; after it the top index, thumb offset and
// the group's remembered FirstVisible are checked.
TEST(ChooserScroll, OnlyDraggingIsRememberedAndShortGroupsNeverScroll) {
  enum Op { Open, Up, Down, Drag };
  struct Step {
    Op op;
    int32_t y;
    int32_t top, thumb, firstVisible;
  };
  struct Case {
    int32_t n;
    std::vector<Step> steps;
  } cases[] = {
      {20, {{Open, 0, 0, 0, 0}, {Down, 0, 1, 10, 0}, {Down, 0, 2, 19, 0}, {Up, 0, 1, 10, 0},
            {Open, 0, 0, 0, 0},  // reopened at the last dragged place; the thumb with it
            {Drag, 76, 7, 69, 7}, {Open, 0, 7, 69, 7},  // the dragged thumb stays
            {Down, 0, 8, 77, 7}, {Open, 0, 7, 68, 7},
            {Up, 0, 6, 58, 7}, {Drag, 0, 0, 0, 0}, {Up, 0, 0, 0, 0}}},
      {7, {{Open, 0, 0, 0, 0}, {Down, 0, 1, 135, 0}, {Down, 0, 1, 135, 0}, {Drag, 145, 1, 131, 1}}},
      {6, {{Open, 0, 0, 0, 0}, {Down, 0, 0, 0, 0}, {Drag, 138, 0, 0, 0}, {Up, 0, 0, 0, 0}}},
      {2, {{Open, 0, 0, 0, 0}, {Down, 0, 0, 0, 0}, {Drag, 100, 0, 0, 0}}},
  };
  for (const Case& c : cases) {
    CatalogueGroup group = GroupOf(c.n);
    ChooserScroll scroll;
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      switch (s.op) {
        case Open: scroll.Open(&group); break;
        case Up: scroll.Up(); break;
        case Down: scroll.Down(); break;
        case Drag: scroll.DragTrack(s.y, &group); break;
      }
      EXPECT_EQ(scroll.TopIndex(), s.top) << "n " << c.n << " step " << i;
      EXPECT_EQ(scroll.ThumbOffset(), s.thumb) << "n " << c.n << " step " << i;
      EXPECT_EQ(group.FirstVisible, s.firstVisible) << "n " << c.n << " step " << i;
    }
  }
}

// One chooser serves every group: opened on another group, the thumb shows that group's
// row, not the place the previous group's drag left it.
TEST(ChooserScroll, TheThumbFollowsTheRowShownWhenAnotherGroupOpens) {
  CatalogueGroup rims = GroupOf(20), stickers = GroupOf(6), lamps = GroupOf(34);
  lamps.FirstVisible = 7;
  ChooserScroll scroll;
  scroll.Open(&rims);
  scroll.DragTrack(130, &rims);
  ASSERT_EQ(scroll.TopIndex(), 12);
  ASSERT_EQ(scroll.ThumbOffset(), 123);
  const struct {
    CatalogueGroup* group;
    int32_t top, thumb;
  } openings[] = {
      {&stickers, 0, 0},
      {&lamps, 7, 34},  // round(7 / 28 x 135), where DOWN would have put it
      {nullptr, 0, 0},
      {&rims, 12, 116},  // round(12 / 14 x 135): the drag's place was left behind
  };
  for (const auto& o : openings) {
    scroll.Open(o.group);
    EXPECT_EQ(scroll.TopIndex(), o.top) << o.top;
    EXPECT_EQ(scroll.ThumbOffset(), o.thumb) << o.top;
    EXPECT_EQ(TopIndexForTrackRow(scroll.ThumbOffset() + TrackMargin, o.group ? o.group->PictureCount : 0),
              o.top)
        << "a drag from the thumb where it stands keeps the row";
  }
}

TEST(ChooserScroll, MissingGroupsAndStaleFirstVisibleStayInRange) {
  ChooserScroll scroll;
  scroll.Open(nullptr);
  scroll.Down();
  scroll.DragTrack(120, nullptr);
  EXPECT_EQ(scroll.TopIndex(), 0);
  CatalogueGroup group = GroupOf(9);
  group.FirstVisible = 40;  // remembered from a longer list
  scroll.Open(&group);
  EXPECT_EQ(scroll.TopIndex(), 3);
  scroll.SelectCell(5);
  EXPECT_EQ(scroll.ChosenPicture(), 8);
}

TEST(ChooserScroll, ThePictureToPlaceInAGroupIsTheSelectedCellOfItsRememberedRow) {
  // The chooser was last used on the stickers, and stepped down there: the rims' picture
  // is still the one their own remembered row shows in the selected cell.
  CatalogueGroup rims = GroupOf(20), stickers = GroupOf(12);
  rims.FirstVisible = 4;
  ChooserScroll scroll;
  scroll.Open(&stickers);
  scroll.Down();
  scroll.Down();
  scroll.SelectCell(2);
  const ChooserScroll before = scroll;
  EXPECT_EQ(scroll.ChosenPictureIn(&rims), 6);
  EXPECT_EQ(scroll.ChosenPictureIn(&stickers), 2) << "DOWN is not remembered";
  EXPECT_EQ(scroll.ChosenPictureIn(nullptr), 2);
  EXPECT_EQ(scroll.TopIndex(), before.TopIndex()) << "asking changes nothing";
  EXPECT_EQ(scroll.ThumbOffset(), before.ThumbOffset());
}

TEST(ChooserScroll, CellNumbersComeFromTheCellsPlaces) {
  for (int32_t k = 0; k < ChooserCells; ++k)
    EXPECT_EQ(CellNumberAt(CellPlaces[k].Left, CellPlaces[k].Top), k);
}

// The view as the editor leaves it: the document fitted, then zoomed and scrolled.
void SetView(EditorState& state, int32_t docWidth, int32_t docHeight, float zoom, int32_t scrollX,
             int32_t scrollY) {
  state.Doc.DocWidth = docWidth;
  state.Doc.DocHeight = docHeight;
  model::ViewTransform view;
  view.PanelWidth = state.View.ViewWidth;
  view.PanelHeight = state.View.ViewHeight;
  view.FitDocument(docWidth, docHeight);
  if (zoom > 0) {
    view.Zoom = zoom;
    view.UpdateScrollRanges();
  }
  view.ScrollX.Set(scrollX);
  view.ScrollY.Set(scrollY);
  view.StoreInto(state);
}

// Where the panel shows a fitted picture, it sits between two bands of the centring
// offset; a new element belongs on the picture, in the middle of what is seen of it.
TEST(ElementPlacement, HalfTheUsefulAreaOnScreenInTheMiddleOfWhatIsSeenOfTheDocument) {
  struct Case {
    const char* name;
    int32_t docWidth, docHeight;
    float zoom;  // 0: fitted
    int32_t scrollX, scrollY;
    float centreX, centreY;  // in document pixels
  } cases[] = {
      // 895 x 581 panel. Fitted at 581 / 2016 the portrait leaves 230 pixels each side.
      {"portrait fitted", 1512, 2016, 0, 0, 0, 756, 1008},
      {"landscape fitted", 2048, 1536, 0, 0, 0, 1024, 768},
      {"zoom 1 scrolled", 2048, 1536, 1, 300, 200, 747.5f, 490.5f},
      {"zoom 2 scrolled", 1024, 680, 2, 100, 50, 273.75f, 170.25f},
      // 1024 wide at zoom 0.5 overhangs and is scrolled to its end; 512 high it is centred.
      {"overhanging one way only", 2048, 1024, 0.5f, 500, 0, 1153, 512},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorState state;
    SetView(state, c.docWidth, c.docHeight, c.zoom, c.scrollX, c.scrollY);
    CataloguePicture picture;
    picture.Width = 300;
    picture.Height = 200;
    picture.BigWidth = 512;
    picture.BigHeight = 256;
    const ElementQuad quad = PlacementQuad(state, picture);
    const float centreX = (quad[0].X + quad[1].X + quad[2].X + quad[3].X) / 4;
    const float centreY = (quad[0].Y + quad[1].Y + quad[2].Y + quad[3].Y) / 4;
    EXPECT_NEAR(centreX, c.centreX, 0.01);
    EXPECT_NEAR(centreY, c.centreY, 0.01);
    // An axis-aligned rectangle of 150 x 100 panel pixels, corner 0 at the bottom left.
    EXPECT_EQ(quad[0].X, quad[3].X);
    EXPECT_EQ(quad[1].X, quad[2].X);
    EXPECT_EQ(quad[0].Y, quad[1].Y);
    EXPECT_EQ(quad[2].Y, quad[3].Y);
    EXPECT_NEAR((quad[1].X - quad[0].X) * state.View.Zoom, 150, 0.01);
    EXPECT_NEAR((quad[0].Y - quad[3].Y) * state.View.Zoom, 100, 0.01);
    // The useful area in the middle of the full picture; v = 0 is its bottom row.
    const float u[4] = {0.20703125f, 0.79296875f, 0.79296875f, 0.20703125f};
    const float v[4] = {0.109375f, 0.109375f, 0.890625f, 0.890625f};
    for (int k = 0; k < 4; ++k) {
      EXPECT_FLOAT_EQ(quad[k].U, u[k]) << k;
      EXPECT_FLOAT_EQ(quad[k].V, v[k]) << k;
    }
  }
}

TEST(ElementPlacement, ANewElementTakesTheDefaultsAndTheNextPlaceInTheList) {
  EditorState state;
  SetColourTemplates(state);
  state.Tools.ActiveElementGroup = GroupFogLamps;
  CataloguePicture picture;
  picture.BigWidth = picture.BigHeight = 512;
  picture.Texture = 7;
  picture.GreyTexture = 9;
  PlacedElement element = NewElement(state, picture);
  EXPECT_EQ(element.InUse, 1);
  EXPECT_EQ(element.Alpha, 255);
  EXPECT_EQ(element.Group, GroupFogLamps);
  EXPECT_EQ(element.Colour.Colour, 0xFFFFFFu);
  EXPECT_EQ(std::pair(element.Texture, element.GreyTexture), std::pair(7, 9));
  EXPECT_TRUE(element.MatchLight);  // a new part takes the photo's light

  AppendElement(state, element);
  EXPECT_EQ(state.Doc.PlacedLast, 0);
  // After a delete the list keeps its length: the next element reuses the freed entry.
  state.Doc.PlacedElements.resize(3);
  state.Doc.PlacedLast = 0;
  element.Texture = 11;
  AppendElement(state, element);
  EXPECT_EQ(state.Doc.PlacedLast, 1);
  EXPECT_EQ(state.Doc.PlacedElements.size(), 3u);
  EXPECT_EQ(state.Doc.PlacedElements[1].Texture, 11);
}

}  // namespace
