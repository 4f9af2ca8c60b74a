// The finished paint kept between frames: made from the layers as FinishedPixel says,
// again only where a stamp, an undo or the area changed something, and the same as if
// made from nothing every time.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Brush.h"
#include "BrushStrokeTool.h"
#include "EditTransaction.h"
#include "FinishLook.h"
#include "FinishedPaintRefresh.h"
#include "MirrorDocument.h"
#include "PaintStamp.h"
#include "PanelDispatch.h"
#include "SoftLightness.h"
#include "ToolsFixture.h"

namespace {

// Takes only the Width x Height part of the layer, row by row and four bytes a pixel, so padding
// beyond the picture cannot make two equal pictures differ.
std::vector<uint8_t> Bytes(const TBuffor_Rysowania& layer) {
  std::vector<uint8_t> bytes;
  for (int y = 0; y < layer.Height; ++y) bytes.insert(bytes.end(), layer.Pixel(0, y), layer.Pixel(0, y) + 4 * layer.Width);
  return bytes;
}

// Collects the layer's dirty flags into a TileMask that can be compared whole. The flags lie in
// rows of TileMask::Grid entries, not TilesAcross, so the index must use that stride even on a
// small layer. The tests read them after RefreshFinishedPaint and before UploadFrame, since the
// upload clears them.
TileMask DirtyTiles(const TBuffor_Rysowania& layer) {
  TileMask tiles;
  for (int32_t ty = 0; ty < layer.TilesDown; ++ty)
    for (int32_t tx = 0; tx < layer.TilesAcross; ++tx)
      if (layer.Dirty[ty * TileMask::Grid + tx]) tiles.Add(tx, ty);
  return tiles;
}

// 600 x 520 (three tiles each way): a photo shaded like a body, an oval selection, paint
// in two colours over part of it.
class FinishedPaint : public tools_test::EditorFixture {
 protected:
  void SetUp() override {
    OpenDocument(600, 520);
    for (int32_t y = 0; y < state.Doc.DocHeight; ++y)
      for (int32_t x = 0; x < state.Doc.DocWidth; ++x) {
        uint8_t* p = state.Doc.PhotoLayer.Pixel(x, y);
        // v runs from 20 to 219, so none of the three channels overflows: at (100, 100) the sum
        // 800 leaves 0, v is 20 and the pixel is 20, 20, 235.
        const uint8_t v = static_cast<uint8_t>(20 + (x * 3 + y * 5) % 200);
        p[0] = v, p[1] = static_cast<uint8_t>(v / 2 + 10), p[2] = static_cast<uint8_t>(255 - v);
        // The oval is centred on (300, 260) with half axes 260 and 200. Its mask is 255 or 0 with
        // nothing between, so each selected pixel weighs the same in the statistics.
        const double ex = (x - 300) / 260.0, ey = (y - 260) / 200.0;
        state.Doc.SelectionMask.Pixel(x, y)[3] = ex * ex + ey * ey < 1 ? 255 : 0;
      }
    brush::BuildBrush(state.Tools.Brush, 50, 20);
    Stamp(150, 150, 0x0000FF);
    Stamp(300, 260, 0x782814);
    Stamp(340, 280, 0x0000FF);
    state.Doc.Finish = PaintFinish::Gloss;
  }
  // Writes straight into the paint layers without an EditTransaction, so a stamp leaves no undo
  // step. The position handed on lies 64 pixels up and left of the given point: Stamp(60, 60)
  // passes (-4, -4), which is outside the document.
  void Stamp(int32_t x, int32_t y, uint32_t colour) {
    paint::StampPaint(state.Tools.Brush, {x - 64, y - 64}, colour, paint::PaintLayers(state));
  }
  // The picture made from nothing, for the same layers and finish.
  std::vector<uint8_t> MadeFromNothing() {
    // All three flags are cleared so that neither the picture nor its measurements are reused. The
    // remake overwrites Finished.Picture, so a picture to compare it with has to be copied first.
    state.Doc.Finished.Valid = false;
    state.Doc.Finished.Measured = false;
    state.Doc.Finished.SoftValid = false;
    finish::UploadFrame(state);
    return Bytes(state.Doc.Finished.Picture);
  }
};

TEST_F(FinishedPaint, IsEveryPaintedPixelFinishedInItsOwnColourOverTheSelection) {
  finish::UploadFrame(state);
  ASSERT_TRUE(finish::ShowsFinishedPaint(state));
  // The selection's statistics, measured here on their own.
  std::vector<uint64_t> histogram(colour::LightnessBins, 0);
  double weight = 0, sum = 0, sum2 = 0;
  for (int32_t y = 0; y < state.Doc.DocHeight; ++y)
    for (int32_t x = 0; x < state.Doc.DocWidth; ++x) {
      const uint8_t w = state.Doc.SelectionMask.Pixel(x, y)[3];
      const uint8_t* p = state.Doc.PhotoLayer.Pixel(x, y);
      // The lightness goes to its stored code and back before it is counted. The results are
      // compared for exact equality below, so the unrounded value could fall into another bin or
      // shift the sums.
      const float L = colour::LightnessOfCode(colour::LightnessCode(colour::OkLightnessOfBytes(p[0], p[1], p[2])));
      histogram[colour::LightnessBin(L)] += w;
      weight += w, sum += w * double{L}, sum2 += w * double{L} * L;
    }
  const colour::AreaLightness area = colour::LightnessOf(histogram, weight, sum, sum2);
  EXPECT_EQ(area.Median, state.Doc.Finished.Area.Median);
  EXPECT_EQ(area.Percentiles, state.Doc.Finished.Area.Percentiles);
  int painted = 0;
  // Every third pixel each way, 200 x 174 samples, keeps the check quick while still reaching
  // every tile.
  for (int32_t y = 0; y < state.Doc.DocHeight; y += 3)
    for (int32_t x = 0; x < state.Doc.DocWidth; x += 3) {
      const uint8_t *paint = state.Doc.PaintLayer.Pixel(x, y), *out = state.Doc.Finished.Picture.Pixel(x, y);
      ASSERT_EQ(out[3], paint[3]) << x << "," << y;
      if (paint[3] == 0) {
        // Where there is no paint the colour bytes must be zero too, not just the alpha.
        ASSERT_EQ(out[0] | out[1] | out[2], 0);
        continue;
      }
      ++painted;
      const uint8_t *photo = state.Doc.PhotoLayer.Pixel(x, y), *chosen = state.Doc.PaintColourLayer.Pixel(x, y);
      const float L = colour::LightnessOfCode(colour::LightnessCode(colour::OkLightnessOfBytes(photo[0], photo[1], photo[2])));
      // The chosen colour is read from PaintColourLayer at this very pixel, so the red and the
      // blue stamps are each checked against their own. The same lightness serves for both
      // lightness arguments here, and the position is passed because it is part of the function's
      // input.
      const colour::Rgb8 want = colour::FinishedPixel(PaintFinish::Gloss, L, L, area,
                                                      colour::ChosenColour(chosen[0], chosen[1], chosen[2]), x, y);
      ASSERT_EQ((colour::Rgb8{out[0], out[1], out[2]}), want) << x << "," << y;
    }
  // Guards against an empty pass: with no painted samples the loop would compare nothing but
  // zeros.
  EXPECT_GT(painted, 1000);
}

TEST_F(FinishedPaint, AStampRemakesItsTilesOnlyAndAgreesWithMakingItAllAgain) {
  // Brings the picture up to date and clears its flags, so the tiles found dirty after the stamp
  // are the stamp's alone.
  finish::UploadFrame(state);
  const colour::AreaLightness area = state.Doc.Finished.Area;
  Stamp(60, 60, 0x00FF00);  // tile (0, 0) only
  finish::RefreshFinishedPaint(state);
  TileMask tile;
  tile.Add(0, 0);
  EXPECT_EQ(DirtyTiles(state.Doc.Finished.Picture), tile);
  EXPECT_EQ(state.Doc.Finished.Area.Percentiles, area.Percentiles) << "a stamp is no change of the area";
  finish::UploadFrame(state);
  const std::vector<uint8_t> incremental = Bytes(state.Doc.Finished.Picture);
  EXPECT_EQ(MadeFromNothing(), incremental);

  // Uploaded behind the refresh's back: every tile is made again, to the same picture.
  state.Doc.PaintLayer.UploadTiles(false);
  // No paint has changed since the last frame, so remaking every tile has to give the bytes
  // already held in incremental.
  finish::RefreshFinishedPaint(state);
  EXPECT_EQ(DirtyTiles(state.Doc.Finished.Picture), TileMask::AllOf(state.Doc.Finished.Picture));
  finish::UploadFrame(state);
  EXPECT_EQ(Bytes(state.Doc.Finished.Picture), incremental);
}

TEST_F(FinishedPaint, OnlyTheAreaMovesItsStatisticsAndTheyMoveEveryTile) {
  finish::UploadFrame(state);
  const colour::AreaLightness selection = state.Doc.Finished.Area;
  // The photo's alpha (the selection reaching the photo) changes no lightness: nothing.
  state.Doc.PhotoLayer.CopyInverseAlpha(state.Doc.SelectionMask);
  // All nine tiles are marked as changed by hand, so the refresh has a reason to look at the photo
  // again and must find for itself that the lightness is the same.
  for (int32_t ty = 0; ty < 3; ++ty)
    for (int32_t tx = 0; tx < 3; ++tx) state.Doc.PhotoLayer.MarkTileDirty(tx, ty);
  finish::RefreshFinishedPaint(state);
  EXPECT_TRUE(DirtyTiles(state.Doc.Finished.Picture).Empty());
  finish::UploadFrame(state);

  // A paint area of its own, the left third: measured there, every tile made again.
  for (int32_t y = 0; y < state.Doc.DocHeight; ++y)
    for (int32_t x = 0; x < 200; ++x) state.Doc.PaintMask.Pixel(x, y)[3] = 255;
  // The selection mask stays as it was; this switch alone decides which of the two masks the
  // statistics are measured over.
  state.Doc.PaintMaskActive = true;
  finish::RefreshFinishedPaint(state);
  EXPECT_NE(state.Doc.Finished.Area.Percentiles, selection.Percentiles);
  EXPECT_EQ(DirtyTiles(state.Doc.Finished.Picture), TileMask::AllOf(state.Doc.Finished.Picture));
  finish::UploadFrame(state);
  const std::vector<uint8_t> inArea = Bytes(state.Doc.Finished.Picture);
  EXPECT_EQ(MadeFromNothing(), inArea);

  // Back to the selection: its statistics again.
  state.Doc.PaintMaskActive = false;
  // PaintMask still holds its filled left third, so this also shows that its contents count for
  // nothing while the switch is off.
  finish::UploadFrame(state);
  EXPECT_EQ(state.Doc.Finished.Area.Percentiles, selection.Percentiles);
}

TEST_F(FinishedPaint, FollowsUndoRedoAndTheMirrorAndEveryFinish) {
  model::EditTransaction edits(state);
  const tools::ShellOffers shell;
  tools::BrushStrokeTool tool(tools::BrushStrokeTool::Kind::Paint, {edits, shell});
  tools::PanelDispatch dispatch(state);
  state.Tools.ToolMode = model::ToolMode::ModePaint;
  // The dispatch is given the tool's address, so the tool is declared before it and outlives it.
  dispatch.Register(model::ToolMode::ModePaint, &tool);
  state.Doc.PaintColour.Colour = 0x30C0F0;
  finish::UploadFrame(state);
  const std::vector<uint8_t> before = Bytes(state.Doc.Finished.Picture);
  // The stroke runs from y 100 to y 400, well beyond the reach of a single stamp, and goes through
  // the dispatch so that it becomes one undoable step.
  dispatch.MouseMove({450, 100}, false);
  dispatch.MouseDown({450, 100}, false);
  dispatch.MouseMove({470, 400}, false);
  dispatch.MouseUp({470, 400});
  finish::UploadFrame(state);
  const std::vector<uint8_t> after = Bytes(state.Doc.Finished.Picture);
  // If the stroke had painted nothing, the undo and redo comparisons below would hold without
  // proving anything.
  ASSERT_NE(after, before);
  ASSERT_TRUE(edits.Undo());
  finish::UploadFrame(state);
  EXPECT_EQ(Bytes(state.Doc.Finished.Picture), before);
  ASSERT_TRUE(edits.Redo());
  finish::UploadFrame(state);
  EXPECT_EQ(Bytes(state.Doc.Finished.Picture), after);

  ASSERT_TRUE(model::MirrorDocument(state, edits));
  finish::UploadFrame(state);
  EXPECT_EQ(MadeFromNothing(), Bytes(state.Doc.Finished.Picture));

  // CLASSIC makes nothing; a finish chosen after it starts from the layers as they are.
  for (PaintFinish finish : {PaintFinish::Classic, PaintFinish::Matte, PaintFinish::Metallic, PaintFinish::Satin}) {
    state.Doc.Finish = finish;
    // The stamp made under CLASSIC goes into the layers while no finished picture is kept up, so
    // MATTE, next in the list, has to pick it up as well as its own.
    Stamp(520, 420, 0x112233);
    finish::UploadFrame(state);
    EXPECT_EQ(finish::ShowsFinishedPaint(state), finish != PaintFinish::Classic);
    if (finish == PaintFinish::Classic) continue;
    // Copied before MadeFromNothing replaces the picture, so the one kept up from frame to frame
    // is compared with a fresh one.
    const std::vector<uint8_t> made = Bytes(state.Doc.Finished.Picture);
    EXPECT_EQ(MadeFromNothing(), made) << FinishName(finish);
  }
}

}  // namespace
