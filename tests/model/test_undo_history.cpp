/*
 * Exercises the undo history on the layers and records of a small document, comparing every layer
 * byte before and after. A step runs from BeginStep to EndStep; inside it, a tile or the records
 * must be saved before they are changed, since the saved copy is what undo puts back. Undo and
 * redo then swap the kept contents with the live ones, mark the restored tiles dirty and move
 * along the list of steps. The history works on the caller's own state, so a layer resized in
 * between invalidates what it holds.
 */
#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "UndoHistory.h"

using model::UndoHistory;
using model_test::AllLayerBytes;
using model_test::SmallDocument;

namespace {

// One plain tile: 256 x 256 pixels of four bytes, 262144 in all.
constexpr size_t TileBytes = 256 * 256 * 4;

// What a tool does to one pixel after touching it.
void Scribble(EditorState& state, LayerRole role, int32_t x, int32_t y) {
  // XOR with a nonzero value is certain to change each byte, whatever the fixture put there. A
  // second call on the same pixel restores it, so tests that need several distinct states scribble
  // on different pixels.
  uint8_t* pixel = state.Doc.Layer(role).Pixel(x, y);
  for (int k = 0; k < 4; ++k) pixel[k] = static_cast<uint8_t>(pixel[k] ^ 0x5A);
}

// Indices are row-major with eight to a row whatever the layer's width, so tile (1, 1) is 9.
std::vector<int> DirtyTiles(const TBuffor_Rysowania& layer) {
  std::vector<int> dirty;
  for (int i = 0; i < 64; ++i)
    if (layer.Dirty[i]) dirty.push_back(i);
  return dirty;
}

}  // namespace

TEST(UndoHistory, MirroringEveryLayerUndoesAndRedoesToTheByte) {
  SmallDocument doc;  // 600 x 300: partial tiles, padding and the margin row and column
  UndoHistory history(doc.State);
  const auto before = AllLayerBytes(doc.State);
  history.BeginStep("mirror");
  for (LayerRole role : LayerCreationOrder) {
    // The touch comes first: a copy taken after the mirroring would hold the mirrored bytes, and
    // undo would change nothing.
    history.TouchWholeLayer(role);
    doc.State.Doc.Layer(role).MirrorHorizontally();
  }
  history.EndStep();
  const auto after = AllLayerBytes(doc.State);
  ASSERT_NE(before, after);

  ASSERT_TRUE(history.Undo());
  EXPECT_EQ(AllLayerBytes(doc.State), before);
  ASSERT_TRUE(history.Redo());
  EXPECT_EQ(AllLayerBytes(doc.State), after);
  ASSERT_TRUE(history.Undo());
  EXPECT_EQ(AllLayerBytes(doc.State), before);
  // An undo with no step left reports false and must not disturb the layers.
  EXPECT_FALSE(history.Undo());
  EXPECT_EQ(AllLayerBytes(doc.State), before);
}

TEST(UndoHistory, PaddingAndMarginBytesComeBackToo) {
  // Pixels past the picture inside its last tiles, and the margin column and row beyond
  // the padded size, which the last tile column and row carry.
  SmallDocument doc;
  const TBuffor_Rysowania& layer = doc.State.Doc.PaintLayer;
  const std::pair<int32_t, int32_t> pixels[] = {
      {layer.PaddedWidth, layer.PaddedHeight}, {layer.PaddedWidth, 0}, {0, layer.PaddedHeight},
      {700, 400}, {595, 295}, {767, 511}};
  for (auto [x, y] : pixels) {
    // Each round ends with its pixel redone, so a fresh history and a fresh `before` are taken
    // from the document as it now stands.
    UndoHistory history(doc.State);
    const auto before = AllLayerBytes(doc.State);
    history.BeginStep("pixel");
    history.TouchRect(LayerRole::Paint, x, y, x, y);
    Scribble(doc.State, LayerRole::Paint, x, y);
    history.EndStep();
    ASSERT_NE(AllLayerBytes(doc.State), before);
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(AllLayerBytes(doc.State), before) << x << "," << y;
    ASSERT_TRUE(history.Redo());
    EXPECT_NE(AllLayerBytes(doc.State), before) << x << "," << y;
  }
}

