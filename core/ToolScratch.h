// What the tools keep between pointer events and between gestures: the pointer, the
// armed mode and group, the element being edited, the open outline, the box being
// dragged, the brush, and which colour the chooser edits. None of it is the document:
// undo and the project file leave it alone.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "DocumentState.h"
#include "ToolMode.h"

// The soft round brush of the paint tools: a square of coverage cells, one document pixel
// each, drawn and used by the brush module.
struct TBrush {
  static constexpr int32_t DefaultSide = 128;  // the editor's brush: 16384 cells

  int32_t Width = DefaultSide;   // cells across
  int32_t Height = DefaultSide;  // cells down
  std::vector<uint8_t> BrushCells = std::vector<uint8_t>(DefaultSide * DefaultSide, 0);  // row-major, 0..255

  uint8_t Cell(int32_t x, int32_t y) const { return BrushCells[static_cast<size_t>(y) * Width + x]; }
};

struct ToolScratch {
  // The last pointer position in the panel; -1 when the pointer is over the backdrop.
  int32_t MouseX = 0, MouseY = 0;
  bool MouseIsDown = false;

  model::ToolMode ToolMode = model::ToolMode::ModeNone;
  int32_t OutlineSubtract = 0;
  std::string CurrentGroup;  // "ZDJECIE" once the main window is built
  int32_t ActiveElementGroup = 0;
  int32_t ChooserFrameStyle = 1;

  // Placed elements
  int32_t SelectedElement = -1;
  int32_t SelectedCorner = 0;
  ElementQuad DragCorners{};
  float RotateStartAngle = 0.0f;

  // Outline
  struct OutlinePoint {
    int32_t x = 0, y = 0;
  };
  std::array<OutlinePoint, 1002> OutlinePoints{};
  int32_t OutlineCount = 0;
  bool OutlineClosed = true;
  TBuffor_Rysowania* OutlineTarget = nullptr;
  bool OutlineAlphaOnly = false;
  // Where the rubber band bends between the last committed point and the band point
  // while it follows the photo's edges; empty while it is a straight line.
  std::vector<OutlinePoint> OutlineBand;
  // 2048 x 2048 bytes for the outline rasteriser, allocated on first use so that a state
  // that never fills an outline (most tests' states) costs little.
  std::vector<uint8_t>& OutlineScratch();
  bool OutlineScratchAllocated() const { return !outlineScratch_.empty(); }
  // The box a find tool is dragging or searching in, corner to corner in document pixels.
  bool FindBoxShown = false;
  OutlinePoint FindBoxFrom{}, FindBoxTo{};

  // Brush
  TBrush Brush;
  int32_t BrushSize = 50;
  float BrushSoftness = 1.0f;

  // The colour record the colour chooser edits: the paint or tint colour, or the colour
  // of the element being recoloured.
  ColourChoice* ChooserColour = nullptr;

 private:
  std::vector<uint8_t> outlineScratch_;
};
