/*
 * Checks how edit gestures on a small in-memory document become undo steps, and how a window title
 * is built from a path and an unsaved flag. A gesture runs from Begin through Touch calls and
 * pixel writes to End, or to Cancel, which puts the old contents back. The tests watch three
 * results together: the layers' dirty marks, the version number and the count of change callbacks.
 */
#include <gtest/gtest.h>

#include "DocumentTitle.h"
#include "EditTransaction.h"
#include "ModelFixture.h"

using model::EditTransaction;
using model_test::AllLayerBytes;
using model_test::SmallDocument;

namespace {

TileMask Tiles(std::initializer_list<std::pair<int32_t, int32_t>> at) {
  TileMask mask;
  for (auto [tx, ty] : at) mask.Add(tx, ty);
  return mask;
}

void ClearDirty(EditorState& state) {
  for (LayerRole role : LayerCreationOrder) state.Doc.Layer(role).Dirty.fill(0);
}

// The document is declared before the transaction because members are initialised in that order
// and the transaction is built on its state. The callback captures this, so an instance must stay
// where it was constructed.
struct Counted {
  SmallDocument doc;
  EditTransaction edits{doc.State};
  int changes = 0;
  Counted() {
    edits.OnChanged([this] { ++changes; });
    ClearDirty(doc.State);
  }
  // A gesture that writes one pixel of the paint layer's first tile.
  void Stroke(uint8_t value) {
    edits.Begin("stroke");
    // Touch comes before the pixel write, while the tile still holds the contents that an undo has
    // to bring back.
    edits.Touch(doc.State.Doc.PaintLayer, Tiles({{0, 0}}));
    doc.State.Doc.PaintLayer.Pixel(10, 10)[0] = value;
    edits.End();
  }
};

}  // namespace

TEST(EditTransaction, TouchedTilesAreMarkedForTheTickAndNothingElse) {
  Counted c;
  c.edits.Begin("two tiles");
  c.edits.Touch(c.doc.State.Doc.TintLayer, Tiles({{1, 0}, {2, 1}}));
  c.edits.End();
  for (LayerRole role : LayerCreationOrder) {
    const TBuffor_Rysowania& layer = c.doc.State.Doc.Layer(role);
    for (int32_t i = 0; i < 64; ++i) {
      // Dirty marks are indexed as row * 8 + column, so tile (1, 0) is entry 1 and tile (2, 1) is
      // entry 10.
      const bool expected = role == LayerRole::Tint && (i == 1 || i == 1 * 8 + 2);
      EXPECT_EQ(layer.Dirty[i] != 0, expected) << "layer " << static_cast<int>(role) << " tile " << i;
    }
  }
  // A tile outside the layer's grid (600 x 300 has 3 x 2) is ignored, not kept.
  c.edits.Begin("outside");
  c.edits.Touch(c.doc.State.Doc.TintLayer, Tiles({{5, 5}}));
  c.edits.End();
  // The name is still that of the earlier gesture, so one that touched no tile inside the grid
  // adds no undo step.
  EXPECT_EQ(c.edits.History().UndoName(), "two tiles");
}

TEST(EditTransaction, VersionNamesTheDocumentThroughUndoAndRedo) {
  Counted c;
  const uint64_t opened = c.edits.Version();
  c.Stroke(1);
  const uint64_t first = c.edits.Version();
  c.Stroke(2);
  const uint64_t second = c.edits.Version();
  EXPECT_NE(opened, first);
  EXPECT_NE(first, second);
  EXPECT_EQ(c.changes, 2);

  ASSERT_TRUE(c.edits.Undo());
  EXPECT_EQ(c.edits.Version(), first);
  ASSERT_TRUE(c.edits.Undo());
  EXPECT_EQ(c.edits.Version(), opened);
  ASSERT_TRUE(c.edits.Redo());
  EXPECT_EQ(c.edits.Version(), first);
  // Two strokes, two undos and one redo each announce one change.
  EXPECT_EQ(c.changes, 5);

  // A new step after an undo is a document never seen before, even with the same pixel.
  c.Stroke(2);
  EXPECT_NE(c.edits.Version(), second);
  EXPECT_NE(c.edits.Version(), first);

  const uint64_t beforeRestart = c.edits.Version();
  c.edits.Restart();
  EXPECT_NE(c.edits.Version(), beforeRestart);
  EXPECT_NE(c.edits.Version(), opened);
  EXPECT_FALSE(c.edits.Undo());
}

