#include "Palette.h"

#include <cstring>

namespace tools {

using model::ToolGroup;
using model::ToolMode;

namespace {

constexpr SlotEntry Arm(ToolMode mode) { return {SlotAction::ArmMode, mode}; }
constexpr SlotEntry Do(SlotAction action) { return {action, ToolMode::ModeNone}; }
constexpr SlotEntry None{};

using Column = std::array<SlotEntry, SlotCount>;

constexpr Column OutlineColumn(SlotEntry s4, SlotEntry s5, SlotEntry s6, SlotEntry s7, SlotEntry s8) {
  return {Do(SlotAction::StartOutlineClearing), Do(SlotAction::StartOutlineAdding),
          Do(SlotAction::StartOutlineSubtracting), s4, s5, s6, s7, s8, None};
}
constexpr Column ElementColumn(SlotEntry first, SlotEntry s6, SlotEntry s7, SlotEntry s8, SlotEntry s9) {
  return {first, Arm(ToolMode::ModeElementMove), Arm(ToolMode::ModeElementScale),
          Arm(ToolMode::ModeElementRotate), Arm(ToolMode::ModeElementCorner), s6, s7, s8, s9};
}

// Indexed by ToolGroup.
const std::array<Column, model::ToolGroupCount> Columns{{
    // ZDJECIE
    {Do(SlotAction::OpenPhoto), Do(SlotAction::ClosePicture), Do(SlotAction::MirrorDocument)},
    // ZAZNACZANIE
    OutlineColumn(Do(SlotAction::ClearOutlineTarget), None, None, None, None),
    // LAKIEROWANIE
    OutlineColumn(Arm(ToolMode::ModePaint), Do(SlotAction::ColourChooser), Arm(ToolMode::ModePaintOpacity),
                  Arm(ToolMode::ModeErase), Do(SlotAction::ClearPaint)),
    // PRZYCIEMNIANIE
    OutlineColumn(Do(SlotAction::ColourChooser), Arm(ToolMode::ModeTintOpacity), Do(SlotAction::ClearTint),
                  None, None),
    // FELGI
    ElementColumn(Do(SlotAction::ElementChooser), Arm(ToolMode::ModeElementOpacity),
                  Arm(ToolMode::ModeElementDelete), None, None),
    // NAKLEJKI
    ElementColumn(Do(SlotAction::ElementChooser), Arm(ToolMode::ModeElementMirror),
                  Arm(ToolMode::ModeElementColour), Arm(ToolMode::ModeElementOpacity),
                  Arm(ToolMode::ModeElementDelete)),
    // NAPISY
    ElementColumn(Do(SlotAction::CaptionEditor), Arm(ToolMode::ModeElementColour),
                  Arm(ToolMode::ModeElementOpacity), Arm(ToolMode::ModeElementDelete), None),
    // BREWKI
    ElementColumn(Do(SlotAction::ElementChooser), Arm(ToolMode::ModeElementMirror),
                  Arm(ToolMode::ModeElementColour), Arm(ToolMode::ModeElementOpacity),
                  Arm(ToolMode::ModeElementDelete)),
    // HALOGENY
    ElementColumn(Do(SlotAction::ElementChooser), Arm(ToolMode::ModeElementMirror),
                  Arm(ToolMode::ModeElementColour), Arm(ToolMode::ModeElementOpacity),
                  Arm(ToolMode::ModeElementDelete)),
    // KONIEC
    {Do(SlotAction::SavePicture), Do(SlotAction::PrintPicture), Do(SlotAction::ClosePicture),
     Do(SlotAction::SaveProject), Do(SlotAction::SaveBeforeAfter)},
    // OBNI
    {Do(SlotAction::LowerWithMaskRebuild), Do(SlotAction::LowerMaskAdding),
     Do(SlotAction::LowerMaskSubtracting), Do(SlotAction::LowerMaskReset)},
}};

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
  const auto g = static_cast<size_t>(group);
  if (g >= Columns.size() || slot < 1 || slot > SlotCount) return {};
  return Columns[g][static_cast<size_t>(slot - 1)];
}

void ApplyGroupSettings(EditorState& state, const GroupButtonEntry& entry) {
  switch (entry.Target) {
    case T::Selection: state.OutlineTarget = &state.SelectionMask; break;
    case T::PaintMask: state.OutlineTarget = &state.PaintMask; break;
    case T::Tint: state.OutlineTarget = &state.TintLayer; break;
    case T::Unchanged: break;
  }
  if (entry.Target != T::Unchanged) state.OutlineAlphaOnly = entry.AlphaOnly;
  switch (entry.Chooser) {
    case C::Paint: state.ChooserColour = &state.PaintColour; break;
    case C::Tint: state.ChooserColour = &state.TintColour; break;
    case C::Unchanged: break;
  }
  state.ToolMode = ToolMode::ModeNone;
  state.ActiveElementGroup = entry.ElementGroup;
}

void AbandonOutline(EditorState& state) {
  state.OutlineClosed = true;
  state.OutlineCount = 0;
}

}  // namespace tools
