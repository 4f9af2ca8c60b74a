// One painted pixel in a finish other than CLASSIC. The photo's lightness under it is
// moved to the chosen colour: re-centred from the paint area's median on the colour's own
// lightness and stretched, so the reflections, shadows and body lines of a black or a
// white car carry over; the chosen hue and chroma are kept except in the brightest
// highlights and the deepest shadows, where real paint goes towards white or black, and
// wherever sRGB cannot show them. Each finish then adds its sheen: GLOSS keeps the
// specular highlights (the brightest 1 % of the area) at least as bright as they were,
// METALLIC adds a flake sparkle fixed to the document pixel, SATIN keeps a little of both
// and softens the highlights, MATTE squeezes the highlights flat.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "OkLab.h"
#include "PaintFinish.h"

namespace colour {

// The photo's OKLab lightness inside the paint area: the middle, the spread, and where
// the shadows end and the highlights begin. A function of the area, not of the paint.
struct AreaLightness {
  float Median = 0.5f;
  float Deviation = 0.1f;
  float Shadow = 0.0f;     // 2nd percentile: the deepest shadows lie below
  float Highlight = 1.0f;  // 95th: the highlights lie above
  float Specular = 1.0f;   // 99th: the brightest 1 %
  float Top = 1.0f;        // 99.9th
  std::array<float, 101> Percentiles{};  // every whole percent
  // The p-th percentile, p in 0 .. 100, interpolated.
  float At(float p) const;
};

// Bins of lightness 0 .. 1 for the area's histogram.
inline constexpr int LightnessBins = 1024;
inline int LightnessBin(float L) {
  const int bin = static_cast<int>(L * LightnessBins);
  return bin < 0 ? 0 : (bin >= LightnessBins ? LightnessBins - 1 : bin);
}
// From weighted counts per bin (LightnessBins of them); sums of the weights and of the
// weighted L and L squared give the deviation exactly. An empty area gives the defaults.
AreaLightness LightnessOf(std::span<const uint64_t> histogram, double weight, double sumL, double sumL2);

// The paint colour as the finishes use it.
struct ChosenColour {
  ChosenColour(uint8_t r, uint8_t g, uint8_t b);
  Lab Colour;
  float Chroma = 0, CosHue = 1, SinHue = 0;
  HueGamut Gamut;
};

struct Rgb8 {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb8&) const = default;
};

// The finished colour of the pixel (x, y) of the document (the flakes are a function of
// it, so they stay on the car when the view moves) whose photo lightness is photoL.
// CLASSIC is not a look: it gives the chosen colour unchanged.
// softL is the photo's lightness softened over the area (see SoftenLightness): the matte
// and satin finishes take their reflections from it, as their surface scatters them.
Rgb8 FinishedPixel(PaintFinish finish, float photoL, float softL, const AreaLightness& area,
                   const ChosenColour& colour, int32_t x, int32_t y);

// FinishedPixel for one finish of one colour over one area, with what is the same for
// every pixel worked out once: what a picture painted in that colour asks for.
class FinishPainter {
 public:
  FinishPainter(PaintFinish finish, const AreaLightness& area, const ChosenColour& colour);
  Rgb8 Pixel(float sharpL, float softL, int32_t x, int32_t y) const;

 private:
  PaintFinish finish_;
  AreaLightness area_;
  ChosenColour colour_;
  float stretch_, specularKeep_, squeeze_, greying_, flakes_, scatter_;
  float anchor_, centre_, below_, above_, ramp_, shadowWidth_, litRoom_;
};

// Whether the finish reads the softened lightness at all (GLOSS and CLASSIC do not).
bool FinishScatters(PaintFinish finish);

// The flake pattern: a number in [0, 1) fixed to the document pixel.
float FlakeHash(int32_t x, int32_t y, uint32_t seed);

}  // namespace colour
