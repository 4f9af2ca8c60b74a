// The render tick's rule for drawing: only when the frame can differ from the one on
// screen. Layers run on a fake tile store, so no GL context is needed.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "FrameKey.h"
#include "MemoryDocument.h"

namespace {

using NamedTiles = NoTileTextures;

// Each test works on a state built by Editor() and one FrameChange. Drawn() records the state as
// shown, CanDiffer() compares a state with that record, and Forget() drops it. The states point at
// the fixture's own tile store, so none may outlive the fixture.
class FrameRule : public ::testing::Test {
 protected:
  // An accepted 300 x 200 photo with one rim placed, in the photo group, drawn once.
  std::unique_ptr<EditorState> Editor() {
    auto state = std::make_unique<EditorState>();
    // Set before the loop below, because sizing and uploading the layers goes through this store.
    state->Doc.LayerShared.Tiles = &tiles;
    state->Tools.CurrentGroup = "ZDJECIE";
    state->Doc.DocWidth = 300;
    state->Doc.DocHeight = 200;
    state->Doc.PaintOpacity = 1.0f;
    state->Doc.TintOpacity = 0.7f;
    state->Doc.LowerAmount = -1.0f;
    state->View.BackdropTextures = {1001, 1002, 1003, 1004};
    for (TBuffor_Rysowania* layer :
         {&state->Doc.PhotoLayer, &state->Doc.SelectionMask, &state->Doc.TintLayer, &state->Doc.PaintMask,
          &state->Doc.PaintLayer, &state->Doc.SnapshotLayer, &state->Doc.SurroundLayer}) {
      layer->SetSize(300, 200);
      layer->UploadTiles(false);
    }
    PlacedElement rim;
    rim.Group = GroupRims;
    // Both pictures start as 77, so the "element picture" case, which sets only Texture to 78,
    // shows that this field counts by itself.
    rim.Texture = rim.GreyTexture = 77;
    // Each corner is X, Y and then its texture coordinates. The four make a 50 x 50 square, and
    // corner 2 starts at X = 60, so the "element moved" case shifts it to 60.25.
    rim.Corners = {{{10, 60, 0, 0}, {60, 60, 1, 0}, {60, 10, 1, 1}, {10, 10, 0, 1}}};
    state->Doc.PlacedElements.push_back(rim);
    // An index, not a count: 0 with one element, and 1 once the "element appended" case has pushed
    // a second.
    state->Doc.PlacedLast = 0;
    // Matches the rim's group, which the corner handles need in order to animate; the tests below
    // switch it to a group with no element.
    state->Tools.ActiveElementGroup = GroupRims;
    return state;
  }

  // Changes the layer's pixels in memory only. It neither marks a tile dirty nor uploads, so the
  // caller decides which of these follows.
  static void Write(TBuffor_Rysowania& layer, int x, int y) {
    const uint8_t red[4] = {255, 0, 0, 255};
    std::memcpy(layer.Pixel(x, y), red, 4);
  }

