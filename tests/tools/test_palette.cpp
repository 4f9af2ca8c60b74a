// The group buttons' settings on the state.
#include <gtest/gtest.h>

#include "Palette.h"

using tools::ApplyGroupSettings;
using tools::GroupButtonFor;

// Looks group buttons up by caption, applies their settings to an EditorState and checks which
// layer, colour choice and element group the tools are left pointing at. The cases here share one
// state and run in order, so MF is expected to show what MP set just before it.
TEST(Palette, GroupButtonsPointTheOutlineAndColourMachineryAtTheirLayers) {
  EditorState state;
  struct Case {
    const char* caption;
    TBuffor_Rysowania* target;
    bool alphaOnly;
    ColourChoice* chooser;
  };
  const Case cases[] = {{"ZL", &state.SelectionMask, false, nullptr},
                        {"ML", &state.PaintMask, false, &state.PaintColour},
                        {"MP", &state.TintLayer, true, &state.TintColour},
                        // Element groups leave the outline and colour where they were.
                        {"MF", &state.TintLayer, true, &state.TintColour}};
  for (const Case& c : cases) {
    // Armed before each button, so the ModeNone expected below can only come from
    // ApplyGroupSettings.
    state.ToolMode = model::ToolMode::ModeZoom;
    ApplyGroupSettings(state, *GroupButtonFor(c.caption));
    EXPECT_EQ(state.OutlineTarget, c.target) << c.caption;
    EXPECT_EQ(state.OutlineAlphaOnly, c.alphaOnly) << c.caption;
    EXPECT_EQ(state.ChooserColour, c.chooser) << c.caption;
    EXPECT_EQ(state.ToolMode, model::ToolMode::ModeNone) << c.caption;
  }
}

TEST(Palette, EveryGroupButtonEditsAnElementGroupThatExistsOrNone) {
  for (const tools::GroupButtonEntry& entry : tools::GroupButtons()) {
    // A button without an element group carries this sentinel and is exempt from the range 0 to
    // ElementGroupCount - 1.
    if (entry.ElementGroup == NoElementGroup) continue;
    EXPECT_GE(entry.ElementGroup, 0) << entry.Caption;
    EXPECT_LT(entry.ElementGroup, ElementGroupCount) << entry.Caption;
  }
}

TEST(Palette, FogLampButtonsShareToolsButEditTheirOwnElements) {
  EditorState state;
  for (const char* caption : {"HAL", "WLEW", "KLAM", "NADK"})
    EXPECT_EQ(GroupButtonFor(caption)->Group, model::ToolGroup::FogLamps) << caption;
  ApplyGroupSettings(state, *GroupButtonFor("HAL"));
  EXPECT_EQ(state.ActiveElementGroup, GroupFogLamps);
  // Applied on top of HAL's settings, so the active element group has to be replaced although both
  // buttons share one tool group.
  ApplyGroupSettings(state, *GroupButtonFor("KLAM"));
  EXPECT_EQ(state.ActiveElementGroup, GroupDoorHandles);
  EXPECT_EQ(GroupButtonFor("MA")->ElementGroup, GroupButtonFor("MB")->ElementGroup);
  EXPECT_FALSE(GroupButtonFor("MZ")->NeedsDocument);
}
