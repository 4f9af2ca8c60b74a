// The main editor's tools, each described once: where its button sits, what a click on it
// does, the mode it arms, the picture on its button, its cursor, the keys it answers to,
// the pointer events it uses and the factory that makes it. The palette, the panel's
// dispatch, the cursor loader, the artwork generator and the help page's check all read
// this table. A second, short table lists the tools a whole group hears on keys of their
// own, with no button.
//
// Plain constexpr data with no Qt and no state, so the build-time artwork generator can
// include it as it stands. The generator links no tool: built with
// RESTYLER_TOOL_ROWS_ONLY, every row's factory is null.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "ToolMode.h"

namespace tools {

class Tool;
struct ToolContext;
struct ToolRow;

// Makes the tool a row arms; the dispatch calls it once for each mode, with the first
// row that arms the mode. A factory may serve a family, telling its tools apart by the
// row's mode.
using ToolFactory = std::unique_ptr<Tool> (*)(const ToolRow& row, const ToolContext& context);

// The factories, each defined beside its tools.
std::unique_ptr<Tool> MakeViewTool(const ToolRow& row, const ToolContext& context);
std::unique_ptr<Tool> MakeOutlineTool(const ToolRow& row, const ToolContext& context);
std::unique_ptr<Tool> MakeFindBoxTool(const ToolRow& row, const ToolContext& context);
std::unique_ptr<Tool> MakeBrushStrokeTool(const ToolRow& row, const ToolContext& context);
std::unique_ptr<Tool> MakeOpacityDragTool(const ToolRow& row, const ToolContext& context);
std::unique_ptr<Tool> MakeElementDragTool(const ToolRow& row, const ToolContext& context);
std::unique_ptr<Tool> MakeElementClickTool(const ToolRow& row, const ToolContext& context);
std::unique_ptr<Tool> MakeLowerTool(const ToolRow& row, const ToolContext& context);
std::unique_ptr<Tool> MakeWheelFitTool(const ToolRow& row, const ToolContext& context);
std::unique_ptr<Tool> MakePaintFinishKeys(const ToolContext& context);
std::unique_ptr<Tool> MakeFilmGradeKeys(const ToolContext& context);

#ifdef RESTYLER_TOOL_ROWS_ONLY
#define RESTYLER_TOOL_FACTORY(make) nullptr
#else
#define RESTYLER_TOOL_FACTORY(make) &make
#endif

inline constexpr int32_t SlotCount = 9;

// What a click on a tool's button does, besides arming a mode.
enum class SlotAction : uint8_t {
  Hidden,
  ArmMode,  // only sets ToolMode
  OpenPhoto,
  ClosePicture,
  MirrorDocument,
  SavePicture,
  PrintPicture,
  SaveProject,
  SaveBeforeAfter,
  StartOutlineClearing,  // outline on the group's target, clearing it first, adding
  StartOutlineAdding,
  StartOutlineSubtracting,
  ClearOutlineTarget,
  ColourChooser,
  ClearTint,
  ClearPaint,
  ElementChooser,
  CaptionEditor,
  LowerWithMaskRebuild,
  LowerMaskAdding,
  LowerMaskSubtracting,
  LowerMaskReset,
};

// The pointer events a tool uses. The dispatch hands the armed tool every event and the
// tool ignores the others; the set says which ones change something.
enum PointerEvent : uint8_t {
  NoEvents = 0,
  Press = 1,
  Hover = 2,    // a move, button held or not
  Drag = 4,     // a move with the button held
  Release = 8,
  DoubleClick = 16,
};

// A cursor file data/cursors/<Number>.ico and its hotspot in the 32 x 32 picture. A
// number without a file shows the platform's cursor of that role.
struct ToolCursor {
  int8_t Number = -1;  // -1: the tool has no cursor of its own
  int8_t HotX = 16, HotY = 16;
  bool HasFile = true;
};

// What the tool shows over the picture while it is armed, besides an open outline.
enum class ToolOverlay : uint8_t {
  HoverFrame,      // the white frame of the element under the pointer
  ElementHandles,  // every element of the group framed, with a handle on each corner
};

struct ToolRow {
  const char* Name;  // what the tool is, in a few words
  model::ToolGroup Group;
  // 1 .. SlotCount down the group's column; 0 for a tool on a button of its own, whose
  // caption is Button.
  int8_t Slot;
  SlotAction Action;
  model::ToolMode Mode;  // the mode the click arms (ArmMode), or the action arms
  const char* Picture;   // the artwork's picture for the button
  ToolCursor Cursor;
  const char* Keys;  // a shortcut in QKeySequence's portable text, "" for none
  uint8_t Events;
  const char* Button = "";  // caption of a tool's own button (Slot 0)
  ToolOverlay Overlay = ToolOverlay::HoverFrame;
  ToolFactory Make = nullptr;  // none for a button that only acts
  // The cursor while the tool's second way of working is on (the outline that follows
  // the photo's edges); Number -1 for a tool that has one way only.
  ToolCursor SecondCursor{};
};

// The outline's cursor: a cross with a plus or a minus, and with a magnet beside them
// while the band follows the photo's edges. Those two take numbers past every mode's
// code, since a mode's code is its own cursor's number.
constexpr int8_t OutlineCursorNumber(bool subtracting, bool followingEdges) {
  return static_cast<int8_t>((followingEdges ? 40 : 13) + (subtracting ? 1 : 0));
}

namespace table {

using model::ToolGroup;
using model::ToolMode;
using A = SlotAction;

constexpr uint8_t PressDragRelease = Press | Drag | Release;
constexpr uint8_t DragRelease = Drag | Release;

// A tool armed by its button, made by `make`.
constexpr ToolRow Arm(const char* name, ToolGroup group, int8_t slot, ToolMode mode, const char* picture,
                      ToolCursor cursor, uint8_t events, ToolFactory make, const char* button = "") {
  return {name, group, slot, A::ArmMode, mode, picture, cursor, "", events, button, ToolOverlay::HoverFrame, make};
}

constexpr ToolRow Act(const char* name, ToolGroup group, int8_t slot, SlotAction action, const char* picture,
                      const char* keys = "") {
  return {name, group, slot, action, ToolMode::ModeNone, picture, {}, keys, NoEvents};
}

// The outline tool, started by a button of the group's column: it follows the pointer,
// commits a point on release and finishes on a double click.
constexpr uint8_t OutlineEvents = Hover | Release | DoubleClick;
constexpr ToolRow Outline(const char* name, ToolGroup group, int8_t slot, SlotAction action, const char* picture,
                          bool subtracting) {
  return {name,
          group,
          slot,
          action,
          ToolMode::ModeOutline,
          picture,
          {OutlineCursorNumber(subtracting, false), 15, 15},
          "",
          OutlineEvents,
          "",
          ToolOverlay::HoverFrame,
          RESTYLER_TOOL_FACTORY(MakeOutlineTool),
          {OutlineCursorNumber(subtracting, true), 15, 15}};
}

// The element gestures every element group shares, at the slots they share.
constexpr ToolFactory ElementDrag = RESTYLER_TOOL_FACTORY(MakeElementDragTool);
constexpr ToolFactory ElementClick = RESTYLER_TOOL_FACTORY(MakeElementClickTool);
constexpr ToolRow ElementMove(ToolGroup group) {
  return Arm("element move", group, 2, ToolMode::ModeElementMove, "MOVE", {30}, PressDragRelease, ElementDrag);
}
constexpr ToolRow ElementScale(ToolGroup group) {
  return Arm("element scale", group, 3, ToolMode::ModeElementScale, "SCALE", {2}, PressDragRelease, ElementDrag);
}
constexpr ToolRow ElementRotate(ToolGroup group) {
  return Arm("element rotate", group, 4, ToolMode::ModeElementRotate, "ROTATE", {1}, PressDragRelease, ElementDrag);
}
// The box that finds the car, or the glass, in the outline groups: a drag, then the
// search. Ctrl at the release subtracts what is found.
constexpr ToolRow FindBox(const char* name, ToolGroup group, int8_t slot, const char* picture) {
  return Arm(name, group, slot, ToolMode::ModeFindBox, picture, {36, 15, 15}, PressDragRelease,
             RESTYLER_TOOL_FACTORY(MakeFindBoxTool));
}

constexpr ToolRow ElementCorner(ToolGroup group) {
  ToolRow row = Arm("element corner", group, 5, ToolMode::ModeElementCorner, "CORNERS", {3}, PressDragRelease,
                    ElementDrag);
  row.Overlay = ToolOverlay::ElementHandles;
  return row;
}
constexpr ToolRow ElementMirror(ToolGroup group, int8_t slot) {
  return Arm("element mirror", group, slot, ToolMode::ModeElementMirror, "MIRROR", {5}, Press, ElementClick);
}
constexpr ToolRow ElementColour(ToolGroup group, int8_t slot) {
  return Arm("element colour", group, slot, ToolMode::ModeElementColour, "COLOUR", {31, 4, 27}, Press, ElementClick);
}
constexpr ToolRow ElementFade(ToolGroup group, int8_t slot) {
  return Arm("element fade", group, slot, ToolMode::ModeElementOpacity, "OPACITY", {7}, PressDragRelease, ElementDrag);
}
constexpr ToolRow ElementDelete(ToolGroup group, int8_t slot) {
  return Arm("element delete", group, slot, ToolMode::ModeElementDelete, "DELETE", {4}, Press, ElementClick);
}

}  // namespace table

inline constexpr auto ToolTable = [] {
  using namespace table;
  using G = ToolGroup;
  return std::array{
      // The view tools, on buttons of their own below the column.
      Arm("zoom", G::Photo, 0, ToolMode::ModeZoom, "ZOOM", {9, 13, 13}, Drag, RESTYLER_TOOL_FACTORY(MakeViewTool), "ZOOM"),
      Arm("pan", G::Photo, 0, ToolMode::ModePan, "PAN", {8}, Drag, RESTYLER_TOOL_FACTORY(MakeViewTool), "MOVE"),

      Act("open photo", G::Photo, 1, A::OpenPhoto, "OPEN PHOTO", "Ctrl+O"),
      Act("close picture", G::Photo, 2, A::ClosePicture, "CLOSE"),
      Act("mirror picture", G::Photo, 3, A::MirrorDocument, "MIRROR"),

      Outline("new body outline", G::Selection, 1, A::StartOutlineClearing, "NEW BODY", false),
      Outline("add to body", G::Selection, 2, A::StartOutlineAdding, "ADD", false),
      Outline("remove from body", G::Selection, 3, A::StartOutlineSubtracting, "SUBTRACT", true),
      Act("clear selection", G::Selection, 4, A::ClearOutlineTarget, "CLEAR"),
      FindBox("find car", G::Selection, 5, "FIND CAR"),

      Outline("new paint area", G::Paint, 1, A::StartOutlineClearing, "NEW AREA", false),
      Outline("add to paint area", G::Paint, 2, A::StartOutlineAdding, "ADD", false),
      Outline("remove from paint area", G::Paint, 3, A::StartOutlineSubtracting, "SUBTRACT", true),
      Arm("paint brush", G::Paint, 4, ToolMode::ModePaint, "BRUSH", {10, 3, 28}, PressDragRelease,
          RESTYLER_TOOL_FACTORY(MakeBrushStrokeTool)),
      Act("paint colour", G::Paint, 5, A::ColourChooser, "COLOUR"),
      Arm("paint opacity", G::Paint, 6, ToolMode::ModePaintOpacity, "OPACITY", {22}, DragRelease,
          RESTYLER_TOOL_FACTORY(MakeOpacityDragTool)),
      Arm("eraser", G::Paint, 7, ToolMode::ModeErase, "ERASER", {11, 6, 26}, PressDragRelease,
          RESTYLER_TOOL_FACTORY(MakeBrushStrokeTool)),
      Act("clear paint", G::Paint, 8, A::ClearPaint, "CLEAR PAINT"),
      FindBox("find car to paint", G::Paint, 9, "FIND CAR"),

      Outline("new tint area", G::Tint, 1, A::StartOutlineClearing, "NEW AREA", false),
      Outline("add to tint", G::Tint, 2, A::StartOutlineAdding, "ADD", false),
      Outline("remove from tint", G::Tint, 3, A::StartOutlineSubtracting, "SUBTRACT", true),
      Act("tint colour", G::Tint, 4, A::ColourChooser, "TINT COLOUR"),
      Arm("tint opacity", G::Tint, 5, ToolMode::ModeTintOpacity, "OPACITY", {21}, DragRelease,
          RESTYLER_TOOL_FACTORY(MakeOpacityDragTool)),
      Act("clear tint", G::Tint, 6, A::ClearTint, "CLEAR TINT"),
      FindBox("find glass", G::Tint, 7, "FIND GLASS"),

      Act("add rim", G::Rims, 1, A::ElementChooser, "PLACE RIM"),
      ElementMove(G::Rims), ElementScale(G::Rims), ElementRotate(G::Rims), ElementCorner(G::Rims),
      ElementFade(G::Rims, 6), ElementDelete(G::Rims, 7),
      // A click inside a wheel of the photo fits the rim under the pointer, or a new one,
      // to the wheel's own rim.
      Arm("fit rim to wheel", G::Rims, 8, ToolMode::ModeWheelFit, "FIT TO WHEEL", {37}, Press,
          RESTYLER_TOOL_FACTORY(MakeWheelFitTool)),

      Act("add sticker", G::Stickers, 1, A::ElementChooser, "PLACE STICKER"),
      ElementMove(G::Stickers), ElementScale(G::Stickers), ElementRotate(G::Stickers),
      ElementCorner(G::Stickers), ElementMirror(G::Stickers, 6), ElementColour(G::Stickers, 7),
      ElementFade(G::Stickers, 8), ElementDelete(G::Stickers, 9),

      Act("new caption", G::Captions, 1, A::CaptionEditor, "NEW TEXT"),
      ElementMove(G::Captions), ElementScale(G::Captions), ElementRotate(G::Captions),
      ElementCorner(G::Captions), ElementColour(G::Captions, 6), ElementFade(G::Captions, 7),
      ElementDelete(G::Captions, 8),

      Act("add lamp trim", G::Trims, 1, A::ElementChooser, "PLACE TRIM"),
      ElementMove(G::Trims), ElementScale(G::Trims), ElementRotate(G::Trims), ElementCorner(G::Trims),
      ElementMirror(G::Trims, 6), ElementColour(G::Trims, 7), ElementFade(G::Trims, 8),
      ElementDelete(G::Trims, 9),

      // Fog lamps, fuel caps, door handles and arch trims share this column.
      Act("add part", G::FogLamps, 1, A::ElementChooser, "PLACE FOG LAMP"),
      ElementMove(G::FogLamps), ElementScale(G::FogLamps), ElementRotate(G::FogLamps),
      ElementCorner(G::FogLamps), ElementMirror(G::FogLamps, 6), ElementColour(G::FogLamps, 7),
      ElementFade(G::FogLamps, 8), ElementDelete(G::FogLamps, 9),

      Act("save picture", G::Final, 1, A::SavePicture, "SAVE"),
      Act("print picture", G::Final, 2, A::PrintPicture, "PRINT"),
      Act("close picture", G::Final, 3, A::ClosePicture, "CLOSE"),
      Act("save project", G::Final, 4, A::SaveProject, "PROJECT", "Ctrl+S"),
      Act("before and after", G::Final, 5, A::SaveBeforeAfter, "COMPARE"),

      // The drag shows the platform's vertical-resize cursor: it has no file.
      ToolRow{"lower", G::Lowering, 1, A::LowerWithMaskRebuild, ToolMode::ModeLower, "LOWER",
              {35, 16, 16, false}, "", DragRelease, "", ToolOverlay::HoverFrame,
              RESTYLER_TOOL_FACTORY(MakeLowerTool)},
      Outline("add to body mask", G::Lowering, 2, A::LowerMaskAdding, "ADD BODY", false),
      Outline("remove from body mask", G::Lowering, 3, A::LowerMaskSubtracting, "REMOVE", true),
      Act("reset lowering", G::Lowering, 4, A::LowerMaskReset, "RESET"),
  };
}();

// A tool of a whole group, heard on its keys whatever the group has armed: the keys the
// armed tool leaves reach it, and its hint shows while the armed tool has none. Its keys
// are plain letters and digits of the keyboard, none of them the armed tools' own.
struct GroupKeyRow {
  const char* Name;
  model::ToolGroup Group;
  const char* Keys;  // every key it answers to, one character each
  std::unique_ptr<Tool> (*Make)(const ToolContext& context) = nullptr;
};

inline constexpr auto GroupKeyTable = [] {
  using G = model::ToolGroup;
  return std::array{
      // F cycles the paint's finish: CLASSIC, GLOSS, METALLIC, SATIN, MATTE.
      GroupKeyRow{"paint finish", G::Paint, "F", RESTYLER_TOOL_FACTORY(MakePaintFinishKeys)},
      // 1 to 5 fit window film of a grade, 0 goes back to the designed tint.
      GroupKeyRow{"film grade", G::Tint, "012345", RESTYLER_TOOL_FACTORY(MakeFilmGradeKeys)},
  };
}();

// The row of a group's slot, null for an empty slot.
constexpr const ToolRow* ToolAt(model::ToolGroup group, int32_t slot) {
  if (slot < 1 || slot > SlotCount) return nullptr;
  for (const ToolRow& row : ToolTable)
    if (row.Slot == slot && row.Group == group) return &row;
  return nullptr;
}

// How many slots of the column the group fills (its slots are 1 .. this, none empty).
constexpr int32_t ToolCount(model::ToolGroup group) {
  int32_t count = 0;
  while (ToolAt(group, count + 1) != nullptr) ++count;
  return count;
}

// The resource and tooltip name of a tool's button: "EDITMAIN_" + the group's name and
// the slot + 1, as the column's buttons load them ("EDITMAIN_FELGI3"), or the caption of
// a button of its own ("EDITMAIN_ZOOM").
inline std::string SkinName(const ToolRow& row) {
  if (row.Slot == 0) return std::string("EDITMAIN_") + row.Button;
  return "EDITMAIN_" + std::string(model::ToolGroupName(row.Group)) + std::to_string(row.Slot + 1);
}
// The language file's key of the tooltip: the skin name and the column buttons' caption.
inline std::string TooltipKey(const ToolRow& row) {
  return row.Slot == 0 ? SkinName(row) : SkinName(row) + "_TOOLS";
}

// The first row that arms `mode`, null for a mode no tool arms.
constexpr const ToolRow* ToolArming(model::ToolMode mode) {
  if (mode == model::ToolMode::ModeNone) return nullptr;
  for (const ToolRow& row : ToolTable)
    if (row.Mode == mode) return &row;
  return nullptr;
}

// The shortcut of the tool that does `action`, "" for none.
constexpr const char* KeysOf(SlotAction action) {
  for (const ToolRow& row : ToolTable)
    if (row.Action == action && row.Keys[0] != '\0') return row.Keys;
  return "";
}

// Every cursor a tool shows, each number once, in the table's order; Role names the
// first tool that shows it.
struct ToolCursorEntry {
  const char* Role = "";
  ToolCursor Cursor;
};

namespace table {
// A row's cursors, first and second, each taken with the first row that shows it.
constexpr const ToolCursor& CursorOf(size_t row, int which) {
  return which == 0 ? ToolTable[row].Cursor : ToolTable[row].SecondCursor;
}
constexpr bool FirstWithCursor(size_t i, int which) {
  const int8_t number = CursorOf(i, which).Number;
  if (number < 0) return false;
  for (size_t j = 0; j <= i; ++j)
    for (int other = 0; other < 2; ++other) {
      if (j == i && other == which) return true;
      if (CursorOf(j, other).Number == number) return false;
    }
  return true;
}
constexpr size_t CursorCount() {
  size_t n = 0;
  for (size_t i = 0; i < ToolTable.size(); ++i)
    for (int which = 0; which < 2; ++which) n += FirstWithCursor(i, which) ? 1 : 0;
  return n;
}
}  // namespace table

inline constexpr auto ToolCursors = [] {
  std::array<ToolCursorEntry, table::CursorCount()> cursors{};
  size_t n = 0;
  for (size_t i = 0; i < ToolTable.size(); ++i)
    for (int which = 0; which < 2; ++which)
      if (table::FirstWithCursor(i, which)) cursors[n++] = {ToolTable[i].Name, table::CursorOf(i, which)};
  return cursors;
}();

}  // namespace tools
