// The element chooser's scroll arithmetic, which group position is remembered, and where
// a placed picture lands at zoom 1 and 2.
#include <gtest/gtest.h>

#include "ChooserScroll.h"
#include "ElementPlacement.h"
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
            {Open, 0, 0, 10, 0},  // reopened at the last dragged place; the thumb stays
            {Drag, 76, 7, 69, 7}, {Down, 0, 8, 77, 7}, {Open, 0, 7, 77, 7},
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

TEST(ChooserScroll, CellNumbersComeFromTheCellsPlaces) {
  for (int32_t k = 0; k < ChooserCells; ++k)
    EXPECT_EQ(CellNumberAt(CellPlaces[k].Left, CellPlaces[k].Top), k);
}

TEST(ElementPlacement, HalfTheUsefulAreaOnScreenInTheMiddleOfTheView) {
  struct Case {
    float zoom;
    int32_t scrollX, scrollY;
    int32_t w, h, bw, bh;
    ElementQuad quad;
  } cases[] = {
      // 512 x 512 of a 1024 picture at zoom 2: 128 x 128 document units, 256 x 256 on screen.
      {2.0f, 10, 20, 512, 512, 1024, 1024,
       {{{164.75f, 219.25f, 0.25f, 0.25f}, {292.75f, 219.25f, 0.75f, 0.25f},
         {292.75f, 91.25f, 0.75f, 0.75f}, {164.75f, 91.25f, 0.25f, 0.75f}}}},
      {1.0f, 10, 20, 512, 512, 1024, 1024,
       {{{329.5f, 438.5f, 0.25f, 0.25f}, {585.5f, 438.5f, 0.75f, 0.25f},
         {585.5f, 182.5f, 0.75f, 0.75f}, {329.5f, 182.5f, 0.25f, 0.75f}}}},
      {1.0f, 0, 0, 300, 200, 512, 256,
       {{{372.5f, 340.5f, 0.20703125f, 0.109375f}, {522.5f, 340.5f, 0.79296875f, 0.109375f},
         {522.5f, 240.5f, 0.79296875f, 0.890625f}, {372.5f, 240.5f, 0.20703125f, 0.890625f}}}},
  };
  for (const Case& c : cases) {
    EditorState state;
    state.Zoom = c.zoom;
    state.ScrollX = c.scrollX;
    state.ScrollY = c.scrollY;
    CataloguePicture picture;
    picture.Width = c.w;
    picture.Height = c.h;
    picture.BigWidth = c.bw;
    picture.BigHeight = c.bh;
    const ElementQuad quad = PlacementQuad(state, picture);
    for (int k = 0; k < 4; ++k) {
      EXPECT_FLOAT_EQ(quad[k].X, c.quad[k].X) << "zoom " << c.zoom << " corner " << k;
      EXPECT_FLOAT_EQ(quad[k].Y, c.quad[k].Y) << "zoom " << c.zoom << " corner " << k;
      EXPECT_FLOAT_EQ(quad[k].U, c.quad[k].U) << "zoom " << c.zoom << " corner " << k;
      EXPECT_FLOAT_EQ(quad[k].V, c.quad[k].V) << "zoom " << c.zoom << " corner " << k;
    }
  }
}

TEST(ElementPlacement, ANewElementTakesTheDefaultsAndTheNextPlaceInTheList) {
  EditorState state;
  SetColourTemplates(state);
  state.ActiveElementGroup = GroupFogLamps;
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

  AppendElement(state, element);
  EXPECT_EQ(state.PlacedLast, 0);
  // After a delete the list keeps its length: the next element reuses the freed entry.
  state.PlacedElements.resize(3);
  state.PlacedLast = 0;
  element.Texture = 11;
  AppendElement(state, element);
  EXPECT_EQ(state.PlacedLast, 1);
  EXPECT_EQ(state.PlacedElements.size(), 3u);
  EXPECT_EQ(state.PlacedElements[1].Texture, 11);
}

}  // namespace
