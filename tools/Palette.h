// The tool palette: what each group button sets, and what each of the nine tool slots does
// in each group as the tool table describes it. The window's handlers hand their clicks
// here and carry out what comes back.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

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
// and the element group. CurrentGroup is EnterGroup's business.
void ApplyGroupSettings(EditorState& state, const GroupButtonEntry& entry);

// A click on the group button of `caption`: an open outline is dropped, and a group
// that needs a document waits for one. The entry to go on with, or null.
const GroupButtonEntry* ClickGroupButton(EditorState& state, const char* caption);

// The group's tools take the column: leaving the selection group is when a changed body
// outline reaches the photo's alpha. False when the group is current already.
bool EnterGroup(EditorState& state, const std::string& group);

// A click on slot 1 .. SlotCount of the current group: the mode is reset first, and
// armed again by a tool that arms one; from slot 5 on an open outline is dropped. What
// else the click does is the window's to carry out.
SlotAction ClickSlot(EditorState& state, int32_t slot);
// The first slot's button latches: clicked up again, it drops an open outline only.
void ReleaseFirstSlot(EditorState& state);
// "ZOOM" and "MOVE".
void ArmViewTool(EditorState& state, model::ToolMode mode);

// Drops an open outline.
void AbandonOutline(EditorState& state);

}  // namespace tools