TEST(UndoHistory, AStepHoldsOnlyTheTilesItTouchedOnce) {
  SmallDocument doc;
  UndoHistory history(doc.State);
  const auto before = AllLayerBytes(doc.State);
  history.BeginStep("stroke");
  // Three stamps in tile (0, 0), the first write of each preceded by its touch.
  for (int stamp = 0; stamp < 3; ++stamp) {
    // The three rectangles overlap inside tile (0, 0). Only the first touch may copy it; a later
    // copy would already contain an earlier stamp, and undo would stop short of the original.
    history.TouchRect(LayerRole::Paint, 10 + stamp, 10, 40 + stamp, 40);
    Scribble(doc.State, LayerRole::Paint, 20 + stamp, 20);
  }
  EXPECT_EQ(history.BytesHeld(), TileBytes);
  history.EndStep();
  EXPECT_EQ(history.BytesHeld(), TileBytes);
  // A tile of the last column carries the margin column as well.
  history.BeginStep("edge");
  history.TouchTile(LayerRole::Tint, 2, 0);
  history.EndStep();
  // The margin column makes this tile 257 pixels wide and 256 high, 263168 bytes.
  EXPECT_EQ(history.BytesHeld(), TileBytes + 257 * 256 * 4);
  ASSERT_TRUE(history.Undo());
  ASSERT_TRUE(history.Undo());
  EXPECT_EQ(AllLayerBytes(doc.State), before);  // the state before the first stamp
}

// Both corners belong to the rectangle, so 255..256 on each axis reaches four tiles. No pixel is
// written here: undoing the step marks the tiles it restores as dirty, and those flags reveal
// which tiles were copied. A rectangle that misses the layer leaves no step to undo, and the flags
// must stay clear.
TEST(UndoHistory, RectanglesReachEveryTileTheyCoverAndNoOther) {
  const struct {
    int32_t X0, Y0, X1, Y1;
    std::vector<int> Tiles;  // row-major, ty x 8 + tx
  } cases[] = {
      {0, 0, 255, 255, {0}},
      {255, 255, 256, 256, {0, 1, 8, 9}},
      {300, 10, 250, -40, {0, 1}},          // corners in any order, clipped at the top
      {-100, -100, -1, 50, {}},             // wholly left of the layer
      {768, 512, 768, 512, {8 + 2}},        // the margin pixel: tile (2, 1)
      {769, 0, 5000, 5000, {}},             // beyond the margin
      {-5, -5, 10000, 10000, {0, 1, 2, 8, 9, 10}},
  };
  for (const auto& c : cases) {
    SmallDocument doc;
    UndoHistory history(doc.State);
    history.BeginStep("rect");
    history.TouchRect(LayerRole::Selection, c.X0, c.Y0, c.X1, c.Y1);
    const bool kept = history.BytesHeld() > 0;
    history.EndStep();
    EXPECT_EQ(kept, !c.Tiles.empty());
    if (kept) {
      ASSERT_TRUE(history.Undo());
    }
    EXPECT_EQ(DirtyTiles(doc.State.Doc.SelectionMask), c.Tiles) << c.X0 << "," << c.Y0 << " " << c.X1 << "," << c.Y1;
  }
}

TEST(UndoHistory, UndoAndRedoMarkOnlyTheRestoredTilesDirty) {
  SmallDocument doc;
  UndoHistory history(doc.State);
  history.BeginStep("two tiles");
  // Tile (1, 1) has index 1 x 8 + 1 = 9, and tile (2, 0) has index 2.
  history.TouchTile(LayerRole::Photo, 1, 1);
  history.TouchTile(LayerRole::Tint, 2, 0);
  history.EndStep();
  ASSERT_TRUE(history.Undo());
  EXPECT_EQ(DirtyTiles(doc.State.Doc.PhotoLayer), std::vector<int>{9});
  EXPECT_EQ(DirtyTiles(doc.State.Doc.TintLayer), std::vector<int>{2});
  EXPECT_TRUE(DirtyTiles(doc.State.Doc.PaintLayer).empty());
  // Clears the flags left by the undo, so that those seen next can only come from the redo.
  doc.State.Doc.PhotoLayer.Dirty.fill(0);
  doc.State.Doc.TintLayer.Dirty.fill(0);
  ASSERT_TRUE(history.Redo());
  EXPECT_EQ(DirtyTiles(doc.State.Doc.PhotoLayer), std::vector<int>{9});
  EXPECT_EQ(DirtyTiles(doc.State.Doc.TintLayer), std::vector<int>{2});
}

