// The tool palette: what each group button sets, and what each of the nine tool slots does
// in each group as the tool table describes it. The window's handlers look their
// behaviour up here.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "ToolMode.h"
#include "ToolTable.h"
#include "zmienne.h"

namespace tools {

struct SlotEntry {
  SlotAction Action = SlotAction::Hidden;
  model::ToolMode Mode = model::ToolMode::ModeNone;  // for ArmMode
};

enum class OutlineTargetChoice : uint8_t { Unchanged, Selection, PaintMask, Tint };
enum class ChooserColourChoice : uint8_t { Unchanged, Paint, Tint };

// One group button.
struct GroupButtonEntry {
  const char* Caption;  // the button's skin caption
  model::ToolGroup Group;
  int32_t ElementGroup;  // ActiveElementGroup, -1 none
  OutlineTargetChoice Target;
  bool AlphaOnly;  // OutlineAlphaOnly where Target is set
  ChooserColourChoice Chooser;
  bool NeedsDocument;
};

const std::array<GroupButtonEntry, 14>& GroupButtons();
const GroupButtonEntry* GroupButtonFor(const char* caption);

// slot is 1 .. SlotCount, by position in the column.
SlotEntry SlotFor(model::ToolGroup group, int32_t slot);

// The group button's settings on the state: outline target, chooser colour, ToolMode
// and the element group. CurrentGroup is LoadTools' business.
void ApplyGroupSettings(EditorState& state, const GroupButtonEntry& entry);

// Drops an open outline.
void AbandonOutline(EditorState& state);

}  // namespace tools
