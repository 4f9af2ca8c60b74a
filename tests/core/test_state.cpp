// The editor state's start values and the mapping between panel and document.
#include <gtest/gtest.h>

#include <algorithm>

#include "AppPaths.h"
#include "zmienne.h"

TEST(EditorState, StartsWithNoDocumentAndTheDesignedDefaults) {
  EditorState s;
  EXPECT_EQ(s.Doc.DocWidth, 0);
  EXPECT_EQ(s.Doc.DocHeight, 0);
  EXPECT_FLOAT_EQ(s.View.Zoom, 1.0f);
  EXPECT_EQ(s.Doc.PlacedLast, -1);
  EXPECT_EQ(s.Tools.SelectedElement, -1);
  EXPECT_TRUE(s.Tools.OutlineClosed);
  EXPECT_EQ(s.Tools.BrushSize, 50);
  EXPECT_EQ(s.Doc.LayerPaddedWidth, -1);
  EXPECT_EQ(s.Music.TrackIndex, -1);
  EXPECT_EQ(s.Music.FadeCounter, 100);
  EXPECT_EQ(s.Tools.ChooserFrameStyle, 1);
  for (LayerRole role : LayerCreationOrder) EXPECT_TRUE(s.Doc.Layer(role).IsEmpty());
}

// A state costs little until its large work buffers are needed; then they have their
// full size, zeroed, and stay.
TEST(EditorState, ScratchBuffersAreAllocatedOnFirstUse) {
  EditorState s;
  EXPECT_FALSE(s.Tools.OutlineScratchAllocated());
  EXPECT_TRUE(s.Doc.LayerShared.ScratchPlane.empty());

  std::vector<uint8_t>& outline = s.Tools.OutlineScratch();
  ASSERT_EQ(outline.size(), 2048u * 2048u);
  EXPECT_TRUE(std::all_of(outline.begin(), outline.end(), [](uint8_t b) { return b == 0; }));
  outline[4096] = 9;
  EXPECT_EQ(s.Tools.OutlineScratch()[4096], 9);  // the same buffer, not a fresh one

  TBuffor_Rysowania& surround = s.Doc.Layer(LayerRole::Surround);
  surround.SetSize(40, 30);
  surround.Fill(0xFF000000u);
  surround.ErodeFeatherAlpha(2);
  EXPECT_EQ(s.Doc.LayerShared.ScratchPlane.size(), static_cast<size_t>(2049) * LayerUnit::PlaneStride);
  EXPECT_EQ(surround.Pixel(20, 15)[3], 255);  // deep inside an opaque layer
}

// The model has no GL: a state's layers hold pixels and upload nowhere until the GL
// start-up gives them a place on the card (test_glfuncs checks that step).
TEST(EditorState, LayersWorkWithoutAnyTexturesBeforeGLStarts) {
  EditorState s;
  EXPECT_EQ(s.Doc.LayerShared.Tiles, nullptr);
  TBuffor_Rysowania& photo = s.Doc.Layer(LayerRole::Photo);
  photo.SetSize(300, 200);
  EXPECT_EQ(s.Doc.LayerPaddedWidth, 512);
  for (int32_t texture : photo.Textures) EXPECT_EQ(texture, -1);
  photo.Fill(0xFF336699u);
  photo.MarkTileDirty(1, 0);
  photo.UploadTiles(false);
  EXPECT_EQ(photo.Pixel(299, 199)[2], 0x33);
  photo.Release();
  EXPECT_TRUE(photo.IsEmpty());
}

TEST(EditorState, ColourTemplatesPickTheFieldCornersThatAreBlackAndWhiteForEveryHue) {
  EditorState s;
  SetColourTemplates(s);
  EXPECT_EQ(s.StartColour.Colour, 0x000000u);
  EXPECT_EQ(s.StartColour.FieldX, 248);
  EXPECT_EQ(s.StartColour.FieldY, 248);
  EXPECT_EQ(s.StartColour.HueRow, 6);
  EXPECT_EQ(s.ElementColourDefault.Colour, 0xFFFFFFu);
  EXPECT_EQ(s.ElementColourDefault.FieldX, 0);
  EXPECT_EQ(s.ElementColourDefault.FieldY, 0);
  PlacedElement e;
  EXPECT_EQ(e.Colour.Colour, 0xFFFFFFu);
  EXPECT_EQ(e.Alpha, 255);
  EXPECT_EQ(e.InUse, 1);
}

TEST(EditorState, PanelAndDocumentMappingAreInverse) {
  EditorState s;
  s.View.Zoom = 0.5f;
  s.View.ViewOffsetX = 127.5f;
  s.View.ViewOffsetY = 50.5f;
  s.View.ScrollX = 10;
  s.View.ScrollY = 20;
  const PointF panel = DocumentToPanel(s.View, 100, 200);
  EXPECT_FLOAT_EQ(panel.x, 100 * 0.5f + 127.5f - 10);
  EXPECT_FLOAT_EQ(panel.y, 200 * 0.5f + 50.5f - 20);
  const PointF doc = PanelToDocument(s.View, panel.x, panel.y);
  EXPECT_FLOAT_EQ(doc.x, 100);
  EXPECT_FLOAT_EQ(doc.y, 200);
}

TEST(EditorState, OnlyStickersAndTrimsAreConfinedToTheBody) {
  EXPECT_TRUE(IsConfinedToBody(GroupStickers));
  EXPECT_TRUE(IsConfinedToBody(GroupTrimsAndCaptions));
  EXPECT_FALSE(IsConfinedToBody(GroupRims));
}

TEST(AppPaths, BackslashPathsBecomePlatformPaths) {
  struct Case {
    const char *dir, *relative, *expected;
  } cases[] = {
      {"/opt/r/", "\\lang.ini", "/opt/r/lang.ini"},
      {"/opt/r/", "data\\cursors\\32.ico", "/opt/r/data/cursors/32.ico"},
      {"/opt/r/", "\\music\\a.mp3", "/opt/r/music/a.mp3"},
      {"/opt/r/", "sample\\", "/opt/r/sample/"},
  };
  for (const Case& c : cases) EXPECT_EQ(DataPath(c.dir, c.relative), c.expected) << c.relative;
}
