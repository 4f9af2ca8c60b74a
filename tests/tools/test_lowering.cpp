// The lowering's own logic on layers in memory: the drag rule, the first preparation's
// masks, later presses that keep mask and amount, the reset, a drag as one gesture, and
// the clean plate behind the body following the layers it is made from.
#include <gtest/gtest.h>

#include <QImage>
#include <vector>

#include "ErodeFeatherReference.h"
#include "EditTransaction.h"
#include "Lowering.h"
#include "LoweringPlate.h"
#include "ToolsFixture.h"

namespace {

using lowering::DraggedAmount;
using lowering::LowerTool;

// Checks how a vertical drag becomes a lowering amount and how the layers behind it are derived
// from one another. TakeComposition copies a picture's colours into the snapshot and surround
// layers; on an unprepared document it also takes the body mask from the selection. The
// surroundings' alpha is the body's inverse, eroded and feathered, and the clean plate is made
// from the snapshot's colours and that alpha. The tests share the editor state of their fixture,
// so a mask edited by hand needs a rebuild, or the dirty flag before the next press, for the
// surroundings to follow it.
TEST(LowerDrag, AmountFollowsTheRowsTravelledAndStaysWithinZeroAndOne) {
  const struct {
    float from;
    int32_t fromY, toY;
    float expected;
  } cases[] = {
      {0.0f, 100, 300, 0.5f},   // 200 panel pixels down: half-way
      {0.0f, 0, 400, 1.0f},     // 400 pixels: all the way
      {0.9f, 10, 200, 1.0f},    // never past 1
      {0.0f, 300, 100, 0.0f},   // upward from 0: the body cannot be raised
      {0.25f, 300, 0, 0.0f},    // upward past 0 stops at 0
      {0.5f, 250, 210, 0.4f},   // upward reduces
      {0.5f, 120, 120, 0.5f},   // no vertical travel, no change
  };
  // The expected values follow from + (toY - fromY) / 400, clamped to 0..1. From 0.5, rows 250 to
  // 210 give 0.5 - 40/400 = 0.4.
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(DraggedAmount(c.from, c.fromY, c.toY), c.expected)
        << c.from << " " << c.fromY << "->" << c.toY;
}

// Starts each test unprepared, with an opaque 20 x 14 body block in the selection, so the first
// TakeComposition takes its mask from there.
class Lowering : public tools_test::EditorFixture {
 protected:
  static constexpr int W = 40, H = 30;

  void SetUp() override {
    OpenDocument(W, H);
    state.Doc.SurroundLayer.SetSize(W, H);
    // This marker, not an amount of 0, is what makes the next TakeComposition a first preparation.
    state.Doc.LowerAmount = lowering::NotPrepared;
    // The body: a block in the middle of the selection.
    for (int y = 8; y < 22; ++y)
      for (int x = 10; x < 30; ++x) state.Doc.SelectionMask.Pixel(x, y)[3] = 255;
  }

  static QImage Picture(QRgb colour) {
    QImage picture(W, H, QImage::Format_RGB888);
    picture.fill(colour);
    return picture;
  }

  // Row by row from the top, so index y * Width + x is pixel (x, y) and two layers of equal size
  // compare directly.
  static std::vector<uint8_t> Alpha(const TBuffor_Rysowania& layer) {
    std::vector<uint8_t> alpha;
    for (int y = 0; y < layer.Height; ++y)
      for (int x = 0; x < layer.Width; ++x) alpha.push_back(layer.Pixel(x, y)[3]);
    return alpha;
  }

