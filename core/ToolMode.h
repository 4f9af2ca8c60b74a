// The interaction modes and the tool groups of the main editor as typed values. The mode's
// code is also the panel cursor's number, so the values are fixed; the group names stay
// Polish only where resources are looked up by them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace model {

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
};

inline constexpr std::array<ToolMode, 17> AllToolModes{
    ToolMode::ModeNone,         ToolMode::ModeElementRotate, ToolMode::ModeElementScale,
    ToolMode::ModeElementCorner, ToolMode::ModeElementDelete, ToolMode::ModeElementMirror,
    ToolMode::ModeElementOpacity, ToolMode::ModePan,          ToolMode::ModeZoom,
    ToolMode::ModePaint,        ToolMode::ModeErase,         ToolMode::ModeOutline,
    ToolMode::ModeTintOpacity,  ToolMode::ModePaintOpacity,  ToolMode::ModeElementMove,
    ToolMode::ModeElementColour, ToolMode::ModeLower};

constexpr uint8_t CodeOf(ToolMode mode) { return static_cast<uint8_t>(mode); }
// Codes that no button ever sets (6, 13..20, ...) have no mode.
std::optional<ToolMode> ToolModeFromCode(uint8_t code);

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

// The name CurrentGroup holds and tool resources are found by ("EDITMAIN_" + name + n).
std::string_view ToolGroupName(ToolGroup group);
// Exact, case-sensitive: the names come from the program itself, never from the user.
std::optional<ToolGroup> ToolGroupFromName(std::string_view name);
// How many slots of the tool column the group shows.
int32_t ToolCount(ToolGroup group);

}  // namespace model
