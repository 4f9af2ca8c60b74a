/*
 * Computes the colour chooser's pictures and keeps its choice, without a window. A strip row gives
 * a hue; the field blends that hue towards white leftwards and towards black downwards. The model
 * holds the hue, both marker positions and a rendered copy of the field, from which it reads the
 * swatch. A new hue therefore renders the field again, while a new point only reads another pixel.
 * Position helpers convert between window coordinates and places in the strip or field.
 */
#include "ColourField.h"

#include <algorithm>
#include <cmath>

namespace colour_field {

namespace {

// Round half up on a non-negative float, as the artwork generator's colour conversion
// rounds (it keeps 16 bits per channel and hue steps of 1/100 degree).
int32_t RoundUp(float value) { return static_cast<int32_t>(value + 0.5f); }

// A 16-bit channel to 8 bits, rounding to the nearest.
uint8_t To8Bits(int32_t value16) { return static_cast<uint8_t>((value16 - (value16 >> 8) + 0x80) >> 8); }

uint8_t ChannelFromHue(float value) { return To8Bits(RoundUp(value * 65535.0f)); }

int32_t Clamp(int32_t value, int32_t low, int32_t high) { return std::max(low, std::min(value, high)); }

// (1 - s) + s x c / 255 for one column and channel: the part of v that rows share.
double ColumnFactor(float s, uint8_t channel) { return (1.0 - s) + static_cast<double>(s) * channel / 255.0; }

// The product is narrowed to float before it is scaled to 255, and nearbyint follows the current
// rounding mode, by default half to even. Changing either step can shift a byte by one.
uint8_t FieldByte(float t, double columnFactor) {
  float v = static_cast<float>((1.0 - t) * columnFactor);
  v = std::clamp(v, 0.0f, 1.0f);
  return static_cast<uint8_t>(std::nearbyint(static_cast<double>(v) * 255.0));
}

// Dividing by 248 makes the first pixel exactly 0 and pixel 248 exactly 1, so the edges reach the
// pure colours.
float Fraction(int32_t i) { return static_cast<float>(i) / 248.0f; }

}  // namespace

// Red takes the lowest byte: red 0xC8, green 0x78, blue 0x28 pack to 0x2878C8.
uint32_t Pack(Rgb colour) {
  return static_cast<uint32_t>(colour.Red) | static_cast<uint32_t>(colour.Green) << 8 |
         static_cast<uint32_t>(colour.Blue) << 16;
}

Rgb Unpack(uint32_t colour) {
  return {static_cast<uint8_t>(colour & 0xFF), static_cast<uint8_t>((colour >> 8) & 0xFF),
          static_cast<uint8_t>((colour >> 16) & 0xFF)};
}

// Hue falls from 360 degrees at row 0 to 0 at row 249, so both ends are red. Row 83 gives 240
// degrees, sector 4 with f = 0, which is pure blue; row 166 gives 120 degrees, pure green.
Rgb HueStripColour(int32_t row) {
  double degrees = 360.0 * (249 - row) / 249.0;
  if (degrees >= 360.0) degrees -= 360.0;
  const int32_t hue = RoundUp(static_cast<float>(degrees / 360.0) * 36000.0f);  // 1/100 degree
  const float h = hue == 36000 ? 0.0f : static_cast<float>(hue) / 6000.0f;      // sixths of the circle
  const int32_t sector = static_cast<int32_t>(h);
  const float f = h - static_cast<float>(sector);
  // In float, 1 - (1 - f) can differ from f in the last bits, so shortening it may change the
  // result.
  const float falling = 1.0f - f, rising = 1.0f - (1.0f - f);
  float r = 0, g = 0, b = 0;
  switch (sector) {
    case 0: r = 1, g = rising; break;
    case 1: r = falling, g = 1; break;
    case 2: g = 1, b = rising; break;
    case 3: g = falling, b = 1; break;
    case 4: r = rising, b = 1; break;
    default: r = 1, b = falling; break;
  }
  return {ChannelFromHue(r), ChannelFromHue(g), ChannelFromHue(b)};
}

// Uses the same helpers as RenderField, so one pixel matches the rendered field. (0, 0) is white,
// (248, 0) the hue itself, and the row y = 248 black.
Rgb FieldColour(Rgb hue, int32_t x, int32_t y) {
  const float s = Fraction(x), t = Fraction(y);
  return {FieldByte(t, ColumnFactor(s, hue.Red)), FieldByte(t, ColumnFactor(s, hue.Green)),
          FieldByte(t, ColumnFactor(s, hue.Blue))};
}

// The caller's buffer must hold FieldSide rows of stride bytes; pixels are three bytes, red first,
// and any padding after them is left untouched.
void RenderField(Rgb hue, uint8_t* rows, int32_t stride) {
  double columns[FieldSide][3];
  for (int32_t x = 0; x < FieldSide; ++x) {
    const float s = Fraction(x);
    columns[x][0] = ColumnFactor(s, hue.Red);
    columns[x][1] = ColumnFactor(s, hue.Green);
    columns[x][2] = ColumnFactor(s, hue.Blue);
  }
  for (int32_t y = 0; y < FieldSide; ++y) {
    const float t = Fraction(y);
    uint8_t* row = rows + static_cast<ptrdiff_t>(y) * stride;
    for (int32_t x = 0; x < FieldSide; ++x)
      for (int c = 0; c < 3; ++c) row[x * 3 + c] = FieldByte(t, columns[x][c]);
  }
}

Position HueMarkerAt(int32_t row) { return {HueMarkerLeft, StripTop + row - MarkerReach}; }

Position FieldMarkerAt(int32_t x, int32_t y) { return {FieldLeft + x - MarkerReach, FieldTop + y - MarkerReach}; }

// Rows off the strip clamp to its nearest end, so a pointer dragged outside still gives a valid
// row.
int32_t StripRowAt(int32_t windowY) { return Clamp(windowY - StripTop, 0, StripRows - 1); }

Position FieldPointAt(int32_t windowX, int32_t windowY) {
  return {Clamp(windowX - FieldLeft, 0, FieldSide - 1), Clamp(windowY - FieldTop, 0, FieldSide - 1)};
}

ColourChooserModel::ColourChooserModel() : field_(static_cast<size_t>(FieldSide) * FieldStride, 0) { RenderColors(); }

void ColourChooserModel::LoadSettings(const ColourChoice& choice) {
  swatch_ = choice.Colour;
  hue_ = {choice.HueRed, choice.HueGreen, choice.HueBlue};
  // A record this chooser never wrote may hold a row or point off the pictures.
  hueRow_ = Clamp(choice.HueRow, 0, StripRows - 1);
  fieldX_ = Clamp(choice.FieldX, 0, FieldSide - 1);
  fieldY_ = Clamp(choice.FieldY, 0, FieldSide - 1);
  RenderColors();
}

// The hue is taken from stripPixel, not worked out from the row, so the caller must pass the
// colour that belongs to that row. The field point stays where it was.
void ColourChooserModel::PickHue(int32_t row, Rgb stripPixel) {
  hueRow_ = Clamp(row, 0, StripRows - 1);
  hue_ = stripPixel;
  RenderColors();
}

// The field depends on the hue alone, so moving the point needs no rendering.
void ColourChooserModel::PickPoint(int32_t x, int32_t y) {
  fieldX_ = Clamp(x, 0, FieldSide - 1);
  fieldY_ = Clamp(y, 0, FieldSide - 1);
  swatch_ = FieldPixel(fieldX_, fieldY_);
}

// The field must be rendered before the swatch is read, or the swatch would show the previous hue.
void ColourChooserModel::RenderColors() {
  RenderField(hue_, field_.data(), FieldStride);
  swatch_ = FieldPixel(fieldX_, fieldY_);
}

void ColourChooserModel::StoreInto(ColourChoice& choice) const {
  choice.Colour = swatch_;
  choice.HueRed = hue_.Red;
  choice.HueGreen = hue_.Green;
  choice.HueBlue = hue_.Blue;
  choice.HueRow = hueRow_;
  choice.FieldX = fieldX_;
  choice.FieldY = fieldY_;
}

// Does no bounds check: callers pass coordinates already clamped to the field.
uint32_t ColourChooserModel::FieldPixel(int32_t x, int32_t y) const {
  const uint8_t* pixel = field_.data() + static_cast<size_t>(y) * FieldStride + x * 3;
  return Pack({pixel[0], pixel[1], pixel[2]});
}

}  // namespace colour_field