  // What the surroundings' alpha must be for the current body mask.
  std::vector<uint8_t> ExpectedSurround() {
    // Worked out in a second document with the reference erosion, so the layers under test stay
    // untouched. It reads the snapshot's alpha at the time of the call, so call it after the last
    // mask edit.
    MemoryDocument other;
    other.Open(W, H);
    TBuffor_Rysowania& layer = other.state.Doc.SnapshotLayer;
    layer.CopyInverseAlpha(state.Doc.SnapshotLayer);
    erode_reference::ErodeFeatherAlpha(layer, other.state.Doc.LayerShared, 3);
    return Alpha(layer);
  }
};

TEST_F(Lowering, TheFirstPreparationTakesTheBodyFromTheSelectionAtAmountZero) {
  lowering::TakeComposition(state, Picture(qRgb(10, 20, 30)));
  EXPECT_EQ(state.Doc.LowerAmount, 0.0f);
  EXPECT_EQ(Alpha(state.Doc.SnapshotLayer), Alpha(state.Doc.SelectionMask));
  EXPECT_EQ(Alpha(state.Doc.SurroundLayer), ExpectedSurround());
  // Pulled back from the body, with a soft edge just outside it.
  EXPECT_EQ(state.Doc.SurroundLayer.Pixel(20, 15)[3], 0);
  // Column 10 is the body's first column, where the inverse is already 0. Column 8, two pixels
  // outside, has to land strictly between 0 and 255 for the edge to be soft.
  EXPECT_EQ(state.Doc.SurroundLayer.Pixel(10, 15)[3], 0);
  EXPECT_GT(state.Doc.SurroundLayer.Pixel(8, 15)[3], 0);
  EXPECT_LT(state.Doc.SurroundLayer.Pixel(8, 15)[3], 255);
  for (const TBuffor_Rysowania* layer : {&state.Doc.SnapshotLayer, &state.Doc.SurroundLayer}) {
    // Row 5 lies above the body, which begins at row 8, so the snapshot must hold the picture's
    // colours even where its alpha is 0.
    const uint8_t* p = layer->Pixel(25, 5);
    EXPECT_EQ(p[0], 10);
    EXPECT_EQ(p[1], 20);
    EXPECT_EQ(p[2], 30);
  }
}

TEST_F(Lowering, ALaterPressBringsNewColoursAndKeepsMaskAndAmount) {
  lowering::TakeComposition(state, Picture(qRgb(10, 20, 30)));
  state.Doc.SnapshotLayer.Pixel(2, 2)[3] = 200;  // a mask edited with the outline tools
  state.Doc.LowerAmount = 0.5f;
  // The surroundings are deliberately out of step here: they were made before pixel (2, 2) became
  // 200. With the dirty flag unset, the second press must keep them that way.
  const std::vector<uint8_t> body = Alpha(state.Doc.SnapshotLayer), surround = Alpha(state.Doc.SurroundLayer);
  lowering::TakeComposition(state, Picture(qRgb(200, 100, 50)));  // after painting
  EXPECT_EQ(state.Doc.LowerAmount, 0.5f);
  EXPECT_EQ(Alpha(state.Doc.SnapshotLayer), body);
  EXPECT_EQ(Alpha(state.Doc.SurroundLayer), surround);
  EXPECT_EQ(state.Doc.SnapshotLayer.Pixel(20, 15)[0], 200);
  EXPECT_EQ(state.Doc.SurroundLayer.Pixel(3, 3)[1], 100);

  // An edited mask that the surroundings have not followed yet is followed now.
  state.Doc.LowerMaskDirty = true;
  // Same picture as before, so the flag alone causes the rebuild, which now takes in the 200 at
  // (2, 2).
  lowering::TakeComposition(state, Picture(qRgb(200, 100, 50)));
  EXPECT_EQ(Alpha(state.Doc.SurroundLayer), ExpectedSurround());
  EXPECT_FALSE(state.Doc.LowerMaskDirty);
  EXPECT_EQ(state.Doc.LowerAmount, 0.5f);
}

TEST_F(Lowering, ResetBringsBackTheSelectionAndAmountZero) {
  lowering::TakeComposition(state, Picture(qRgb(10, 20, 30)));
  const std::vector<uint8_t> surround = Alpha(state.Doc.SurroundLayer);
  for (int y = 0; y < H; ++y) state.Doc.SnapshotLayer.Pixel(3, y)[3] = 255;
  lowering::RebuildSurroundAlpha(state);
  // Without a real difference here, the comparison after the reset would pass even if the reset
  // left the surroundings alone.
  ASSERT_NE(Alpha(state.Doc.SurroundLayer), surround);
  state.Doc.LowerAmount = 0.75f;
  state.Doc.LowerMaskDirty = true;
  lowering::ResetBodyMask(state);
  EXPECT_EQ(Alpha(state.Doc.SnapshotLayer), Alpha(state.Doc.SelectionMask));
  EXPECT_EQ(Alpha(state.Doc.SurroundLayer), surround);
  EXPECT_EQ(state.Doc.LowerAmount, 0.0f);
  EXPECT_FALSE(state.Doc.LowerMaskDirty);
}

TEST_F(Lowering, AnEmptySelectionLeavesTheSurroundingsOverThePicture) {
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) state.Doc.SelectionMask.Pixel(x, y)[3] = 0;
  lowering::TakeComposition(state, Picture(qRgb(1, 2, 3)));
  EXPECT_EQ(Alpha(state.Doc.SnapshotLayer), std::vector<uint8_t>(W * H, 0));
  // An empty body inverts to 255 everywhere. The outer four pixels are left out, so the test says
  // nothing about the erosion at the picture's border.
  for (int y = 4; y < H - 4; ++y)
    for (int x = 4; x < W - 4; ++x) ASSERT_EQ(state.Doc.SurroundLayer.Pixel(x, y)[3], 255) << x << "," << y;
}

