/*
 * Turns the captions and slot numbers of the tool palette into table entries, and writes a group's
 * settings into the editor state. A caption is matched against one constant table, and the row
 * found is what ApplyGroupSettings takes to point the outline target and chooser colour into that
 * same state's document. Slots are looked up in the tool table instead, which changes no state.
 */
#include "Palette.h"

#include <cstring>

namespace tools {

using model::ToolGroup;
using model::ToolMode;

namespace {

using T = OutlineTargetChoice;
using C = ChooserColourChoice;
// HAL, WLEW, KLAM and NADK share the FogLamps tool group and differ only in ElementGroup, while MB
// and MA share an element group but not a tool group.
const std::array<GroupButtonEntry, 14> Buttons{{
    {"MZ", ToolGroup::Photo, NoElementGroup, T::Unchanged, false, C::Unchanged, false},
    {"ZL", ToolGroup::Selection, NoElementGroup, T::Selection, false, C::Unchanged, true},
    {"ML", ToolGroup::Paint, NoElementGroup, T::PaintMask, false, C::Paint, true},
    {"MP", ToolGroup::Tint, NoElementGroup, T::Tint, true, C::Tint, true},
    {"MF", ToolGroup::Rims, GroupRims, T::Unchanged, false, C::Unchanged, true},
    {"MN", ToolGroup::Stickers, GroupStickers, T::Unchanged, false, C::Unchanged, true},
    {"HAL", ToolGroup::FogLamps, GroupFogLamps, T::Unchanged, false, C::Unchanged, true},
    {"MB", ToolGroup::Trims, GroupTrimsAndCaptions, T::Unchanged, false, C::Unchanged, true},
    {"MA", ToolGroup::Captions, GroupTrimsAndCaptions, T::Unchanged, false, C::Unchanged, true},
    {"WLEW", ToolGroup::FogLamps, GroupFuelCaps, T::Unchanged, false, C::Unchanged, true},
    {"KLAM", ToolGroup::FogLamps, GroupDoorHandles, T::Unchanged, false, C::Unchanged, true},
    {"NADK", ToolGroup::FogLamps, GroupArchTrims, T::Unchanged, false, C::Unchanged, true},
    {"KN", ToolGroup::Final, NoElementGroup, T::Unchanged, false, C::Unchanged, true},
    {"OBNI", ToolGroup::Lowering, NoElementGroup, T::Unchanged, false, C::Unchanged, true},
}};

}  // namespace

const std::array<GroupButtonEntry, 14>& GroupButtons() { return Buttons; }

const GroupButtonEntry* GroupButtonFor(const char* caption) {
  for (const GroupButtonEntry& entry : Buttons)
    if (std::strcmp(entry.Caption, caption) == 0) return &entry;
  return nullptr;
}

// A slot without a row comes back as Hidden with ModeNone, the defaults of SlotEntry.
SlotEntry SlotFor(ToolGroup group, int32_t slot) {
  const ToolRow* row = ToolAt(group, slot);
  if (row == nullptr) return {};
  return {row->Action, row->Action == SlotAction::ArmMode ? row->Mode : ToolMode::ModeNone};
}

void ApplyGroupSettings(EditorState& state, const GroupButtonEntry& entry) {
  switch (entry.Target) {
    case T::Selection: state.Tools.OutlineTarget = &state.Doc.SelectionMask; break;
    case T::PaintMask: state.Tools.OutlineTarget = &state.Doc.PaintMask; break;
    case T::Tint: state.Tools.OutlineTarget = &state.Doc.TintLayer; break;
    case T::Unchanged: break;
  }
  // The flag changes only together with the target: ZL clears it, MP sets it, and MF leaves both
  // as the previous group had them.
  if (entry.Target != T::Unchanged) state.Tools.OutlineAlphaOnly = entry.AlphaOnly;
  switch (entry.Chooser) {
    case C::Paint: state.Tools.ChooserColour = &state.Doc.PaintColour; break;
    case C::Tint: state.Tools.ChooserColour = &state.Doc.TintColour; break;
    case C::Unchanged: break;
  }
  state.Tools.ToolMode = ToolMode::ModeNone;
  state.Tools.ActiveElementGroup = entry.ElementGroup;
}

// Both fields matter: DescribeScene's body mask view tests only the count before it draws the
// outline.
void AbandonOutline(EditorState& state) {
  state.Tools.OutlineClosed = true;
  state.Tools.OutlineCount = 0;
}

}  // namespace tools
