// The colour chooser's field, strip, markers and record handling, without its window.
#include <gtest/gtest.h>

#include <QColor>
#include <cstdint>
#include <vector>

#include "ColourField.h"

namespace {

using colour_field::ColourChooserModel;
using colour_field::FieldColour;
using colour_field::Position;
using colour_field::Rgb;

// RenderField writes three bytes per pixel in the order red, green, blue, with rows 249 x 3 = 747
// bytes apart. The picture runs from white to the hue across the top and darkens to black
// downward, so three corners and the bottom row are known without the formula.
TEST(ColourField, CornersAreWhiteTheHueAndBlack) {
  // The all-zero hue stands for "no hue yet": its top right corner is black, so the top row
  // becomes a grey ramp and the same checks hold.
  const Rgb hues[] = {{255, 0, 0}, {0, 255, 0}, {12, 200, 255}, {253, 254, 1}, {0, 0, 0}};
  std::vector<uint8_t> field(249 * 249 * 3);
  for (const Rgb hue : hues) {
    colour_field::RenderField(hue, field.data(), 249 * 3);
    const auto at = [&](int32_t x, int32_t y) {
      const uint8_t* p = field.data() + (y * 249 + x) * 3;
      return Rgb{p[0], p[1], p[2]};
    };
    EXPECT_EQ(at(0, 0), (Rgb{255, 255, 255})) << "top left";
    EXPECT_EQ(at(248, 0), hue) << "top right";
    for (int32_t x = 0; x < 249; ++x) ASSERT_EQ(at(x, 248), (Rgb{0, 0, 0})) << "bottom row " << x;
    EXPECT_EQ(at(130, 70), FieldColour(hue, 130, 70)) << "the buffer and a single pixel agree";
  }
}

TEST(ColourField, InnerPixelsFollowTheFormulaWithTiesToEven) {
  struct Case {
    Rgb hue;
    int32_t x, y;
    Rgb expected;
  };
  // Here s = x / 248 and t = y / 248, dividing by the last index so that the far edges reach
  // exactly 1. Each channel is 255 (1 - t)((1 - s) + s c), with c the hue's channel scaled to
  // 0..1.
  const Case cases[] = {
      // s = 0.5: green 0.5 x 255 = 127.5 goes to 128; red (1 - s) + s = 1.
      {{255, 0, 0}, 124, 0, {255, 128, 128}},
      // t = 0.5 as well: 0.5 -> 127.5 -> 128 and 0.25 -> 63.75 -> 64.
      {{255, 0, 0}, 124, 124, {128, 64, 64}},
      // s = 0.25: 0.75 -> 191.25 -> 191.
      {{255, 0, 0}, 62, 0, {255, 191, 191}},
      // No hue yet: grey (1 - t)(1 - s); s = t = 0.25 gives 0.5625 -> 143.4 -> 143.
      {{0, 0, 0}, 62, 62, {143, 143, 143}},
      // c = 51 (0.2) at s = 1, t = 0.5: 0.1 -> 25.5 (in single precision just above) -> 26.
      {{51, 102, 204}, 248, 124, {26, 51, 102}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FieldColour(c.hue, c.x, c.y), c.expected) << c.x << "," << c.y;
}

// The strip matches the artwork generator's "HUE_STRIP": the generator converts the same
// hue angle with Qt's colour class, so compare row by row with it.
TEST(HueStrip, EqualsTheGeneratedStripPicture) {
  for (int32_t y = 0; y < colour_field::StripRows; ++y) {
    // The hue angle falls down the strip: row 0 is 360 degrees, row 83 is 360 x 166 / 249 = 240
    // (blue), row 249 is 0.
    double hue = 360.0 * (249 - y) / 249.0;
    // 360 degrees is the same red as 0, so row 0 is wrapped before the conversion.
    if (hue >= 360.0) hue -= 360.0;
    const QColor reference = QColor::fromHsvF(float(hue / 360.0), 1.0f, 1.0f);
    const Rgb strip = colour_field::HueStripColour(y);
    ASSERT_EQ(strip, (Rgb{static_cast<uint8_t>(reference.red()), static_cast<uint8_t>(reference.green()),
                          static_cast<uint8_t>(reference.blue())}))
        << "row " << y;
  }
  // The colour circle closes: the first and the last row are both red.
  EXPECT_EQ(colour_field::HueStripColour(0), (Rgb{255, 0, 0}));
  EXPECT_EQ(colour_field::HueStripColour(249), (Rgb{255, 0, 0}));
}

TEST(ChooserPlaces, MarkersAndPointerPositions) {
  // The hue marker keeps x = 260 and sits at row + 1; the field marker is the picked point plus 2
  // both ways.
  EXPECT_EQ(colour_field::HueMarkerAt(0), (Position{260, 1}));
  EXPECT_EQ(colour_field::HueMarkerAt(249), (Position{260, 250}));
  EXPECT_EQ(colour_field::FieldMarkerAt(0, 0), (Position{2, 2}));
  EXPECT_EQ(colour_field::FieldMarkerAt(248, 100), (Position{250, 102}));

  struct StripCase {
    int32_t windowY, row;
  };
  // Row = window y - 7, held to 0..249: 100 gives 93, and 400 stops at 249.
  for (const StripCase c : {StripCase{0, 0}, StripCase{7, 0}, StripCase{100, 93}, StripCase{256, 249},
                            StripCase{400, 249}})
    EXPECT_EQ(colour_field::StripRowAt(c.windowY), c.row) << c.windowY;
  struct FieldCase {
    int32_t wx, wy;
    Position point;
  };
  // Both window coordinates lose 8 and are held to 0..248, each on its own: (-5, 300) gives (0,
  // 248).
  for (const FieldCase c : {FieldCase{8, 8, {0, 0}}, FieldCase{-5, 300, {0, 248}}, FieldCase{100, 50, {92, 42}},
                            FieldCase{256, 257, {248, 248}}, FieldCase{400, 3, {248, 0}}})
    EXPECT_EQ(colour_field::FieldPointAt(c.wx, c.wy), c.point) << c.wx << "," << c.wy;
}

TEST(ChooserModel, TemplatesOpenGreyAndOkStoresThemUnchanged) {
  struct Case {
    ColourChoice record;
    uint32_t swatch;
    Position marker;
  };
  const Case cases[] = {{StartColourTemplate, 0x000000, {250, 250}},
                        {ElementColourDefaultTemplate, 0xFFFFFF, {2, 2}}};
  for (const Case& c : cases) {
    ColourChooserModel model;
    model.LoadSettings(c.record);
    EXPECT_EQ(model.Swatch(), c.swatch);
    EXPECT_EQ(model.FieldMarker(), c.marker);
    // Marker y 7 means row 6, since the marker sits one below its row.
    EXPECT_EQ(model.HueMarker(), (Position{260, 7}));
    const uint8_t* p = model.Field() + (100 * 249 + 30) * 3;
    EXPECT_TRUE(p[0] == p[1] && p[1] == p[2]) << "no hue yet: a grey field";
    // Starts zeroed, so any non-zero value found below was written by StoreInto.
    ColourChoice stored{};
    model.StoreInto(stored);
    EXPECT_EQ(stored.Colour, c.record.Colour);
    EXPECT_EQ(stored.HueRow, c.record.HueRow);
    EXPECT_EQ(stored.FieldX, c.record.FieldX);
    EXPECT_EQ(stored.FieldY, c.record.FieldY);
    // The hue stays black although the record names a strip row, so a record saved without picking
    // a hue opens grey again.
    EXPECT_EQ(stored.HueRed + stored.HueGreen + stored.HueBlue, 0);
  }
}

TEST(ChooserModel, HueChangesKeepThePickedPoint) {
  ColourChooserModel model;
  model.LoadSettings(StartColourTemplate);  // point at the bottom right
  for (int32_t row : {0, 40, 124, 249}) {
    // The model takes the row and the hue's colour separately, and mixes the swatch anew at the
    // point it already holds.
    model.PickHue(row, colour_field::HueStripColour(row));
    EXPECT_EQ(model.Swatch(), 0x000000u) << "the bottom row is black for every hue";
  }
  model.PickPoint(-3, -9);  // dragged past the top left: held at (0, 0)
  EXPECT_EQ(model.FieldX(), 0);
  EXPECT_EQ(model.FieldY(), 0);
  EXPECT_EQ(model.Swatch(), 0xFFFFFFu);
  // The colour passed is not the one of row 249, which is red. White at (0, 0) hides the
  // difference; the pick at (248, 0) below shows that the passed blue counts, not the clamped
  // row's colour.
  model.PickHue(400, {0, 0, 255});  // past the strip's end: row 249
  EXPECT_EQ(model.HueRow(), 249);
  EXPECT_EQ(model.Swatch(), 0xFFFFFFu);
  model.PickPoint(248, 0);
  EXPECT_EQ(model.Swatch(), 0xFF0000u) << "blue at the top right, 0x00BBGGRR";
}

TEST(ChooserModel, StoredChoiceReopensOnTheSameColour) {
  ColourChooserModel model;
  model.LoadSettings(StartColourTemplate);
  // Row 83 is pure blue, so the point (170, 60) gives red and green 61 and blue 193, packed as
  // 0xC13D3D.
  model.PickHue(83, colour_field::HueStripColour(83));
  model.PickPoint(170, 60);
  const uint32_t picked = model.Swatch();
  EXPECT_EQ(picked, colour_field::Pack(FieldColour(colour_field::HueStripColour(83), 170, 60)));
  ColourChoice record = StartColourTemplate;
  model.StoreInto(record);

  // A fresh model, so the colour and both markers can come only from the stored record.
  ColourChooserModel reopened;
  reopened.LoadSettings(record);
  EXPECT_EQ(reopened.Swatch(), picked);
  EXPECT_EQ(reopened.HueMarker(), colour_field::HueMarkerAt(83));
  EXPECT_EQ(reopened.FieldMarker(), colour_field::FieldMarkerAt(170, 60));

  ColourChoice wild = record;  // a record off the pictures opens on the nearest border
  wild.FieldX = 5000;
  wild.FieldY = -7;
  wild.HueRow = 900;
  reopened.LoadSettings(wild);
  EXPECT_EQ(reopened.FieldX(), 248);
  EXPECT_EQ(reopened.FieldY(), 0);
  EXPECT_EQ(reopened.HueRow(), 249);
}

}  // namespace