TEST_F(Lowering, ADragThatChangesTheAmountIsOneUndoStepEndedByReleaseOrCancel) {
  model::EditTransaction edits(state);
  const tools::ShellOffers shell;
  LowerTool tool({edits, shell});
  // The fixture leaves the NotPrepared marker here, and a drag needs a real amount to start from.
  state.Doc.LowerAmount = 0.0f;
  // The tool takes the travel from MouseY, the previous row, to the row it is passed. No
  // dispatcher runs here, so MouseY has to be set by hand before each call.
  const auto drag = [&](int fromY, int toY) {
    state.Tools.MouseY = fromY;
    tool.Drag(state, {0, toY});
  };
  // Upward at 0 changes nothing: no step.
  drag(100, 50);
  tool.Release(state, {0, 50});
  EXPECT_FALSE(edits.History().CanUndo());
  drag(100, 180);
  // 80 rows and then 120 rows add 0.2 and 0.3. Both moves belong to one gesture, because the step
  // stays open until the release.
  drag(180, 300);
  tool.Release(state, {0, 300});
  EXPECT_FLOAT_EQ(state.Doc.LowerAmount, 0.5f);
  EXPECT_FALSE(edits.Open());
  drag(300, 260);
  tool.Cancel(state);
  EXPECT_FALSE(edits.Open());
  // Read back rather than fixed to a number: the test requires that a cancelled drag leaves a
  // closed step that can be undone and redone, not which amount it ends on.
  const float cancelledAt = state.Doc.LowerAmount;
  ASSERT_TRUE(edits.Undo());
  EXPECT_FLOAT_EQ(state.Doc.LowerAmount, 0.5f);
  ASSERT_TRUE(edits.Undo());
  EXPECT_FLOAT_EQ(state.Doc.LowerAmount, 0.0f);
  EXPECT_FALSE(edits.History().CanUndo()) << "two drags, two steps";
  ASSERT_TRUE(edits.Redo());
  ASSERT_TRUE(edits.Redo());
  EXPECT_FLOAT_EQ(state.Doc.LowerAmount, cancelledAt);
}

// A body in front of a grainy wall, large enough for the scene around it to be copied.
class LoweringPlate : public tools_test::EditorFixture {
 protected:
  static constexpr int W = 96, H = 64;
  static constexpr QRgb BodyRed = qRgb(230, 20, 20);

  void SetUp() override {
    OpenDocument(W, H);
    state.Doc.SurroundLayer.SetSize(W, H);
    state.Doc.LowerAmount = lowering::NotPrepared;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const bool body = x >= 30 && x < 66 && y >= 24 && y < 44;
        state.Doc.SelectionMask.Pixel(x, y)[3] = body ? 255 : 0;
        const int grain = static_cast<int>((x * 7919u + y * 104729u) % 37u);
        // The wall's red runs from 60 to 60 + 36 + 32 = 128, far below the body's 230, so a
        // BodyRed pixel in the plate could only have come from the body.
        picture.setPixel(x, y, body ? BodyRed : qRgb(60 + grain + (y % 5) * 8, 90 + grain, 70 + (x % 7) * 9));
      }
  }

  // Needs a plate of at least W x H, so call it after a preparation. All four channels are
  // included, so a change in alpha counts too.
  std::vector<uint8_t> PlateBytes() const {
    std::vector<uint8_t> bytes;
    for (int y = 0; y < H; ++y)
      bytes.insert(bytes.end(), state.Doc.CleanPlate.Pixel(0, y), state.Doc.CleanPlate.Pixel(0, y) + W * 4);
    return bytes;
  }

  QImage picture{W, H, QImage::Format_RGB888};
};

