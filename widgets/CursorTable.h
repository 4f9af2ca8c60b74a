// The program's cursor numbers, what each one shows and where its hotspot lies. The
// number of an editing mode is also its cursor's number; the tools' cursors come from the
// tool table, the arrow shown with no tool armed is added here. The art generator draws
// data/cursors/N.ico from this list and the cursor loader takes the hotspots from it
// (icon files carry none).
#pragma once

#include <array>

#include "ToolTable.h"

struct CursorSpec {
  int Number;
  const char* Role;
  int HotX, HotY;  // in the 32 x 32 picture
};

inline constexpr int CursorSize = 32;
inline constexpr int DefaultCursor = 32;
// The lowering drag's cursor has no file; it shows the platform's vertical-resize cursor.
inline constexpr int LoweringCursor = 35;

namespace cursor_table {
constexpr size_t ToolCursorFiles() {
  size_t n = 0;
  for (const tools::ToolCursorEntry& entry : tools::ToolCursors) n += entry.Cursor.HasFile ? 1 : 0;
  return n;
}
}  // namespace cursor_table

inline constexpr auto CursorSpecs = [] {
  std::array<CursorSpec, cursor_table::ToolCursorFiles() + 1> specs{};
  size_t n = 0;
  for (const tools::ToolCursorEntry& entry : tools::ToolCursors)
    if (entry.Cursor.HasFile)
      specs[n++] = {entry.Cursor.Number, entry.Role, entry.Cursor.HotX, entry.Cursor.HotY};
  specs[n] = {DefaultCursor, "arrow", 2, 2};
  return specs;
}();

constexpr const CursorSpec* FindCursorSpec(int number) {
  for (const auto& cursor : CursorSpecs)
    if (cursor.Number == number) return &cursor;
  return nullptr;
}
