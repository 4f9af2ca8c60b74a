// The colour chooser's arithmetic without its window: the hue strip's colours, the
// 249 x 249 saturation/value field rendered for a hue, the picked colour, where the two
// markers stand, and loading and storing a ColourChoice. The window only shows the
// field buffer and moves its markers to the places given here.
#pragma once

#include <cstdint>
#include <vector>

#include "zmienne.h"

namespace colour_field {

inline constexpr int32_t FieldSide = 249;  // field pixels across and down; points 0..248
inline constexpr int32_t StripRows = 250;  // hue strip rows 0..249
inline constexpr int32_t StripWidth = 29;
inline constexpr int32_t StripSampleColumn = 2;  // the strip column a hue is taken from

// Window positions of the strip (Image2), the field (Image3) and the hue marker's left.
inline constexpr int32_t StripLeft = 263, StripTop = 7;
inline constexpr int32_t FieldLeft = 8, FieldTop = 8;
inline constexpr int32_t HueMarkerLeft = 260;
// Both markers are drawn 6 pixels up and left of the row or point they mark.
inline constexpr int32_t MarkerReach = 6;

struct Rgb {
  uint8_t Red = 0, Green = 0, Blue = 0;
  bool operator==(const Rgb&) const = default;
};

// 0x00BBGGRR, red in the lowest byte, and back.
uint32_t Pack(Rgb colour);
Rgb Unpack(uint32_t colour);

// Row y of the generated hue strip: the fully saturated, full-value hue of angle
// 360 x (249 - y) / 249 degrees (red at both ends), converted exactly as the artwork
// generator converts it, so it equals the compiled-in strip's pixel.
Rgb HueStripColour(int32_t row);

// One field pixel for the hue: with s = x / 248 and t = y / 248 rounded to single
// precision, each channel v = (1 - t) x ((1 - s) + s x c / 255) rounded to single
// precision and held within 0 .. 1, byte = Round(v x 255) with ties to even. White at
// the top left, the hue at the top right, black along the bottom row.
Rgb FieldColour(Rgb hue, int32_t x, int32_t y);

// The whole field for the hue: FieldSide rows of red, green, blue bytes (the order of a
// QImage::Format_RGB888 row), `stride` bytes apart.
void RenderField(Rgb hue, uint8_t* rows, int32_t stride);

struct Position {
  int32_t Left = 0, Top = 0;
  bool operator==(const Position&) const = default;
};
// Window position of the hue marker for strip row r and of the field marker for (x, y).
Position HueMarkerAt(int32_t row);
Position FieldMarkerAt(int32_t x, int32_t y);

// A pointer position in window coordinates (a marker's local position plus the marker's
// place) turned into a strip row within 0..249, or a field point within 0..248 each.
int32_t StripRowAt(int32_t windowY);
Position FieldPointAt(int32_t windowX, int32_t windowY);

// The chooser's working state: the current hue, the marked row and point, the swatch
// and the rendered field.
class ColourChooserModel {
 public:
  ColourChooserModel();

  // Swatch := the record's colour, hue := its hue bytes, markers at its row and point,
  // then RenderColors (so the swatch ends as the field pixel at the stored point).
  void LoadSettings(const ColourChoice& choice);
  // A move over the strip: row held within 0..249, hue := the strip's pixel there (the
  // window samples its own picture at column 2), field re-rendered, point kept.
  void PickHue(int32_t row, Rgb stripPixel);
  // A press or move over the field: point held within 0..248, swatch := the field pixel
  // there. The field is not re-rendered.
  void PickPoint(int32_t x, int32_t y);
  // Re-renders the field for the current hue; the swatch follows the marked point.
  void RenderColors();
  // OK: colour := swatch, hue bytes, hue row and point into the record.
  void StoreInto(ColourChoice& choice) const;

  Rgb Hue() const { return hue_; }
  int32_t HueRow() const { return hueRow_; }
  int32_t FieldX() const { return fieldX_; }
  int32_t FieldY() const { return fieldY_; }
  uint32_t Swatch() const { return swatch_; }  // 0x00BBGGRR
  Position HueMarker() const { return HueMarkerAt(hueRow_); }
  Position FieldMarker() const { return FieldMarkerAt(fieldX_, fieldY_); }
  // FieldSide rows of FieldSide x 3 bytes, red, green, blue.
  const uint8_t* Field() const { return field_.data(); }
  static constexpr int32_t FieldStride = FieldSide * 3;

 private:
  uint32_t FieldPixel(int32_t x, int32_t y) const;

  Rgb hue_;
  int32_t hueRow_ = 0;
  int32_t fieldX_ = 0, fieldY_ = 0;
  uint32_t swatch_ = 0;
  std::vector<uint8_t> field_;
};

}  // namespace colour_field
