// The interaction modes and the tool groups of the main editor as typed values. The mode's
// code is also the panel cursor's number, so the values are fixed; the group names stay
// Polish only where resources are looked up by them. Which tools exist, and which mode
// each one arms, is the tool table's business (tools/ToolTable.h).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace model {

// A tool of its own may arm a code not named here: the underlying byte is the code.
enum class ToolMode : uint8_t {
  ModeNone = 0,
  ModeElementRotate = 1,
  ModeElementScale = 2,
  ModeElementCorner = 3,
  ModeElementDelete = 4,
  ModeElementMirror = 5,
  ModeElementOpacity = 7,
  ModePan = 8,
  ModeZoom = 9,
  ModePaint = 10,
  ModeErase = 11,
  ModeOutline = 12,
  ModeTintOpacity = 21,
  ModePaintOpacity = 22,
  ModeElementMove = 30,
  ModeElementColour = 31,
  ModeLower = 35,
  ModeFindBox = 36,
  ModeWheelFit = 37,
};

constexpr uint8_t CodeOf(ToolMode mode) { return static_cast<uint8_t>(mode); }

// The tool groups in the order their names are listed for CurrentGroup. The four element
// buttons for fog lamps, fuel caps, door handles and arch trims share FogLamps.
enum class ToolGroup : uint8_t {
  Photo = 0,      // "ZDJECIE"
  Selection = 1,  // "ZAZNACZANIE"
  Paint = 2,      // "LAKIEROWANIE"
  Tint = 3,       // "PRZYCIEMNIANIE"
  Rims = 4,       // "FELGI"
  Stickers = 5,   // "NAKLEJKI"
  Captions = 6,   // "NAPISY"
  Trims = 7,      // "BREWKI"
  FogLamps = 8,   // "HALOGENY"
  Final = 9,      // "KONIEC"
  Lowering = 10,  // "OBNI"
};
inline constexpr int32_t ToolGroupCount = 11;

// Indexed by ToolGroup.
inline constexpr std::array<std::string_view, ToolGroupCount> ToolGroupNames{
    "ZDJECIE", "ZAZNACZANIE", "LAKIEROWANIE", "PRZYCIEMNIANIE", "FELGI", "NAKLEJKI",
    "NAPISY",  "BREWKI",      "HALOGENY",     "KONIEC",         "OBNI"};

// The name CurrentGroup holds and tool resources are found by ("EDITMAIN_" + name + n).
constexpr std::string_view ToolGroupName(ToolGroup group) {
  const auto index = static_cast<size_t>(group);
  return index < ToolGroupNames.size() ? ToolGroupNames[index] : std::string_view{};
}
// Exact, case-sensitive: the names come from the program itself, never from the user.
std::optional<ToolGroup> ToolGroupFromName(std::string_view name);

}  // namespace model