TEST(UndoHistory, TheBoundDropsTheOldestStepsAndKeepsTheLatest) {
  SmallDocument doc;
  // Room for three one-tile steps. `states[n]` is the document after n steps, so of five steps the
  // first two are dropped and `states[2]` is the furthest undo can reach.
  UndoHistory history(doc.State, 3 * TileBytes);
  std::vector<std::vector<std::vector<uint8_t>>> states{AllLayerBytes(doc.State)};
  for (int step = 0; step < 5; ++step) {
    history.BeginStep("stamp");
    history.TouchTile(LayerRole::Paint, 0, 0);
    Scribble(doc.State, LayerRole::Paint, step, step);
    history.EndStep();
    states.push_back(AllLayerBytes(doc.State));
    EXPECT_LE(history.BytesHeld(), 3 * TileBytes);
  }
  // Steps 3, 4 and 5 are kept: undo reaches the state after step 2 and no further.
  for (int back = 4; back >= 2; --back) {
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(AllLayerBytes(doc.State), states[back]);
  }
  EXPECT_FALSE(history.Undo());
  EXPECT_EQ(AllLayerBytes(doc.State), states[2]);

  // A step larger than the whole budget still stays, alone.
  SmallDocument big;
  // Each step copies a whole layer, far above this limit, so the second step pushes out the first
  // and stays by itself. Two mirrorings cancel out, which is why undoing one of them leaves the
  // photo mirrored.
  UndoHistory small(big.State, TileBytes / 2);
  const auto before = AllLayerBytes(big.State);
  for (int step = 0; step < 2; ++step) {
    small.BeginStep("layer");
    small.TouchWholeLayer(LayerRole::Photo);
    big.State.Doc.PhotoLayer.MirrorHorizontally();
    small.EndStep();
  }
  ASSERT_TRUE(small.Undo());
  EXPECT_NE(AllLayerBytes(big.State), before);  // mirrored once: the first step is gone
  EXPECT_FALSE(small.Undo());

  // Lowering the budget drops at once, oldest first.
  SmallDocument three;
  UndoHistory lowered(three.State);
  for (int step = 0; step < 3; ++step) {
    lowered.BeginStep("stamp");
    lowered.TouchTile(LayerRole::Paint, step, 0);
    lowered.EndStep();
  }
  // The three steps hold two plain tiles and one edge tile. The new limit equals one plain tile
  // plus the edge tile, so dropping a single step is enough, and a total equal to the limit is
  // allowed.
  lowered.SetByteLimit(TileBytes + 257 * 256 * 4);
  EXPECT_EQ(lowered.BytesHeld(), TileBytes + 257 * 256 * 4);  // tile (0, 0) went first
}

TEST(UndoHistory, ANewStepAfterUndoDropsTheRedoTail) {
  SmallDocument doc;
  UndoHistory history(doc.State);
  for (const char* name : {"first", "second"}) {
    history.BeginStep(name);
    history.TouchTile(LayerRole::Paint, 0, 0);
    Scribble(doc.State, LayerRole::Paint, 1, 1);
    history.EndStep();
  }
  ASSERT_TRUE(history.Undo());
  EXPECT_TRUE(history.CanRedo());
  EXPECT_EQ(history.RedoName(), "second");
  history.BeginStep("third");
  // The redo tail goes as soon as the step begins, before anything is touched.
  EXPECT_FALSE(history.CanRedo());
  history.TouchTile(LayerRole::Paint, 1, 0);
  history.EndStep();
  EXPECT_FALSE(history.Redo());
  EXPECT_EQ(history.UndoName(), "third");
  // The copies of "first" and "third" remain; those of the dropped "second" no longer count.
  EXPECT_EQ(history.BytesHeld(), 2 * TileBytes);
}

TEST(UndoHistory, ClearForgetsEverything) {
  SmallDocument doc;
  UndoHistory history(doc.State);
  history.BeginStep("stamp");
  history.TouchTile(LayerRole::Paint, 0, 0);
  Scribble(doc.State, LayerRole::Paint, 1, 1);
  history.EndStep();
  history.BeginStep("open");
  history.TouchTile(LayerRole::Paint, 1, 0);
  // Called with a step still open: that step is forgotten along with the finished one, while the
  // scribble stays in the document.
  history.Clear();
  const auto now = AllLayerBytes(doc.State);
  EXPECT_FALSE(history.Undo());
  EXPECT_FALSE(history.Redo());
  EXPECT_FALSE(history.CanUndo());
  EXPECT_EQ(history.BytesHeld(), 0u);
  EXPECT_EQ(AllLayerBytes(doc.State), now);
}

