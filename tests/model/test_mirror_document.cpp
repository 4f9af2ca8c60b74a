/*
 * Checks that flipping a document left to right changes its placed elements and its pixel layers
 * in one undoable step, and that a second flip restores the start. Each test builds a small
 * document, opens an EditTransaction on its state and hands both to MirrorDocument, then reads
 * elements and layer bytes back from that same state. Undo and redo go through the same
 * transaction, so it has to live as long as the checks do.
 */
#include <gtest/gtest.h>

#include "MirrorDocument.h"
#include "ModelFixture.h"

using model::MirrorDocument;
using model::EditTransaction;
using model_test::AllLayerBytes;
using model_test::SmallDocument;

namespace {

// Y, U and V differ from corner to corner, so a mirror that moved whole corners instead of their X
// alone would fail the comparisons.
PlacedElement Element(int32_t group, std::array<float, 4> xs) {
  PlacedElement element;
  element.Group = group;
  for (int k = 0; k < 4; ++k) element.Corners[k] = {xs[k], 10.0f * k, 0.25f * k, 1.0f - 0.25f * k};
  return element;
}

std::array<float, 4> Xs(const PlacedElement& element) {
  return {element.Corners[0].X, element.Corners[1].X, element.Corners[2].X, element.Corners[3].X};
}

}  // namespace

// Widths 600 and 601 both give X' = 600 - X, so 100 becomes 500. In the last row corner 0 takes
// its partner's 250 and becomes 350, corner 1 takes 100 and becomes 500; corners 2 and 3 pair the
// same way, giving 490 and 360. These values are exact in a float, so no tolerance is needed.
TEST(MirrorDocument, ElementsFollowTheGroupRule) {
  const struct {
    int32_t Width;
    int32_t Group;
    std::array<float, 4> Before, After;
  } cases[] = {
      // Shown mirrored: every X about the axis 2 x (width div 2).
      {600, GroupRims, {100, 200, 200.5f, 100}, {500, 400, 399.5f, 500}},
      {600, GroupStickers, {0, 600, 300, 10}, {600, 0, 300, 590}},
      {601, GroupFogLamps, {100, 200, 200, 100}, {500, 400, 400, 500}},  // odd: one pixel left
      // Trims and captions keep their reading direction: corners trade with their partner.
      {600, GroupTrimsAndCaptions, {100, 200, 200, 100}, {400, 500, 500, 400}},
      {601, GroupTrimsAndCaptions, {100, 250, 240, 110}, {350, 500, 490, 360}},
  };
  for (const auto& c : cases) {
    SmallDocument doc(c.Width, 300);
    EditTransaction history(doc.State);
    doc.State.Doc.PlacedElements = {Element(c.Group, c.Before)};
    doc.State.Doc.PlacedLast = 0;
    ASSERT_TRUE(MirrorDocument(doc.State, history));
    const PlacedElement& mirrored = doc.State.Doc.PlacedElements[0];
    EXPECT_EQ(Xs(mirrored), c.After) << c.Width << " group " << c.Group;
    const PlacedElement original = Element(c.Group, c.Before);
    for (int k = 0; k < 4; ++k) {  // Y, U and V stay
      EXPECT_EQ(mirrored.Corners[k].Y, original.Corners[k].Y);
      EXPECT_EQ(mirrored.Corners[k].U, original.Corners[k].U);
      EXPECT_EQ(mirrored.Corners[k].V, original.Corners[k].V);
    }
    // `mirrored` refers into the live list, so it had to be checked before this second call moves
    // the corners back.
    ASSERT_TRUE(MirrorDocument(doc.State, history));
    EXPECT_EQ(Xs(doc.State.Doc.PlacedElements[0]), c.Before) << "twice, " << c.Width << " group " << c.Group;
  }
}

TEST(MirrorDocument, TwiceRestoresEveryLayerAndOnceIsOneUndoStep) {
  SmallDocument doc(601, 300);
  EditorState& state = doc.State;
  state.Doc.PlacedElements = {Element(GroupRims, {10, 20, 20, 10}), Element(GroupTrimsAndCaptions, {30, 60, 60, 30})};
  state.Doc.PlacedLast = 1;
  EditTransaction history(state);
  const auto before = AllLayerBytes(state);

  ASSERT_TRUE(MirrorDocument(state, history));
  const auto mirrored = AllLayerBytes(state);
  // Row 0 of the photo: pixel x now holds what pixel 600 - x held.
  SmallDocument original(601, 300);
  // With 601 columns, 0 trades places with 600 and the middle column 300 stays where it is.
  for (int32_t x : {0, 1, 299, 300, 600})
    for (int k = 0; k < 4; ++k)
      EXPECT_EQ(state.Doc.PhotoLayer.Pixel(x, 0)[k], original.State.Doc.PhotoLayer.Pixel(600 - x, 0)[k]);
  for (LayerRole role : LayerCreationOrder) {
    const TBuffor_Rysowania& layer = state.Doc.Layer(role);
    for (int32_t ty = 0; ty < layer.TilesDown; ++ty)
      for (int32_t tx = 0; tx < layer.TilesAcross; ++tx)
        EXPECT_EQ(layer.Dirty[ty * 8 + tx], 1) << static_cast<int>(role) << " " << tx << "," << ty;
  }

  // Mirroring undoes itself: the step keeps the element records, not the layers.
  EXPECT_LT(history.History().BytesHeld(), size_t{4096});

  ASSERT_TRUE(history.Undo());
  EXPECT_EQ(AllLayerBytes(state), before);
  EXPECT_EQ(Xs(state.Doc.PlacedElements[1]), (std::array<float, 4>{30, 60, 60, 30}));
  // The single undo above took back layers and elements together, so no further step may remain.
  EXPECT_FALSE(history.History().CanUndo());
  ASSERT_TRUE(history.Redo());
  EXPECT_EQ(AllLayerBytes(state), mirrored);

  ASSERT_TRUE(MirrorDocument(state, history));
  EXPECT_EQ(AllLayerBytes(state), before);
  EXPECT_EQ(Xs(state.Doc.PlacedElements[0]), (std::array<float, 4>{10, 20, 20, 10}));
}

TEST(MirrorDocument, WithoutADocumentNothingHappens) {
  SmallDocument doc;
  // A width of zero means there is no document: the call has to refuse and leave both the bytes
  // and the history as they were.
  doc.State.Doc.DocWidth = 0;
  EditTransaction history(doc.State);
  const auto before = AllLayerBytes(doc.State);
  EXPECT_FALSE(MirrorDocument(doc.State, history));
  EXPECT_EQ(AllLayerBytes(doc.State), before);
  EXPECT_FALSE(history.History().CanUndo());
}
