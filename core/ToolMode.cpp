#include "ToolMode.h"

namespace model {

namespace {

struct GroupEntry {
  std::string_view Name;
  int32_t Tools;
};
// Indexed by ToolGroup.
constexpr std::array<GroupEntry, ToolGroupCount> Groups{{
    {"ZDJECIE", 3},
    {"ZAZNACZANIE", 4},
    {"LAKIEROWANIE", 8},
    {"PRZYCIEMNIANIE", 6},
    {"FELGI", 7},
    {"NAKLEJKI", 9},
    {"NAPISY", 8},
    {"BREWKI", 9},
    {"HALOGENY", 9},
    {"KONIEC", 5},
    {"OBNI", 4},
}};

constexpr size_t IndexOf(ToolGroup group) { return static_cast<size_t>(group); }

}  // namespace

std::optional<ToolMode> ToolModeFromCode(uint8_t code) {
  for (ToolMode mode : AllToolModes)
    if (CodeOf(mode) == code) return mode;
  return std::nullopt;
}

std::string_view ToolGroupName(ToolGroup group) {
  return IndexOf(group) < Groups.size() ? Groups[IndexOf(group)].Name : std::string_view{};
}

std::optional<ToolGroup> ToolGroupFromName(std::string_view name) {
  for (size_t i = 0; i < Groups.size(); ++i)
    if (Groups[i].Name == name) return static_cast<ToolGroup>(i);
  return std::nullopt;
}

int32_t ToolCount(ToolGroup group) {
  return IndexOf(group) < Groups.size() ? Groups[IndexOf(group)].Tools : 0;
}

}  // namespace model