TEST_F(LoweringPlate, ThePreparationInventsTheSceneWhereTheSurroundingsLeaveItAndALoweringCanShowIt) {
  lowering::TakeComposition(state, picture);
  ASSERT_EQ(state.Doc.CleanPlate.Width, W);
  ASSERT_EQ(state.Doc.CleanPlate.Height, H);
  EXPECT_EQ(state.Doc.CleanPlateSource, lowering::PlateSource(state.Doc));
  const int reach = lowering::PlateReach(H);
  for (int x = 0; x < W; ++x) {
    int belowEdge = 0;
    for (int y = 0; y < H; ++y) {
      const bool open = state.Doc.SurroundLayer.Pixel(x, y)[3] < 255;
      // Counts the open pixels in a row down the column, and an opaque pixel starts it again. With
      // a reach of 5 and an opening that begins at row 22, rows 22 to 26 must be filled and row 27
      // must be clear.
      belowEdge = open ? belowEdge + 1 : 0;
      const uint8_t* p = state.Doc.CleanPlate.Pixel(x, y);
      ASSERT_EQ(p[3], open && belowEdge <= reach ? 255 : 0) << x << "," << y;
      if (p[3] == 255) ASSERT_NE(qRgb(p[0], p[1], p[2]), BodyRed) << x << "," << y;
    }
  }
}

TEST_F(LoweringPlate, ItIsMadeFromTheBodysColoursAndTheSurroundingsAlphaAlone) {
  lowering::TakeComposition(state, picture);
  const uint64_t source = lowering::PlateSource(state.Doc);
  const struct {
    const char* what;
    TBuffor_Rysowania* layer;
    int channel;
    bool changes;
  } cases[] = {
      {"a colour of the frozen picture", &state.Doc.SnapshotLayer, 1, true},
      {"the surroundings' mask", &state.Doc.SurroundLayer, 3, true},
      {"the body mask not yet followed", &state.Doc.SnapshotLayer, 3, false},
      {"the surroundings' colour", &state.Doc.SurroundLayer, 0, false},
  };
  for (const auto& c : cases) {
    uint8_t& byte = c.layer->Pixel(W - 1, H - 1)[c.channel];
    const uint8_t was = byte;
    // Flipping one bit guarantees a different value whatever the byte held. The corner is far from
    // the body, so the source value has to cover the whole layer.
    byte ^= 0x40;
    EXPECT_EQ(lowering::PlateSource(state.Doc) != source, c.changes) << c.what;
    byte = was;
  }
  // With the bytes put back the value returns, so it depends on the contents and not on how often
  // the layers were written.
  EXPECT_EQ(lowering::PlateSource(state.Doc), source);
  state.Doc.LowerAmount = lowering::NotPrepared;
  EXPECT_EQ(lowering::PlateSource(state.Doc), 0u) << "nothing to make it from before a preparation";
}

TEST_F(LoweringPlate, UndoingAResetBringsBackThePlateOfTheEditedMaskByteForByte) {
  model::EditTransaction edits(state);
  lowering::TakeComposition(state, picture);
  // The body mask cut down to its left half and followed by the surroundings.
  for (int y = 0; y < H; ++y)
    for (int x = 48; x < W; ++x) state.Doc.SnapshotLayer.Pixel(x, y)[3] = 0;
  // This must bring the plate up to date as well, since its bytes are read straight afterwards
  // with no RefreshPlate. The cut leaves columns 30 to 47 of the body.
  lowering::RebuildSurroundAlpha(state);
  const std::vector<uint8_t> edited = PlateBytes();

  edits.Begin("LowerReset");
  // Both layers and the records are announced before the reset changes them. The plate is not
  // among them; it is made again from the restored layers.
  edits.TouchLayer(LayerRole::Snapshot);
  edits.TouchLayer(LayerRole::Surround);
  edits.TouchRecords();
  lowering::ResetBodyMask(state);
  edits.End();
  const std::vector<uint8_t> reset = PlateBytes();
  ASSERT_NE(reset, edited);

  ASSERT_TRUE(edits.Undo());
  // The plate is refreshed after the undo, so equal bytes also show that making it twice from the
  // same layers gives the same result.
  lowering::RefreshPlate(state.Doc);
  EXPECT_EQ(PlateBytes(), edited);
  ASSERT_TRUE(edits.Redo());
  lowering::RefreshPlate(state.Doc);
  EXPECT_EQ(PlateBytes(), reset);
}

}  // namespace
