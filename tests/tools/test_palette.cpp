// The group buttons' settings on the state.
#include <gtest/gtest.h>

#include "Palette.h"

using tools::ApplyGroupSettings;
using tools::GroupButtonFor;

TEST(Palette, GroupButtonsPointTheOutlineAndColourMachineryAtTheirLayers) {
  EditorState state;
  struct Case {
    const char* caption;
    TBuffor_Rysowania* target;
    bool alphaOnly;
    ColourChoice* chooser;
  };
  // The rows share one state and run in order. MF expects exactly the target, alpha flag and
  // chooser that MP left behind, so it has to stay directly after MP.
  const Case cases[] = {{"ZL", &state.Doc.SelectionMask, false, nullptr},
                        {"ML", &state.Doc.PaintMask, false, &state.Doc.PaintColour},
                        {"MP", &state.Doc.TintLayer, true, &state.Doc.TintColour},
                        // Element groups leave the outline and colour where they were.
                        {"MF", &state.Doc.TintLayer, true, &state.Doc.TintColour}};
  for (const Case& c : cases) {
    // Armed again for each row, so the ModeNone expected below can only come from
    // ApplyGroupSettings and not from the row before.
    state.Tools.ToolMode = model::ToolMode::ModeZoom;
    ApplyGroupSettings(state, *GroupButtonFor(c.caption));
    EXPECT_EQ(state.Tools.OutlineTarget, c.target) << c.caption;
    EXPECT_EQ(state.Tools.OutlineAlphaOnly, c.alphaOnly) << c.caption;
    EXPECT_EQ(state.Tools.ChooserColour, c.chooser) << c.caption;
    EXPECT_EQ(state.Tools.ToolMode, model::ToolMode::ModeNone) << c.caption;
  }
}

TEST(Palette, EveryGroupButtonEditsAnElementGroupThatExistsOrNone) {
  for (const tools::GroupButtonEntry& entry : tools::GroupButtons()) {
    // NoElementGroup marks a button without elements and is no index; every other value must lie
    // from 0 up to ElementGroupCount - 1.
    if (entry.ElementGroup == NoElementGroup) continue;
    EXPECT_GE(entry.ElementGroup, 0) << entry.Caption;
    EXPECT_LT(entry.ElementGroup, ElementGroupCount) << entry.Caption;
  }
}

TEST(Palette, FogLampButtonsShareToolsButEditTheirOwnElements) {
  EditorState state;
  for (const char* caption : {"HAL", "WLEW", "KLAM", "NADK"})
    EXPECT_EQ(GroupButtonFor(caption)->Group, model::ToolGroup::FogLamps) << caption;
  // Both calls work on the same state, so the second also shows that KLAM replaces the element
  // group HAL had set, although both buttons carry the tool group FogLamps.
  ApplyGroupSettings(state, *GroupButtonFor("HAL"));
  EXPECT_EQ(state.Tools.ActiveElementGroup, GroupFogLamps);
  ApplyGroupSettings(state, *GroupButtonFor("KLAM"));
  EXPECT_EQ(state.Tools.ActiveElementGroup, GroupDoorHandles);
  EXPECT_EQ(GroupButtonFor("MA")->ElementGroup, GroupButtonFor("MB")->ElementGroup);
  EXPECT_FALSE(GroupButtonFor("MZ")->NeedsDocument);
}
