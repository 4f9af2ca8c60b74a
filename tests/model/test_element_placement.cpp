// Where a new element lands: the corner table at several zooms and scroll positions, what
// the new record carries, and where it joins the list.
#include <gtest/gtest.h>

#include "ElementPlacement.h"
#include "zmienne.h"

namespace {

struct PlacementCase {
  const char* what;
  float zoom;
  int32_t scrollX, scrollY;
  double width, height, fullWidth, fullHeight;
  float left, right, upper, lower;  // document units
  float u0, u1, v0, v1;
};

TEST(ElementPlacement, CornerTableCentresHalfTheUsefulAreaOnTheView) {
  // The view is 895 x 581, so its middle is at (447.5, 290.5) plus the scroll.
  const PlacementCase cases[] = {
      {"512 picture at zoom 1", 1.0f, 0, 0, 512, 512, 512, 512,  //
       447.5f - 128, 447.5f + 128, 290.5f - 128, 290.5f + 128, 0, 1, 0, 1},
      {"512 picture at zoom 2: 128 units, 256 on screen", 2.0f, 0, 0, 512, 512, 512, 512,
       (447.5f - 128) / 2, (447.5f + 128) / 2, (290.5f - 128) / 2, (290.5f + 128) / 2, 0, 1, 0, 1},
      {"useful area centred in a larger picture, scrolled", 2.0f, 100, 60, 200, 100, 256, 128,
       (547.5f - 50) / 2, (547.5f + 50) / 2, (350.5f - 25) / 2, (350.5f + 25) / 2,
       28.0f / 256, 228.0f / 256, 14.0f / 128, 114.0f / 128},
      {"a caption of 301 x 91 in its 512 bitmap", 1.0f, 40, 20, 301, 91, 512, 512,
       487.5f - 75.25f, 487.5f + 75.25f, 310.5f - 22.75f, 310.5f + 22.75f,
       105.5f / 512, 406.5f / 512, 210.5f / 512, 301.5f / 512},
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.what);
    EditorState state;
    state.Zoom = c.zoom;
    state.ScrollX = c.scrollX;
    state.ScrollY = c.scrollY;
    const ElementQuad quad =
        model::NewElementCorners(state, c.width, c.height, c.fullWidth, c.fullHeight);
    // Corners 0 and 1 are the lower edge on screen and show the picture's bottom (v0).
    const ElementCorner expected[4] = {{c.left, c.lower, c.u0, c.v0},
                                       {c.right, c.lower, c.u1, c.v0},
                                       {c.right, c.upper, c.u1, c.v1},
                                       {c.left, c.upper, c.u0, c.v1}};
    for (int k = 0; k < 4; ++k) {
      SCOPED_TRACE(k);
      EXPECT_FLOAT_EQ(quad[k].X, expected[k].X);
      EXPECT_FLOAT_EQ(quad[k].Y, expected[k].Y);
      EXPECT_FLOAT_EQ(quad[k].U, expected[k].U);
      EXPECT_FLOAT_EQ(quad[k].V, expected[k].V);
    }
  }
}

TEST(ElementPlacement, ANewElementIsOpaqueInTheDefaultColourOfTheActiveGroup) {
  EditorState state;
  SetColourTemplates(state);
  state.ElementColourDefault.Colour = 0x00123456;  // copied, whatever it is
  state.ActiveElementGroup = GroupTrimsAndCaptions;
  const ElementQuad corners = model::NewElementCorners(state, 10, 10, 16, 16);
  const PlacedElement element = model::NewElement(state, 7, 9, corners);
  EXPECT_EQ(element.InUse, 1);
  EXPECT_EQ(element.Texture, 7);
  EXPECT_EQ(element.GreyTexture, 9);
  EXPECT_EQ(element.Alpha, 255);
  EXPECT_EQ(element.Group, GroupTrimsAndCaptions);
  EXPECT_EQ(element.Colour.Colour, 0x00123456u);
  EXPECT_EQ(element.Colour.FieldX, state.ElementColourDefault.FieldX);
  EXPECT_EQ(element.Corners[2].X, corners[2].X);
}

TEST(ElementPlacement, AppendingTakesThePlaceAfterTheLastLiveElement) {
  EditorState state;
  PlacedElement element;
  element.Texture = 1;
  model::AppendElement(state, element);
  EXPECT_EQ(state.PlacedLast, 0);
  ASSERT_EQ(state.PlacedElements.size(), 1u);

  // Two dead entries behind the live one (deleted, or the document closed): the next
  // element overwrites the first of them instead of landing behind them.
  element.Texture = 2;
  state.PlacedElements.resize(3);
  state.PlacedElements[1].Texture = 99;
  model::AppendElement(state, element);
  EXPECT_EQ(state.PlacedLast, 1);
  EXPECT_EQ(state.PlacedElements[1].Texture, 2);
  EXPECT_EQ(state.PlacedElements[0].Texture, 1);
  EXPECT_EQ(state.PlacedElements.size(), 3u);

  state.PlacedLast = -1;  // a closed picture
  element.Texture = 3;
  model::AppendElement(state, element);
  EXPECT_EQ(state.PlacedLast, 0);
  EXPECT_EQ(state.PlacedElements[0].Texture, 3);
}

}  // namespace
