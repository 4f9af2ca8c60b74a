// The soft round brush of the paint tools: a square of coverage cells, drawn as circles
// at twice the cell resolution, a solid core and a rim fading to 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "zmienne.h"  // TBrush

namespace brush {

inline constexpr int32_t MaxBrushSize = 64;  // radius in cells
inline constexpr int32_t StartSize = 50;     // the brush built at start-up: size 50, soft width 50

// Cell (x div 2, y div 2) := min(value, 255), when inside the brush; (x, y) in half cells.
// Overwrites, never takes the maximum.
void PlotBrushCell(TBrush& brush, int32_t x, int32_t y, int32_t value);

// The midpoint circle of radius r around (cx, cy), in half cells, through PlotBrushCell.
// A radius of 0 plots the centre only.
void BrushCircle(TBrush& brush, int32_t cx, int32_t cy, int32_t r, int32_t value);

// Clears the cells and draws concentric circles around half cell (128, 128) = cell (64, 64):
// 255 up to radius 2 (size - soft), then Round((a - r) / b x 255) out to a = 2 size, with
// b = 2 soft. Sizes are held within 0 <= soft <= size <= 64 (the only calls the sliders make).
void BuildBrush(TBrush& brush, int32_t size, int32_t soft);

// The soft width the sliders pass: Round(size x softness).
int32_t SoftWidth(int32_t size, float softness);

// The size and softness sliders: vertical tracks, y relative to the track's top, held
// within 7 .. trackHeight - 7; the knob's top goes to track top + KnobOffset.
struct SizeSliderPosition {
  int32_t KnobOffset;
  int32_t BrushSize;  // 64 - Round(y / (trackHeight - 14) x 64): the top is the largest
};
struct SoftnessSliderPosition {
  int32_t KnobOffset;
  float BrushSoftness;  // y / (trackHeight - 14), within 0 .. 1: the bottom is the softest
};
SizeSliderPosition SizeSlider(int32_t y, int32_t trackHeight);
SoftnessSliderPosition SoftnessSlider(int32_t y, int32_t trackHeight);
// Where the knobs sit for a given brush: the track y the sliders above map back to the
// same size and softness (held within the track's reach), so the knobs show the brush.
int32_t SizeSliderY(int32_t size, int32_t trackHeight);
int32_t SoftnessSliderY(float softness, int32_t trackHeight);

}  // namespace brush