TEST(UndoHistory, StepsThatCopiedNothingAreNotKept) {
  SmallDocument doc;
  UndoHistory history(doc.State);
  // Without an open step there is nowhere to keep a copy, so both calls are ignored.
  history.TouchTile(LayerRole::Paint, 0, 0);  // outside a step: nothing
  history.SaveRecords();
  EXPECT_EQ(history.BytesHeld(), 0u);
  history.BeginStep("click on nothing");
  history.TouchTile(LayerRole::Paint, 5, 5);  // no such tile
  history.EndStep();
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(history.Undo());

  // An empty layer has nothing to copy.
  doc.State.Doc.SurroundLayer.Release();
  history.BeginStep("released");
  history.TouchWholeLayer(LayerRole::Surround);
  history.TouchRect(LayerRole::Surround, 0, 0, 10, 10);
  history.EndStep();
  EXPECT_FALSE(history.CanUndo());
}

// The records cover the element list, its last index, the opacity, the tint colour and the
// lowering amount. The selected element is not among them: undo and redo leave it alone while its
// index still fits the list.
TEST(UndoHistory, RecordsAreCopiedWholeAndSwapped) {
  SmallDocument doc;
  EditorState& state = doc.State;
  UndoHistory history(state);
  PlacedElement rim;
  rim.Corners[0].X = 10;
  state.Doc.PlacedElements = {rim, rim};
  state.Doc.PlacedLast = 1;
  state.Doc.PaintOpacity = 1.0f;
  state.Doc.TintColour.Colour = 0x123456;

  history.BeginStep("delete and recolour");
  // Saved before the erase, so the copy has both elements. Values changed after the second save
  // still come back, because the first copy already holds them all.
  history.SaveRecords();
  state.Doc.PlacedElements.erase(state.Doc.PlacedElements.begin());
  state.Doc.PlacedLast = 0;
  history.SaveRecords();  // a second save in the step keeps the first copy
  state.Doc.PaintOpacity = 0.25f;
  state.Doc.TintColour.Colour = 0xABCDEF;
  state.Doc.LowerAmount = 0.5f;
  history.EndStep();
  state.Tools.SelectedElement = 0;

  ASSERT_TRUE(history.Undo());
  EXPECT_EQ(state.Doc.PlacedLast, 1);
  ASSERT_EQ(state.Doc.PlacedElements.size(), 2u);
  EXPECT_EQ(state.Doc.PlacedElements[0].Corners[0].X, 10.0f);
  EXPECT_EQ(state.Doc.PaintOpacity, 1.0f);
  EXPECT_EQ(state.Doc.TintColour.Colour, 0x123456u);
  EXPECT_EQ(state.Doc.LowerAmount, 0.0f);
  EXPECT_EQ(state.Tools.SelectedElement, 0);

  // Valid while two elements exist, but the redo deletes one, so index 1 no longer fits and the
  // selection becomes -1.
  state.Tools.SelectedElement = 1;
  ASSERT_TRUE(history.Redo());
  EXPECT_EQ(state.Doc.PlacedLast, 0);
  EXPECT_EQ(state.Doc.PlacedElements.size(), 1u);
  EXPECT_EQ(state.Doc.PaintOpacity, 0.25f);
  EXPECT_EQ(state.Doc.TintColour.Colour, 0xABCDEFu);
  EXPECT_EQ(state.Doc.LowerAmount, 0.5f);
  EXPECT_EQ(state.Tools.SelectedElement, -1);  // element 1 is gone
}

TEST(UndoHistory, AResizedLayerClearsTheHistoryInsteadOfUndoing) {
  SmallDocument doc;
  UndoHistory history(doc.State);
  history.BeginStep("stamp");
  history.TouchTile(LayerRole::Paint, 0, 0);
  history.EndStep();
  // The new size turns 3 x 2 tiles into 2 x 3. The count stays six, so a check on the number of
  // tiles alone would not notice the change.
  doc.State.Doc.PaintLayer.SetSize(300, 600);  // the caller forgot Clear() on a new document
  const auto now = AllLayerBytes(doc.State);
  EXPECT_FALSE(history.Undo());
  EXPECT_FALSE(history.CanUndo());
  EXPECT_EQ(AllLayerBytes(doc.State), now);
}

TEST(UndoHistory, UndoClosesAnOpenStepFirst) {
  SmallDocument doc;
  UndoHistory history(doc.State);
  const auto before = AllLayerBytes(doc.State);
  history.BeginStep("stroke");
  history.TouchTile(LayerRole::Paint, 0, 0);
  Scribble(doc.State, LayerRole::Paint, 3, 3);
  // A step still open already counts as undoable once it has copied something, and its name is the
  // one offered.
  EXPECT_TRUE(history.CanUndo());
  EXPECT_EQ(history.UndoName(), "stroke");
  ASSERT_TRUE(history.Undo());
  EXPECT_FALSE(history.InStep());
  EXPECT_EQ(AllLayerBytes(doc.State), before);
}

