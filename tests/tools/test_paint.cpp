// Paint and erase stamps, the paint area, dirty tiles, opacity drags and the clear and
// recolour actions of the paint and tint groups.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "Brush.h"
#include "PaintActions.h"
#include "PaintStamp.h"
#include "ToolsFixture.h"

namespace {

using paint::CellOrigin;

// Checks the bytes that the stamp, clear and recolour functions leave in the layers of a 300 x 200
// document. The single-pixel tests write photo and paint by hand, stamp with a one-cell brush and
// read the result back. The area, edge and pointer tests use built brushes, whose centre is cell
// (64, 64), so a stamp's origin is the wanted pixel minus 64. Bytes 0 to 3 of a pixel are red,
// green, blue and alpha, and alpha 0 means unpainted.
void SetPixel(TBuffor_Rysowania& layer, int32_t x, int32_t y, std::array<uint8_t, 4> rgba) {
  for (int c = 0; c < 4; ++c) layer.Pixel(x, y)[c] = rgba[c];
}

std::array<uint8_t, 4> GetPixel(const TBuffor_Rysowania& layer, int32_t x, int32_t y) {
  const uint8_t* p = layer.Pixel(x, y);
  return {p[0], p[1], p[2], p[3]};
}

// A one-cell brush of the given strength: the arithmetic of a single pixel.
TBrush Dab(uint8_t strength) {
  TBrush brush;
  brush.Width = brush.Height = 1;
  brush.BrushCells = {strength};
  return brush;
}

class PaintTest : public tools_test::EditorFixture {
 protected:
  void SetUp() override { OpenDocument(300, 200); }
  paint::StampLayers Layers() { return paint::PaintLayers(state); }
};

TEST_F(PaintTest, PaintKeepsThePhotosShading) {
  struct Case {
    const char* name;
    std::array<uint8_t, 4> photo, before;
    uint32_t colour;  // 0x00BBGGRR
    uint8_t strength;
    std::array<uint8_t, 4> after;
  };
  const Case cases[] = {
      {"mid grey over (200, 100, 30): the brightness 110 in grey", {200, 100, 30, 0}, {0, 0, 0, 0}, 0x808080, 255,
       {110, 110, 110, 255}},
      {"white over white is held at 255", {255, 255, 255, 0}, {0, 0, 0, 0}, 0xFFFFFF, 255, {255, 255, 255, 255}},
      {"black over black is held at 0", {0, 0, 0, 0}, {9, 9, 9, 0}, 0x000000, 255, {0, 0, 0, 255}},
      {"a colour shifts each channel: red 228, green 28, blue 128 over 110", {200, 100, 30, 0}, {0, 0, 0, 0},
       0x801CE4, 255, {210, 10, 110, 255}},
      {"an unpainted pixel takes the colour even at strength 0", {200, 100, 30, 0}, {1, 2, 3, 0}, 0x808080, 0,
       {110, 110, 110, 0}},
      {"a painted pixel blends: (155 x 50 + 100 x 110) div 255", {200, 100, 30, 0}, {50, 50, 50, 10}, 0x808080, 100,
       {73, 73, 73, 110}},
      {"alpha is held at 255", {200, 100, 30, 0}, {50, 60, 70, 200}, 0x808080, 100, {73, 79, 85, 255}},
  };
  for (const Case& c : cases) {
    SetPixel(state.Doc.PhotoLayer, 10, 10, c.photo);
    SetPixel(state.Doc.PaintLayer, 10, 10, c.before);
    paint::StampPaint(Dab(c.strength), CellOrigin{10, 10}, c.colour, Layers());
    EXPECT_EQ(GetPixel(state.Doc.PaintLayer, 10, 10), c.after) << c.name;
  }
}

// Beside the designed blend the stamp keeps the colour itself, which the blend loses where
// it clamps: red over a black car is (127, 0, 0) in the paint, (255, 0, 0) beside it.
TEST_F(PaintTest, ThePaintColoursKeepWhatEachPixelWasPaintedWith) {
  struct Case {
    const char* name;
    std::array<uint8_t, 4> paintBefore, coloursBefore;
    uint32_t colour;
    uint8_t strength;
    std::array<uint8_t, 4> paint, colours;
  };
  const Case cases[] = {
      {"red over black: the paint clamps, the colour does not", {0, 0, 0, 0}, {0, 0, 0, 0}, 0x0000FF, 255,
       {127, 0, 0, 255}, {255, 0, 0, 255}},
      {"an unpainted pixel takes the colour even at strength 0", {0, 0, 0, 0}, {9, 9, 9, 0}, 0x0000FF, 0,
       {127, 0, 0, 0}, {255, 0, 0, 255}},
      {"over earlier paint the colours blend as the paint does: (155 x 255 + 100 x 0) div 255", {127, 0, 0, 200},
       {255, 0, 0, 255}, 0xFF0000, 100, {77, 0, 49, 255}, {155, 0, 100, 255}},
  };
  for (const Case& c : cases) {
    SetPixel(state.Doc.PhotoLayer, 10, 10, {0, 0, 0, 0});
    SetPixel(state.Doc.PaintLayer, 10, 10, c.paintBefore);
    SetPixel(state.Doc.PaintColourLayer, 10, 10, c.coloursBefore);
    paint::StampPaint(Dab(c.strength), CellOrigin{10, 10}, c.colour, Layers());
    EXPECT_EQ(GetPixel(state.Doc.PaintLayer, 10, 10), c.paint) << c.name;
    EXPECT_EQ(GetPixel(state.Doc.PaintColourLayer, 10, 10), c.colours) << c.name;
  }
  // The eraser leaves what was painted with, as it leaves the paint's colour.
  paint::StampErase(Dab(255), CellOrigin{10, 10}, Layers());
  EXPECT_EQ(GetPixel(state.Doc.PaintColourLayer, 10, 10), (std::array<uint8_t, 4>{155, 0, 100, 255}));
  // A document whose colours layer was never sized is painted as before.
  state.Doc.PaintColourLayer.Release();
  paint::StampPaint(Dab(255), CellOrigin{20, 20}, 0x808080, Layers());
  EXPECT_EQ(state.Doc.PaintLayer.Pixel(20, 20)[3], 255);
}

TEST_F(PaintTest, EraserLowersAlphaOnly) {
  SetPixel(state.Doc.PaintLayer, 5, 5, {40, 50, 60, 100});
  paint::StampErase(Dab(30), CellOrigin{5, 5}, Layers());
  EXPECT_EQ(GetPixel(state.Doc.PaintLayer, 5, 5), (std::array<uint8_t, 4>{40, 50, 60, 70}));
  paint::StampErase(Dab(255), CellOrigin{5, 5}, Layers());
  EXPECT_EQ(GetPixel(state.Doc.PaintLayer, 5, 5), (std::array<uint8_t, 4>{40, 50, 60, 0}));
  SetPixel(state.Doc.PaintLayer, 6, 5, {1, 2, 3, 0});  // never painted
  paint::StampErase(Dab(255), CellOrigin{6, 5}, Layers());
  EXPECT_EQ(GetPixel(state.Doc.PaintLayer, 6, 5), (std::array<uint8_t, 4>{1, 2, 3, 0}));
}

TEST_F(PaintTest, PaintAreaLimitsTheStrength) {
  SetPixel(state.Doc.PhotoLayer, 20, 20, {100, 100, 100, 0});
  state.Doc.PaintMaskActive = true;  // an empty area: nothing gains alpha
  TBrush brush;
  brush::BuildBrush(brush, 10, 0);
  paint::StampPaint(brush, CellOrigin{20 - 64, 20 - 64}, 0x808080, Layers());
  for (int32_t y = 0; y < 60; ++y)
    for (int32_t x = 0; x < 60; ++x) ASSERT_EQ(state.Doc.PaintLayer.Pixel(x, y)[3], 0) << x << "," << y;

  state.Doc.PaintMask.Pixel(20, 20)[3] = 128;  // 255 x 128 div 256 = 127
  state.Doc.PaintMask.Pixel(21, 20)[3] = 255;  // 255 x 255 div 256 = 254
  paint::StampPaint(brush, CellOrigin{20 - 64, 20 - 64}, 0x808080, Layers());
  EXPECT_EQ(state.Doc.PaintLayer.Pixel(20, 20)[3], 127);
  EXPECT_EQ(state.Doc.PaintLayer.Pixel(21, 20)[3], 254);
  EXPECT_EQ(state.Doc.PaintLayer.Pixel(22, 20)[3], 0);

  state.Doc.PaintMaskActive = false;  // without an area the whole picture takes paint
  paint::StampPaint(brush, CellOrigin{20 - 64, 20 - 64}, 0x808080, Layers());
  EXPECT_EQ(state.Doc.PaintLayer.Pixel(22, 20)[3], 255);
}

// Stamps centred on each corner and on the middle of each side of a 300 x 200 document:
// only pixels inside the document change (the sanitizers catch any write past a row),
// and exactly the tiles of the brush rectangle's corners inside the grid are marked.
TEST_F(PaintTest, StampsAtTheDocumentEdgeStayInsideAndMarkOnlyGridTiles) {
  TBrush brush;
  brush::BuildBrush(brush, 64, 0);
  for (int32_t y = 0; y < 200; ++y)
    for (int32_t x = 0; x < 300; ++x) SetPixel(state.Doc.PhotoLayer, x, y, {90, 90, 90, 255});
  struct Case {
    int32_t x, y;
    uint64_t tiles;  // bit ty * 8 + tx
  };
  // Corners divide truncating toward zero, so -255 .. -1 fall in tile 0 and a brush
  // wholly left of the picture may still mark it.
  const Case cases[] = {{0, 0, 0b1},      {299, 0, 0b11},   {0, 199, 0b1},  {299, 199, 0b11},
                        {250, 100, 0b11}, {-70, -70, 0b1}, {-200, 40, 0b1}, {-400, 40, 0}, {150, 500, 0}};
  for (const Case& c : cases) {
    state.Doc.PaintLayer.Fill(0);
    state.Doc.PaintLayer.Dirty.fill(0);
    const CellOrigin origin{c.x - 64, c.y - 64};
    const TileChange change = paint::StampPaint(brush, origin, 0x808080, Layers());
    EXPECT_EQ(change.Tiles.Bits, c.tiles) << c.x << "," << c.y;
    for (int32_t ty = 0; ty < 8; ++ty)
      for (int32_t tx = 0; tx < 8; ++tx)
        EXPECT_EQ(state.Doc.PaintLayer.Dirty[ty * 8 + tx], change.Tiles.Has(tx, ty) ? 1 : 0) << tx << "," << ty;
    EXPECT_EQ(paint::StampTiles(brush, origin, state.Doc.PaintLayer), change.Tiles);
    for (int32_t y = 0; y <= state.Doc.PaintLayer.PaddedHeight; ++y)
      for (int32_t x = 0; x <= state.Doc.PaintLayer.PaddedWidth; ++x) {
        const bool inDocument = x < 300 && y < 200;
        const int32_t dx = x - c.x, dy = y - c.y;
        const bool underCore = dx * dx + dy * dy < 60 * 60;
        if (!inDocument) {
          ASSERT_EQ(GetPixel(state.Doc.PaintLayer, x, y), (std::array<uint8_t, 4>{})) << x << "," << y;
        }
        if (inDocument && underCore) {
          ASSERT_EQ(state.Doc.PaintLayer.Pixel(x, y)[3], 255) << x << "," << y;
        }
      }
  }
}

TEST_F(PaintTest, StampLandsUnderThePointerAtAnyZoom) {
  TBrush brush;
  brush::BuildBrush(brush, 0, 0);  // one pixel at cell (64, 64)
  for (int32_t y = 0; y < 200; ++y)
    for (int32_t x = 0; x < 300; ++x) SetPixel(state.Doc.PhotoLayer, x, y, {90, 90, 90, 255});
  state.View.Zoom = 2.0f;
  state.View.ScrollX = 40;
  state.View.ScrollY = 10;
  state.View.ViewOffsetX = 0.5f;
  state.View.ViewOffsetY = 3.0f;
  state.Tools.MouseX = 161;  // Trunc(200.5) = 200 view pixels: document x Round(100) = 100
  state.Tools.MouseY = 94;   // 101 view pixels: Round(50.5) = 50, ties to even
  const paint::ViewPoint point = paint::StampPointUnderPointer(state);
  EXPECT_EQ(point.px, 200);
  EXPECT_EQ(point.py, 101);
  paint::StampPaintAtPointer(state, brush);
  EXPECT_EQ(state.Doc.PaintLayer.Pixel(100, 50)[3], 255);
  paint::StampEraseAtPointer(state, brush);
  EXPECT_EQ(state.Doc.PaintLayer.Pixel(100, 50)[3], 0);
}

// One pixel of travel is worth 1/400, and a positive distance, which is downward, lowers the
// opacity: 0.7 - 40 / 400 = 0.6.
TEST(OpacityDrag, FollowsThePointerAndStopsAtTheLimits) {
  EXPECT_FLOAT_EQ(paint::DragOpacity(0.0f, -400.0f), 1.0f);  // up 400 pixels: 0 to 1
  EXPECT_FLOAT_EQ(paint::DragOpacity(0.7f, 40.0f), 0.6f);
  float opacity = 0.5f;
  // 0.5 - 1000 / 400 would be -2, but only the held 0 is carried on. The overshoot is forgotten,
  // so 20 pixels up give 20 / 400 = 0.05.
  opacity = paint::DragOpacity(opacity, 1000.0f);
  EXPECT_FLOAT_EQ(opacity, 0.0f);
  opacity = paint::DragOpacity(opacity, -20.0f);  // back at once
  EXPECT_FLOAT_EQ(opacity, 0.05f);
  opacity = paint::DragOpacity(opacity, -1000.0f);
  EXPECT_FLOAT_EQ(opacity, 1.0f);
}

TEST_F(PaintTest, ClearingThePaintEmptiesBothLayersAndTheOutline) {
  state.Doc.PaintLayer.Fill(0xFFFFFFFF);
  state.Doc.PaintMask.Fill(0xFFFFFFFF);
  state.Doc.PaintMaskActive = true;
  state.Tools.OutlineClosed = false;
  state.Tools.OutlineCount = 3;
  state.Tools.OutlineScratch()[5000] = 255;
  const auto changes = paint::ClearAllPaint(state);
  EXPECT_EQ(changes[0].Layer, &state.Doc.PaintMask);
  EXPECT_EQ(changes[1].Layer, &state.Doc.PaintLayer);
  EXPECT_EQ(changes[1].Tiles, TileMask::AllOf(state.Doc.PaintLayer));
  EXPECT_EQ(GetPixel(state.Doc.PaintLayer, 299, 199), (std::array<uint8_t, 4>{}));
  EXPECT_EQ(GetPixel(state.Doc.PaintMask, 0, 0), (std::array<uint8_t, 4>{}));
  EXPECT_FALSE(state.Doc.PaintMaskActive);
  EXPECT_TRUE(state.Tools.OutlineClosed);
  EXPECT_EQ(state.Tools.OutlineCount, 0);
  EXPECT_EQ(state.Tools.OutlineScratch()[5000], 0);
}

TEST_F(PaintTest, TintIsClearedToItsColourAndRecolouredInside) {
  state.Doc.TintColour.Colour = 0x203040;  // red 0x40, green 0x30, blue 0x20
  state.Doc.TintLayer.Fill(0xFF000000);    // black, fully tinted
  state.Tools.ToolMode = model::ToolMode::ModeTintOpacity;
  const TileChange cleared = paint::ClearTint(state);
  EXPECT_EQ(cleared.Tiles, TileMask::AllOf(state.Doc.TintLayer));
  EXPECT_EQ(GetPixel(state.Doc.TintLayer, 0, 0), (std::array<uint8_t, 4>{0x40, 0x30, 0x20, 0}));
  EXPECT_EQ(state.Tools.ToolMode, model::ToolMode::ModeNone);

  state.Doc.TintLayer.Fill(0);
  state.Doc.TintLayer.Pixel(50, 50)[3] = 180;
  state.Doc.TintColour.Colour = 0x0A0B0C;
  const TileChange recoloured = paint::RecolourTint(state);
  EXPECT_EQ(recoloured.Tiles, TileMask::AllOf(state.Doc.TintLayer));
  EXPECT_EQ(GetPixel(state.Doc.TintLayer, 50, 50), (std::array<uint8_t, 4>{0x0C, 0x0B, 0x0A, 180}));
  EXPECT_EQ(GetPixel(state.Doc.TintLayer, 1, 198), (std::array<uint8_t, 4>{0x0C, 0x0B, 0x0A, 0}));
  EXPECT_EQ(GetPixel(state.Doc.TintLayer, 0, 50), (std::array<uint8_t, 4>{}))
      << "the one-pixel border keeps its colour";
  EXPECT_EQ(GetPixel(state.Doc.TintLayer, 299, 50), (std::array<uint8_t, 4>{}));
}

}  // namespace
