// The program's cursor numbers, what each one shows and where its hotspot lies.
// The number of an editing mode is also its cursor's number; the art generator draws
// data/cursors/N.ico from this table and the cursor loader takes the hotspots from it
// (icon files carry none).
#pragma once

#include <array>

struct CursorSpec {
  int Number;
  const char* Role;
  int HotX, HotY;  // in the 32 x 32 picture
};

inline constexpr int CursorSize = 32;
inline constexpr int DefaultCursor = 32;
inline constexpr int OutlineAddCursor = 13;
// The lowering drag has no file; it shows the platform's vertical-resize cursor.
inline constexpr int LoweringCursor = 35;

inline constexpr std::array<CursorSpec, 17> CursorSpecs{{
    {1, "element rotate", 16, 16},
    {2, "element scale", 16, 16},
    {3, "element corner", 16, 16},
    {4, "element delete", 16, 16},
    {5, "element mirror", 16, 16},
    {7, "element opacity", 16, 16},
    {8, "pan", 16, 16},
    {9, "zoom", 13, 13},
    {10, "paint brush", 3, 28},
    {11, "eraser", 6, 26},
    {13, "outline add", 15, 15},
    {14, "outline subtract", 15, 15},
    {21, "tint opacity", 16, 16},
    {22, "paint opacity", 16, 16},
    {30, "element move", 16, 16},
    {31, "element colour", 4, 27},
    {32, "arrow", 2, 2},
}};

constexpr const CursorSpec* FindCursorSpec(int number) {
  for (const auto& cursor : CursorSpecs)
    if (cursor.Number == number) return &cursor;
  return nullptr;
}