TEST(EditTransaction, StepsThatChangeNothingAreNotAnnounced) {
  Counted c;
  c.edits.Begin("press that went nowhere");
  c.edits.End();
  EXPECT_FALSE(c.edits.Undo());
  EXPECT_FALSE(c.edits.Redo());
  EXPECT_EQ(c.changes, 0);
}

TEST(EditTransaction, CancelPutsBackTilesAndRecordsAndLeavesNothingToRedo) {
  Counted c;
  c.Stroke(7);
  const auto before = AllLayerBytes(c.doc.State);
  const ColourChoice colour = c.doc.State.Doc.PaintColour;
  const uint64_t version = c.edits.Version();

  c.edits.Begin("cancelled");
  c.edits.TouchRecords();
  c.edits.TouchLayer(LayerRole::Selection);
  c.doc.State.Doc.SelectionMask.Fill(0xFFFFFFFFu);
  c.doc.State.Doc.PaintColour.Colour = 0x010203;
  // Clears the marks left by the edit itself, so the mark checked below can only come from Cancel.
  ClearDirty(c.doc.State);
  c.edits.Cancel();

  EXPECT_EQ(AllLayerBytes(c.doc.State), before);
  EXPECT_EQ(c.doc.State.Doc.PaintColour.Colour, colour.Colour);
  EXPECT_NE(c.doc.State.Doc.SelectionMask.Dirty[0], 0) << "the restored tiles go to the card again";
  EXPECT_EQ(c.edits.Version(), version);
  // The single change is the stroke made before the cancelled gesture.
  EXPECT_EQ(c.changes, 1);
  EXPECT_FALSE(c.edits.Redo());
  ASSERT_TRUE(c.edits.Undo());
  EXPECT_EQ(c.edits.History().RedoName(), "stroke");
}

TEST(EditTransaction, TrimmedHistoryKeepsTheVersionOfWhatIsLeft) {
  // Room for one tile copy: every new stroke pushes the oldest out.
  SmallDocument doc;
  // One tile takes 256 * 256 * 4 = 262144 bytes, so the limit of 263168 cannot hold two copies.
  EditTransaction edits(doc.State, 256 * 256 * 4 + 1024);
  auto stroke = [&](uint8_t value) {
    edits.Begin("stroke");
    edits.Touch(doc.State.Doc.PaintLayer, Tiles({{0, 0}}));
    doc.State.Doc.PaintLayer.Pixel(3, 3)[1] = value;
    edits.End();
  };
  stroke(1);
  const uint64_t first = edits.Version();
  stroke(2);
  stroke(3);
  ASSERT_TRUE(edits.Undo());
  // Only the step of stroke 3 is left, so the first undo already reaches the oldest state still
  // available.
  ASSERT_FALSE(edits.Undo());
  EXPECT_NE(edits.Version(), first) << "the state after stroke 2 is not the one after stroke 1";
}

TEST(DocumentTitle, NamesTheFileAndMarksUnsavedEdits) {
  struct Case {
    const char* path;
    bool unsaved;
    const char* title;
  } cases[] = {
      {"", false, "Restyler"},
      {"", true, "*Restyler"},  // restored work has no file yet
      {"/home/ala/cars/sedan.ora", false, "sedan.ora \u2014 Restyler"},
      {"/home/ala/cars/sedan.ora", true, "*sedan.ora \u2014 Restyler"},
      {"C:\\photos\\red car.jpg", true, "*red car.jpg \u2014 Restyler"},
      {"plain.png", false, "plain.png \u2014 Restyler"},
  };
  // Either kind of slash ends the folder part, so the expected titles are the same on every
  // platform.
  for (const Case& c : cases) EXPECT_EQ(model::DocumentTitle("Restyler", c.path, c.unsaved), c.title) << c.path;
}
