/*
 * Pins the numeric codes of the tool modes and the text names of the tool groups, which are looked
 * up in both directions. The tables spell out literal values, so renumbering a mode or renaming a
 * group fails here.
 */
#include <gtest/gtest.h>

#include <string>

#include "ToolMode.h"

using model::ToolGroup;
using model::ToolMode;

// The codes have gaps, such as 5 to 7 and 12 to 21, so a mode's position in a list does not give
// its code.
TEST(ToolMode, CodesAreTheCursorNumbersTheButtonsSet) {
  const struct {
    ToolMode Mode;
    int Code;
  } cases[] = {
      {ToolMode::ModeNone, 0},          {ToolMode::ModeElementRotate, 1}, {ToolMode::ModeElementScale, 2},
      {ToolMode::ModeElementCorner, 3}, {ToolMode::ModeElementDelete, 4}, {ToolMode::ModeElementMirror, 5},
      {ToolMode::ModeElementOpacity, 7}, {ToolMode::ModePan, 8},          {ToolMode::ModeZoom, 9},
      {ToolMode::ModePaint, 10},        {ToolMode::ModeErase, 11},        {ToolMode::ModeOutline, 12},
      {ToolMode::ModeTintOpacity, 21},  {ToolMode::ModePaintOpacity, 22}, {ToolMode::ModeElementMove, 30},
      {ToolMode::ModeElementColour, 31}, {ToolMode::ModeLower, 35},
      {ToolMode::ModeFindBox, 36},      {ToolMode::ModeWheelFit, 37},
  };
  for (const auto& c : cases) EXPECT_EQ(model::CodeOf(c.Mode), c.Code);
}

TEST(ToolGroup, PolishNamesOfTheResources) {
  const struct {
    ToolGroup Group;
    const char* Name;
  } cases[] = {
      {ToolGroup::Photo, "ZDJECIE"},       {ToolGroup::Selection, "ZAZNACZANIE"},
      {ToolGroup::Paint, "LAKIEROWANIE"},  {ToolGroup::Tint, "PRZYCIEMNIANIE"},
      {ToolGroup::Rims, "FELGI"},          {ToolGroup::Stickers, "NAKLEJKI"},
      {ToolGroup::Captions, "NAPISY"},     {ToolGroup::Trims, "BREWKI"},
      {ToolGroup::FogLamps, "HALOGENY"},   {ToolGroup::Final, "KONIEC"},
      {ToolGroup::Lowering, "OBNI"},
  };
  // Ties the table to the group count, so a group added to the count without a row here stops the
  // test.
  ASSERT_EQ(std::size(cases), static_cast<size_t>(model::ToolGroupCount));
  for (const auto& c : cases) {
    EXPECT_EQ(model::ToolGroupName(c.Group), c.Name);
    EXPECT_EQ(model::ToolGroupFromName(c.Name), c.Group) << c.Name;
  }
}

// Matching is exact: lower case, a trailing space or a prefix gives no group.
TEST(ToolGroup, NamesThatAreNotGroupsHaveNone) {
  // CurrentGroup is empty until the main window loads its first tools; button captions
  // and near misses are not group names either.
  for (const char* name : {"", "zdjecie", "ZDJECIE ", "HAL", "MZ", "WLEW", "EDITMAIN_ZDJECIE"})
    EXPECT_FALSE(model::ToolGroupFromName(name).has_value()) << '"' << name << '"';
  // A value outside the enumeration yields an empty name.
  EXPECT_EQ(model::ToolGroupName(static_cast<ToolGroup>(200)), "");
}