  NamedTiles tiles;
  FrameChange change;
};

// A case added here must leave a state that does not animate, because the last check expects no
// further frame once the change has been drawn. That is why the outline case keeps OutlineCount at
// 0.
TEST_F(FrameRule, TheSameStateTwiceNeedsNoFrameButEveryKindOfChangeDoes) {
  using Change = std::function<void(EditorState&)>;
  const struct {
    const char* name;
    Change apply;
  } cases[] = {
      {"zoom", [](EditorState& s) { s.View.Zoom = 0.5f; }},
      {"horizontal scroll", [](EditorState& s) { s.View.ScrollX += 10; }},
      {"vertical scroll", [](EditorState& s) { s.View.ScrollY += 10; }},
      {"scroll range", [](EditorState& s) { s.View.ScrollRangeY = 40; }},
      {"document size", [](EditorState& s) { s.Doc.DocHeight = 150; }},
      {"view size", [](EditorState& s) { s.View.ViewWidth = 255; }},
      {"pointer across", [](EditorState& s) { s.Tools.MouseX += 1; }},
      {"pointer down the panel", [](EditorState& s) { s.Tools.MouseY += 1; }},
      {"button held", [](EditorState& s) { s.Tools.MouseIsDown = true; }},
      {"tool mode", [](EditorState& s) { s.Tools.ToolMode = model::ToolMode::ModePan; }},
      {"tool group", [](EditorState& s) { s.Tools.CurrentGroup = "FELGI"; }},
      {"edited element group", [](EditorState& s) { s.Tools.ActiveElementGroup = GroupFogLamps; }},
      {"selection set by a handler", [](EditorState& s) { s.Tools.SelectedElement = 0; }},
      {"centring written by a capture", [](EditorState& s) { s.View.ViewOffsetX = 12.5f; }},
      {"paint opacity", [](EditorState& s) { s.Doc.PaintOpacity = 0.5f; }},
      {"tint opacity", [](EditorState& s) { s.Doc.TintOpacity = 0.2f; }},
      {"lowering amount", [](EditorState& s) { s.Doc.LowerAmount = 0.3f; }},
      {"backdrop", [](EditorState& s) { s.View.BackdropTextures[2] = 1010; }},
      {"element moved", [](EditorState& s) { s.Doc.PlacedElements[0].Corners[2].X += 0.25f; }},
      {"element recoloured", [](EditorState& s) { s.Doc.PlacedElements[0].Colour.Colour = 0xFF; }},
      {"element faded", [](EditorState& s) { s.Doc.PlacedElements[0].Alpha = 200; }},
      {"element picture", [](EditorState& s) { s.Doc.PlacedElements[0].Texture = 78; }},
      {"element's light match", [](EditorState& s) { s.Doc.PlacedElements[0].MatchLight ^= true; }},
      {"element deleted", [](EditorState& s) { s.Doc.PlacedElements[0].InUse = 0; }},
      {"element appended",
       [](EditorState& s) {
         s.Doc.PlacedElements.push_back(s.Doc.PlacedElements[0]);
         s.Doc.PlacedLast = 1;
       }},
      {"outline closed", [](EditorState& s) { s.Tools.OutlineClosed = false; s.Tools.OutlineCount = 0; }},
      {"paint stroke marked dirty",
       [](EditorState& s) {
         // On a layer 300 wide, x = 280 lies in the second tile column, hence tile (1, 0) below.
         // Nothing is uploaded here: the dirty mark alone has to ask for a frame.
         Write(s.Doc.PaintLayer, 280, 10);
         s.Doc.PaintLayer.MarkTileDirty(1, 0);
       }},
      {"tint uploaded", [](EditorState& s) { Write(s.Doc.TintLayer, 5, 5); s.Doc.TintLayer.UploadTiles(false); }},
      {"photo resized", [](EditorState& s) { s.Doc.PhotoLayer.SetSize(300, 200); }},
      {"mask released", [](EditorState& s) { s.Doc.SelectionMask.Release(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto state = Editor();
    // The fixture's FrameChange lives through the whole loop, so without this the record of the
    // previous case would still stand and "nothing drawn yet" would not hold.
    change.Forget();
    EXPECT_TRUE(change.CanDiffer(*state)) << "nothing drawn yet";
    change.Drawn(*state);
    // Shows that the state is settled before the change, so the true result after apply can only
    // come from that change.
    EXPECT_FALSE(change.CanDiffer(*state));
    c.apply(*state);
    EXPECT_TRUE(change.CanDiffer(*state));
    change.Drawn(*state);
    EXPECT_FALSE(change.CanDiffer(*state));
  }
}

TEST_F(FrameRule, PixelsWrittenButNotYetUploadedDoNotShowOutsideThePaintLayer) {
  // The tick uploads only the paint layer's dirty tiles; other layers show a write once
  // their tool uploads it.
  const auto state = Editor();
  change.Drawn(*state);
  Write(state->Doc.TintLayer, 5, 5);
  state->Doc.TintLayer.MarkTileDirty(0, 0);
  Write(state->Doc.PhotoLayer, 6, 6);
  EXPECT_TRUE(change.CanDiffer(*state)) << "a dirty flag is a change of its own";
  // Records the state with the tint tile still marked dirty, so a mark that merely stays set is no
  // new change.
  change.Drawn(*state);
  // Written without a mark or an upload, so the check that follows shows that pixel contents are
  // not compared.
  Write(state->Doc.PhotoLayer, 7, 7);
  EXPECT_FALSE(change.CanDiffer(*state));
  state->Doc.PhotoLayer.MarkTileDirty(0, 0);
  state->Doc.PhotoLayer.UploadTiles(true);
  EXPECT_TRUE(change.CanDiffer(*state));
}

TEST_F(FrameRule, WhatPulsesOrBlinksIsDrawnEveryTick) {
  using Change = std::function<void(EditorState&)>;
  const struct {
    const char* name;
    Change apply;
    // Expected both from FrameAnimates() and from CanDiffer() on a state that was just recorded.
    bool animates;
  } cases[] = {
      {"the photo alone", [](EditorState&) {}, false},
      {"selection pulsing", [](EditorState& s) { s.Tools.CurrentGroup = "ZAZNACZANIE"; }, true},
      {"paint area pulsing", [](EditorState& s) { s.Tools.CurrentGroup = "LAKIEROWANIE"; }, true},
      {"tint group", [](EditorState& s) { s.Tools.CurrentGroup = "PRZYCIEMNIANIE"; }, false},
      {"outline open",
       [](EditorState& s) {
         // This group does not animate by itself, as the case before shows, so the result comes
         // from the open outline and its two points.
         s.Tools.CurrentGroup = "PRZYCIEMNIANIE";
         s.Tools.OutlineClosed = false;
         s.Tools.OutlineCount = 2;
       },
       true},
      {"outline open with no point yet",
       [](EditorState& s) {
         s.Tools.OutlineClosed = false;
         s.Tools.OutlineCount = 0;
       },
       false},
      {"outline open during a capture",
       [](EditorState& s) {
         s.Tools.OutlineClosed = false;
         s.Tools.OutlineCount = 2;
         // The same two-point open outline as above, but a capture in progress stops it from
         // counting as animation.
         s.View.Capturing = true;
       },
       false},
      {"corner handles", [](EditorState& s) { s.Tools.ToolMode = model::ToolMode::ModeElementCorner; }, true},
      {"corner mode, nothing in the edited group",
       [](EditorState& s) {
         s.Tools.ToolMode = model::ToolMode::ModeElementCorner;
         // The only element placed is a rim, so this group has nothing to show handles for.
         s.Tools.ActiveElementGroup = GroupStickers;
       },
       false},
      {"corner mode, the element deleted",
       [](EditorState& s) {
         s.Tools.ToolMode = model::ToolMode::ModeElementCorner;
         // The element keeps its slot and PlacedLast stays 0, so InUse has to be checked, not just
         // the index range.
         s.Doc.PlacedElements[0].InUse = 0;
       },
       false},
      {"lowered picture",
       [](EditorState& s) {
         s.Tools.CurrentGroup = "OBNI";
         // The mode decides within this group: ModeLower stays still, while ModeOutline in the
         // last case animates.
         s.Tools.ToolMode = model::ToolMode::ModeLower;
       },
       false},
      {"final view", [](EditorState& s) { s.Tools.CurrentGroup = "KONIEC"; }, false},
      {"body mask breathing",
       [](EditorState& s) {
         s.Tools.CurrentGroup = "OBNI";
         s.Tools.ToolMode = model::ToolMode::ModeOutline;
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto state = Editor();
    // Applied before Drawn(), so the recorded state already includes it and a true CanDiffer() can
    // only mean animation, not a difference.
    c.apply(*state);
    change.Drawn(*state);
    EXPECT_EQ(FrameAnimates(*state), c.animates);
    EXPECT_EQ(change.CanDiffer(*state), c.animates);
  }
}

}  // namespace
