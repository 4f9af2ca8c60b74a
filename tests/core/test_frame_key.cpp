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

class FrameRule : public ::testing::Test {
 protected:
  // An accepted 300 x 200 photo with one rim placed, in the photo group, drawn once.
  std::unique_ptr<EditorState> Editor() {
    auto state = std::make_unique<EditorState>();
    state->LayerShared.Tiles = &tiles;
    state->CurrentGroup = "ZDJECIE";
    state->DocWidth = 300;
    state->DocHeight = 200;
    state->PaintOpacity = 1.0f;
    state->TintOpacity = 0.7f;
    state->LowerAmount = -1.0f;
    state->BackdropTextures = {1001, 1002, 1003, 1004};
    for (TBuffor_Rysowania* layer :
         {&state->PhotoLayer, &state->SelectionMask, &state->TintLayer, &state->PaintMask,
          &state->PaintLayer, &state->SnapshotLayer, &state->SurroundLayer}) {
      layer->SetSize(300, 200);
      layer->UploadTiles(false);
    }
    PlacedElement rim;
    rim.Group = GroupRims;
    rim.Texture = rim.GreyTexture = 77;
    rim.Corners = {{{10, 60, 0, 0}, {60, 60, 1, 0}, {60, 10, 1, 1}, {10, 10, 0, 1}}};
    state->PlacedElements.push_back(rim);
    state->PlacedLast = 0;
    state->ActiveElementGroup = GroupRims;
    return state;
  }

  static void Write(TBuffor_Rysowania& layer, int x, int y) {
    const uint8_t red[4] = {255, 0, 0, 255};
    std::memcpy(layer.Pixel(x, y), red, 4);
  }

  NamedTiles tiles;
  FrameChange change;
};

