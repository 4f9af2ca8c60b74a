#include <gtest/gtest.h>

#include <string>

#include "ToolMode.h"

using model::ToolGroup;
using model::ToolMode;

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
  };
  for (const auto& c : cases) {
    EXPECT_EQ(model::CodeOf(c.Mode), c.Code);
    EXPECT_EQ(model::ToolModeFromCode(static_cast<uint8_t>(c.Code)), c.Mode) << c.Code;
  }
  // Every other code a byte can hold is no mode.
  for (int code = 0; code <= 255; ++code) {
    bool listed = false;
    for (const auto& c : cases) listed = listed || c.Code == code;
    if (!listed) {
      EXPECT_FALSE(model::ToolModeFromCode(static_cast<uint8_t>(code)).has_value()) << code;
    }
  }
}

TEST(ToolGroup, PolishNamesAndToolCountsOfTheResources) {
  const struct {
    ToolGroup Group;
    const char* Name;
    int Tools;
  } cases[] = {
      {ToolGroup::Photo, "ZDJECIE", 3},        {ToolGroup::Selection, "ZAZNACZANIE", 4},
      {ToolGroup::Paint, "LAKIEROWANIE", 8},   {ToolGroup::Tint, "PRZYCIEMNIANIE", 6},
      {ToolGroup::Rims, "FELGI", 7},           {ToolGroup::Stickers, "NAKLEJKI", 9},
      {ToolGroup::Captions, "NAPISY", 8},      {ToolGroup::Trims, "BREWKI", 9},
      {ToolGroup::FogLamps, "HALOGENY", 9},    {ToolGroup::Final, "KONIEC", 5},
      {ToolGroup::Lowering, "OBNI", 4},
  };
  ASSERT_EQ(std::size(cases), static_cast<size_t>(model::ToolGroupCount));
  for (const auto& c : cases) {
    EXPECT_EQ(model::ToolGroupName(c.Group), c.Name);
    EXPECT_EQ(model::ToolGroupFromName(c.Name), c.Group) << c.Name;
    EXPECT_EQ(model::ToolCount(c.Group), c.Tools) << c.Name;
  }
}

TEST(ToolGroup, NamesThatAreNotGroupsHaveNone) {
  // CurrentGroup is empty until the main window loads its first tools; button captions
  // and near misses are not group names either.
  for (const char* name : {"", "zdjecie", "ZDJECIE ", "HAL", "MZ", "WLEW", "EDITMAIN_ZDJECIE"})
    EXPECT_FALSE(model::ToolGroupFromName(name).has_value()) << '"' << name << '"';
  EXPECT_EQ(model::ToolGroupName(static_cast<ToolGroup>(200)), "");
  EXPECT_EQ(model::ToolCount(static_cast<ToolGroup>(200)), 0);
}
