// The tool table read as the program and its files read it: the column each group fills,
// the cursors of the modes, and the texts that name every tool in both language files
// and on the help page.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "IniFile.h"
#include "ToolTable.h"

using model::ToolGroup;
using model::ToolMode;
using tools::ToolRow;
using tools::ToolTable;

TEST(ToolTable, EveryGroupFillsItsColumnFromTheTopWithTheResourcesCount) {
  const std::map<ToolGroup, int> counts{
      {ToolGroup::Photo, 3},    {ToolGroup::Selection, 5}, {ToolGroup::Paint, 9},    {ToolGroup::Tint, 7},
      {ToolGroup::Rims, 8},     {ToolGroup::Stickers, 9},  {ToolGroup::Captions, 8}, {ToolGroup::Trims, 9},
      {ToolGroup::FogLamps, 9}, {ToolGroup::Final, 5},     {ToolGroup::Lowering, 4},
  };
  ASSERT_EQ(counts.size(), static_cast<size_t>(model::ToolGroupCount));
  std::set<std::pair<ToolGroup, int>> taken;
  for (const ToolRow& row : ToolTable) {
    if (row.Slot == 0) {
      EXPECT_STRNE(row.Button, "") << row.Name;
      continue;
    }
    EXPECT_TRUE(taken.insert({row.Group, row.Slot}).second) << row.Name << " shares its slot";
    EXPECT_LE(row.Slot, counts.at(row.Group)) << row.Name << " leaves a gap in its column";
  }
  for (const auto& [group, count] : counts) {
    EXPECT_EQ(tools::ToolCount(group), count) << model::ToolGroupName(group);
    EXPECT_EQ(tools::ToolAt(group, count + 1), nullptr);
  }
  EXPECT_EQ(tools::ToolAt(ToolGroup::Photo, 0), nullptr);
  EXPECT_EQ(tools::ToolCount(static_cast<ToolGroup>(200)), 0);
}

TEST(ToolTable, AModeShowsItsOwnCursorAndEveryRowThatArmsItAgrees) {
  // The mode's code is its cursor's number, except the outline's (adding and subtracting,
  // each straight or along the edges); a tool that arms no mode has no cursor and hears
  // nothing.
  std::map<ToolMode, const ToolRow*> first;
  for (const ToolRow& row : ToolTable) {
    SCOPED_TRACE(row.Name);
    const bool armsMode = row.Action == tools::SlotAction::ArmMode || row.Mode != ToolMode::ModeNone;
    if (!armsMode) {
      EXPECT_EQ(row.Mode, ToolMode::ModeNone);
      EXPECT_EQ(row.Cursor.Number, -1);
      EXPECT_EQ(row.Events, tools::NoEvents);
      continue;
    }
    ASSERT_NE(row.Mode, ToolMode::ModeNone);
    if (row.Mode == ToolMode::ModeOutline) {
      const bool subtracting = row.Action == tools::SlotAction::StartOutlineSubtracting ||
                               row.Action == tools::SlotAction::LowerMaskSubtracting;
      EXPECT_EQ(row.Cursor.Number, subtracting ? 14 : 13);
      // Following the photo's edges shows a cursor of its own, still telling adding from
      // subtracting, with the same hotspot.
      EXPECT_EQ(row.SecondCursor.Number, subtracting ? 41 : 40);
      EXPECT_EQ(row.SecondCursor.HotX, row.Cursor.HotX);
      EXPECT_EQ(row.SecondCursor.HotY, row.Cursor.HotY);
    } else {
      EXPECT_EQ(row.Cursor.Number, model::CodeOf(row.Mode));
      EXPECT_EQ(row.SecondCursor.Number, -1);
    }
    const auto [seen, inserted] = first.insert({row.Mode, &row});
    if (inserted) continue;
    const ToolRow& other = *seen->second;
    EXPECT_EQ(row.Events, other.Events) << "differs from " << other.Name;
    EXPECT_EQ(row.Cursor.HotX, other.Cursor.HotX) << "differs from " << other.Name;
    EXPECT_EQ(row.Cursor.HotY, other.Cursor.HotY) << "differs from " << other.Name;
  }
  // The cursor list holds each number once.
  std::set<int> numbers;
  for (const tools::ToolCursorEntry& entry : tools::ToolCursors)
    EXPECT_TRUE(numbers.insert(entry.Cursor.Number).second) << entry.Cursor.Number;
  EXPECT_EQ(numbers, (std::set<int>{1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 13, 14, 21, 22, 30, 31, 35, 36, 37, 40, 41}));
}

// Slot 2 of the rims yields the number 3 in both names, and only the tooltip key ends in _TOOLS.
// The zoom key has neither number nor suffix.
TEST(ToolTable, ButtonNamesFollowTheGroupAndTheSlot) {
  const tools::ToolRow* move = tools::ToolAt(ToolGroup::Rims, 2);
  ASSERT_NE(move, nullptr);
  EXPECT_EQ(tools::TooltipKey(*move), "EDITMAIN_FELGI3_TOOLS");
  EXPECT_EQ(tools::SkinName(*move), "EDITMAIN_FELGI3");
  const tools::ToolRow* zoom = tools::ToolArming(ToolMode::ModeZoom);
  ASSERT_NE(zoom, nullptr);
  EXPECT_EQ(tools::TooltipKey(*zoom), "EDITMAIN_ZOOM");
  // Several rows may have no mode, so asking for none must find nothing rather than the first of
  // them.
  EXPECT_EQ(tools::ToolArming(ToolMode::ModeNone), nullptr);
}

namespace {
// Binary mode keeps the bytes and line ends as stored. A file that cannot be opened gives an empty
// string, not an error.
std::string FileText(const std::string& relative) {
  std::ifstream file(std::string(RESTYLER_SOURCE_DIR) + "/" + relative, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}
}  // namespace

TEST(ToolTable, BothLanguagesAndTheHelpPageNameEveryTool) {
  const std::string help = FileText("help/index.htm");
  // A missing page stops the test here instead of failing once for every tool.
  ASSERT_FALSE(help.empty());
  for (const char* language : {"lang.ini", "lang.pl.ini"}) {
    const auto strings = IniFile::FromBytes(FileText(language));
    for (const ToolRow& row : ToolTable)
      EXPECT_NE(strings->ReadString("Strings", tools::TooltipKey(row)), "")
          << language << " has no tooltip for " << row.Name;
  }
  // The closing quote is part of the search, so a key that is only the beginning of a longer one
  // does not count as listed.
  for (const ToolRow& row : ToolTable)
    EXPECT_NE(help.find("data-key=\"" + tools::TooltipKey(row) + "\""), std::string::npos)
        << "the help page does not list " << row.Name;
}