TEST_F(FrameRule, TheSameStateTwiceNeedsNoFrameButEveryKindOfChangeDoes) {
  using Change = std::function<void(EditorState&)>;
  const struct {
    const char* name;
    Change apply;
  } cases[] = {
      {"zoom", [](EditorState& s) { s.Zoom = 0.5f; }},
      {"horizontal scroll", [](EditorState& s) { s.ScrollX += 10; }},
      {"vertical scroll", [](EditorState& s) { s.ScrollY += 10; }},
      {"scroll range", [](EditorState& s) { s.ScrollRangeY = 40; }},
      {"document size", [](EditorState& s) { s.DocHeight = 150; }},
      {"view size", [](EditorState& s) { s.ViewWidth = 255; }},
      {"pointer across", [](EditorState& s) { s.MouseX += 1; }},
      {"pointer down the panel", [](EditorState& s) { s.MouseY += 1; }},
      {"button held", [](EditorState& s) { s.MouseIsDown = true; }},
      {"tool mode", [](EditorState& s) { s.ToolMode = model::ToolMode::ModePan; }},
      {"tool group", [](EditorState& s) { s.CurrentGroup = "FELGI"; }},
      {"edited element group", [](EditorState& s) { s.ActiveElementGroup = GroupFogLamps; }},
      {"selection set by a handler", [](EditorState& s) { s.SelectedElement = 0; }},
      {"centring written by a capture", [](EditorState& s) { s.ViewOffsetX = 12.5f; }},
      {"paint opacity", [](EditorState& s) { s.PaintOpacity = 0.5f; }},
      {"tint opacity", [](EditorState& s) { s.TintOpacity = 0.2f; }},
      {"lowering amount", [](EditorState& s) { s.LowerAmount = 0.3f; }},
      {"backdrop", [](EditorState& s) { s.BackdropTextures[2] = 1010; }},
      {"element moved", [](EditorState& s) { s.PlacedElements[0].Corners[2].X += 0.25f; }},
      {"element recoloured", [](EditorState& s) { s.PlacedElements[0].Colour.Colour = 0xFF; }},
      {"element faded", [](EditorState& s) { s.PlacedElements[0].Alpha = 200; }},
      {"element picture", [](EditorState& s) { s.PlacedElements[0].Texture = 78; }},
      {"element's light match", [](EditorState& s) { s.PlacedElements[0].MatchLight ^= true; }},
      {"element deleted", [](EditorState& s) { s.PlacedElements[0].InUse = 0; }},
      {"element appended",
       [](EditorState& s) {
         s.PlacedElements.push_back(s.PlacedElements[0]);
         s.PlacedLast = 1;
       }},
      {"outline closed", [](EditorState& s) { s.OutlineClosed = false; s.OutlineCount = 0; }},
      {"paint stroke marked dirty",
       [](EditorState& s) {
         Write(s.PaintLayer, 280, 10);
         s.PaintLayer.MarkTileDirty(1, 0);
       }},
      {"tint uploaded", [](EditorState& s) { Write(s.TintLayer, 5, 5); s.TintLayer.UploadTiles(false); }},
      {"photo resized", [](EditorState& s) { s.PhotoLayer.SetSize(300, 200); }},
      {"mask released", [](EditorState& s) { s.SelectionMask.Release(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto state = Editor();
    change.Forget();
    EXPECT_TRUE(change.CanDiffer(*state)) << "nothing drawn yet";
    change.Drawn(*state);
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
  Write(state->TintLayer, 5, 5);
  state->TintLayer.MarkTileDirty(0, 0);
  Write(state->PhotoLayer, 6, 6);
  EXPECT_TRUE(change.CanDiffer(*state)) << "a dirty flag is a change of its own";
  change.Drawn(*state);
  Write(state->PhotoLayer, 7, 7);
  EXPECT_FALSE(change.CanDiffer(*state));
  state->PhotoLayer.MarkTileDirty(0, 0);
  state->PhotoLayer.UploadTiles(true);
  EXPECT_TRUE(change.CanDiffer(*state));
}

TEST_F(FrameRule, WhatPulsesOrBlinksIsDrawnEveryTick) {
  using Change = std::function<void(EditorState&)>;
  const struct {
    const char* name;
    Change apply;
    bool animates;
  } cases[] = {
      {"the photo alone", [](EditorState&) {}, false},
      {"selection pulsing", [](EditorState& s) { s.CurrentGroup = "ZAZNACZANIE"; }, true},
      {"paint area pulsing", [](EditorState& s) { s.CurrentGroup = "LAKIEROWANIE"; }, true},
      {"tint group", [](EditorState& s) { s.CurrentGroup = "PRZYCIEMNIANIE"; }, false},
      {"outline open",
       [](EditorState& s) {
         s.CurrentGroup = "PRZYCIEMNIANIE";
         s.OutlineClosed = false;
         s.OutlineCount = 2;
       },
       true},
      {"outline open with no point yet",
       [](EditorState& s) {
         s.OutlineClosed = false;
         s.OutlineCount = 0;
       },
       false},
      {"outline open during a capture",
       [](EditorState& s) {
         s.OutlineClosed = false;
         s.OutlineCount = 2;
         s.Capturing = true;
       },
       false},
      {"corner handles", [](EditorState& s) { s.ToolMode = model::ToolMode::ModeElementCorner; }, true},
      {"corner mode, nothing in the edited group",
       [](EditorState& s) {
         s.ToolMode = model::ToolMode::ModeElementCorner;
         s.ActiveElementGroup = GroupStickers;
       },
       false},
      {"corner mode, the element deleted",
       [](EditorState& s) {
         s.ToolMode = model::ToolMode::ModeElementCorner;
         s.PlacedElements[0].InUse = 0;
       },
       false},
      {"lowered picture",
       [](EditorState& s) {
         s.CurrentGroup = "OBNI";
         s.ToolMode = model::ToolMode::ModeLower;
       },
       false},
      {"final view", [](EditorState& s) { s.CurrentGroup = "KONIEC"; }, false},
      {"body mask breathing",
       [](EditorState& s) {
         s.CurrentGroup = "OBNI";
         s.ToolMode = model::ToolMode::ModeOutline;
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto state = Editor();
    c.apply(*state);
    change.Drawn(*state);
    EXPECT_EQ(FrameAnimates(*state), c.animates);
    EXPECT_EQ(change.CanDiffer(*state), c.animates);
  }
}

}  // namespace
