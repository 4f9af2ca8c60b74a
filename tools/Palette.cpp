#include "Palette.h"

#include <cstring>

#include "LayerTiles.h"

namespace tools {

using model::ToolGroup;
using model::ToolMode;

namespace {

using T = OutlineTargetChoice;
using C = ChooserColourChoice;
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
  if (entry.Target != T::Unchanged) state.Tools.OutlineAlphaOnly = entry.AlphaOnly;
  switch (entry.Chooser) {
    case C::Paint: state.Tools.ChooserColour = &state.Doc.PaintColour; break;
    case C::Tint: state.Tools.ChooserColour = &state.Doc.TintColour; break;
    case C::Unchanged: break;
  }
  state.Tools.ToolMode = ToolMode::ModeNone;
  state.Tools.ActiveElementGroup = entry.ElementGroup;
}

const GroupButtonEntry* ClickGroupButton(EditorState& state, const char* caption) {
  const GroupButtonEntry* entry = GroupButtonFor(caption);
  if (!entry) return nullptr;
  if (!state.Tools.OutlineClosed) AbandonOutline(state);
  if (entry->NeedsDocument && (state.Doc.DocWidth <= 0 || state.Doc.DocHeight <= 0)) return nullptr;
  return entry;
}

bool EnterGroup(EditorState& state, const std::string& group) {
  if (group == state.Tools.CurrentGroup) return false;
  const std::optional<ToolGroup> entering = model::ToolGroupFromName(group);
  const std::optional<ToolGroup> leaving = model::ToolGroupFromName(state.Tools.CurrentGroup);
  if (leaving == ToolGroup::Selection && !state.Doc.PhotoLayer.IsEmpty()) {
    state.Doc.PhotoLayer.CopyInverseAlpha(state.Doc.SelectionMask);
    model::MarkAllTilesDirty(state.Doc.PhotoLayer);
  }
  state.Tools.ChooserFrameStyle = entering == ToolGroup::Rims ? 1 : 2;
  state.Tools.CurrentGroup = group;
  return true;
}

SlotAction ClickSlot(EditorState& state, int32_t slot) {
  state.Tools.ToolMode = ToolMode::ModeNone;
  if (slot >= 5) AbandonOutline(state);
  const std::optional<ToolGroup> group = model::ToolGroupFromName(state.Tools.CurrentGroup);
  if (!group) return SlotAction::Hidden;
  const SlotEntry entry = SlotFor(*group, slot);
  if (entry.Action == SlotAction::ArmMode) state.Tools.ToolMode = entry.Mode;
  return entry.Action;
}

void ReleaseFirstSlot(EditorState& state) {
  state.Tools.ToolMode = ToolMode::ModeNone;
  AbandonOutline(state);
}

void ArmViewTool(EditorState& state, ToolMode mode) {
  AbandonOutline(state);
  state.Tools.ToolMode = mode;
}

void AbandonOutline(EditorState& state) {
  state.Tools.OutlineClosed = true;
  state.Tools.OutlineCount = 0;
}

}  // namespace tools