// The saved tile was copied after the mirroring, so undo must put it back first and mirror second.
// Redo goes the other way: mirror, then the stamped tile. Either order reversed would place the
// tile's bytes on the wrong side.
TEST(UndoHistory, ASelfInverseChangeIsAppliedAgainAndTilesWrittenAfterItComeBackFirst) {
  SmallDocument doc;
  UndoHistory history(doc.State);
  const auto mirrorPhoto = [](EditorState& state) { state.Doc.PhotoLayer.MirrorHorizontally(); };
  const auto before = AllLayerBytes(doc.State);
  history.BeginStep("mirror then stamp");
  ASSERT_TRUE(history.ReapplyOnUndo(mirrorPhoto));
  EXPECT_FALSE(history.ReapplyOnUndo(mirrorPhoto));  // one per step
  // Registering the change does not carry it out; the caller applies it the first time.
  mirrorPhoto(doc.State);
  history.TouchTile(LayerRole::Photo, 0, 0);
  Scribble(doc.State, LayerRole::Photo, 5, 5);
  history.EndStep();
  EXPECT_EQ(history.BytesHeld(), TileBytes);  // the stamp's tile only
  const auto after = AllLayerBytes(doc.State);

  ASSERT_TRUE(history.Undo());
  EXPECT_EQ(AllLayerBytes(doc.State), before);
  ASSERT_TRUE(history.Redo());
  EXPECT_EQ(AllLayerBytes(doc.State), after);

  // Too late once a tile was copied, and nothing outside a step.
  history.BeginStep("stamp then mirror");
  history.TouchTile(LayerRole::Photo, 1, 0);
  // A tile copied before the change holds unmirrored bytes, which does not fit an undo that
  // restores tiles first and then reapplies the change.
  EXPECT_FALSE(history.ReapplyOnUndo(mirrorPhoto));
  history.EndStep();
  EXPECT_FALSE(history.ReapplyOnUndo(mirrorPhoto));

  // A step of nothing but the change is kept, and a resize still clears.
  history.BeginStep("mirror");
  history.ReapplyOnUndo(mirrorPhoto);
  mirrorPhoto(doc.State);
  // No tile or record was copied, yet the step is kept, because the registered change alone is
  // something to undo.
  history.EndStep();
  EXPECT_EQ(history.UndoName(), "mirror");
  doc.State.Doc.PhotoLayer.SetSize(10, 10);
  EXPECT_FALSE(history.Undo());
  EXPECT_FALSE(history.CanUndo());
}

// The lowering's preparation is no undo step: undoing a step taken before it must not
// make the prepared layers "not prepared" again, while a later amount still comes back.
TEST(UndoHistory, UndoKeepsAPreparedLoweringPrepared) {
  SmallDocument doc;
  EditorState& state = doc.State;
  UndoHistory history(state);
  // -1 stands for layers not yet prepared; the "element" step saves its records with this value in
  // them.
  state.Doc.LowerAmount = -1.0f;
  history.BeginStep("element");
  history.SaveRecords();
  state.Doc.PlacedLast = 0;
  state.Doc.PlacedElements.resize(1);
  history.EndStep();
  // Set between the steps, so no step records the change from -1 to 0.
  state.Doc.LowerAmount = 0.0f;  // prepared
  history.BeginStep("lower");
  history.SaveRecords();
  state.Doc.LowerAmount = 0.5f;
  history.EndStep();

  ASSERT_TRUE(history.Undo());
  EXPECT_EQ(state.Doc.LowerAmount, 0.0f);
  // This step's saved amount is -1, but the live 0 has to survive while the element records go
  // back. The redo below must likewise leave it at 0.
  ASSERT_TRUE(history.Undo());
  EXPECT_EQ(state.Doc.PlacedLast, -1);
  EXPECT_EQ(state.Doc.LowerAmount, 0.0f);
  ASSERT_TRUE(history.Redo());
  EXPECT_EQ(state.Doc.PlacedLast, 0);
  EXPECT_EQ(state.Doc.LowerAmount, 0.0f);
  ASSERT_TRUE(history.Redo());
  // An amount set inside a step is restored as usual, since both its values are from after the
  // preparation.
  EXPECT_EQ(state.Doc.LowerAmount, 0.5f);
}
