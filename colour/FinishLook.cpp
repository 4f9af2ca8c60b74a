#include "FinishLook.h"

#include <algorithm>
#include <cmath>

namespace colour {

namespace {

// The re-centring and its stretches, in OKLab lightness:
// the deepest shadows of the area land at this share of the colour's lightness below it;
constexpr float DeepShadowShare = 0.6f;
// the room a colour has above its own lightness for the photo's lighter half;
constexpr float RoomAbove = 0.35f;
// a colour too light to take the photo's lighter half gives way downwards by this share
// of what does not fit, at most MaxGiveWay: a light paint on a black car goes a little
// deeper rather than flatten every reflection;
constexpr float GiveWay = 0.4f, MaxGiveWay = 0.2f;
// a dark paint shows its colour where the light falls on it: the percentile that lands
// on a colour of lightness L0 < 0.5 rises by this much per unit of 0.5 - L0;
constexpr float AnchorRise = 75.0f;
// the stretches stay within these;
constexpr float MinStretchBelow = 0.8f, MaxStretchBelow = 1.8f, MinStretchAbove = 0.9f, MaxStretchAbove = 1.8f;
// the parts lighter than the colour go this far towards grey at white: light reflected
// by the paint, not the paint's own colour.
constexpr float LitGreying = 0.4f;
constexpr float Ceiling = 0.985f;
// No paint looks darker on a car than this: even black paint in a photo shows its
// shading and reflections in deep greys, where sRGB black would swallow them all.
// A colour darker than that keeps the whole of the photo's darker half above black: the
// least stretch below gives way with it, so the deepest shadows land where they should.
constexpr float DarkestPaint = 0.22f;

struct Look {
  float Stretch;          // of the photo's lightness around the anchor
  float SpecularKeep;     // 1: the brightest 1 % at least as bright as in the photo
  float HighlightSqueeze; // how much of the lightness above the highlights is taken away
  float HighlightGreying; // how far the brightest highlights go towards grey
  float Flakes;           // lightness of the flake sparkle
  float Scatter;          // how much of the reflections' detail the surface blurs away
};

Look LookOf(PaintFinish finish) {
  switch (finish) {
    case PaintFinish::Gloss: return {1.05f, 1.0f, 0.0f, 0.85f, 0.0f, 0.0f};
    case PaintFinish::Metallic: return {1.1f, 0.7f, 0.0f, 0.7f, 0.045f, 0.15f};
    case PaintFinish::Satin: return {1.0f, 0.35f, 0.45f, 0.6f, 0.0f, 0.35f};
    case PaintFinish::Matte: return {0.92f, 0.0f, 0.8f, 0.45f, 0.0f, 0.6f};
    case PaintFinish::Classic: break;
  }
  return {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
}

float SmoothStep(float edge0, float edge1, float x) {
  if (edge0 == edge1) return x < edge0 ? 0.0f : 1.0f;
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// Keeps lightness inside (0.02, 0.995) without a hard edge: beyond the knees the excess
// is bent over, so the order of lightness (the shading) survives at both ends.
float SoftRange(float L) {
  constexpr float Bottom = 0.02f, Toe = 0.16f, Shoulder = 0.86f, Top = 0.995f;
  if (L < Toe) return Toe - (Toe - Bottom) * std::tanh((Toe - L) / (Toe - Bottom));
  if (L > Shoulder) return Shoulder + (Top - Shoulder) * std::tanh((L - Shoulder) / (Top - Shoulder));
  return L;
}

float Percentile(std::span<const uint64_t> histogram, double weight, double fraction) {
  const double target = weight * fraction;
  double seen = 0;
  for (size_t i = 0; i < histogram.size(); ++i) {
    const double next = seen + static_cast<double>(histogram[i]);
    if (next >= target && histogram[i] > 0) {
      // Spread within the bin in proportion.
      const double within = (target - seen) / static_cast<double>(histogram[i]);
      return static_cast<float>((static_cast<double>(i) + within) / static_cast<double>(histogram.size()));
    }
    seen = next;
  }
  return 1.0f;
}

}  // namespace

float AreaLightness::At(float p) const {
  const float at = std::clamp(p, 0.0f, 100.0f);
  const int i = std::min(static_cast<int>(at), 99);
  return Percentiles[i] + (at - i) * (Percentiles[i + 1] - Percentiles[i]);
}

AreaLightness LightnessOf(std::span<const uint64_t> histogram, double weight, double sumL, double sumL2) {
  AreaLightness area;
  if (weight <= 0 || histogram.empty()) return area;
  const double mean = sumL / weight;
  area.Deviation = static_cast<float>(std::sqrt(std::max(0.0, sumL2 / weight - mean * mean)));
  area.Median = Percentile(histogram, weight, 0.5);
  area.Shadow = Percentile(histogram, weight, 0.02);
  area.Highlight = Percentile(histogram, weight, 0.95);
  area.Specular = Percentile(histogram, weight, 0.99);
  area.Top = Percentile(histogram, weight, 0.999);
  for (int p = 0; p <= 100; ++p) area.Percentiles[p] = Percentile(histogram, weight, p / 100.0);
  return area;
}

ChosenColour::ChosenColour(uint8_t r, uint8_t g, uint8_t b)
    : Colour(OkLabOfBytes(r, g, b)),
      Chroma(std::hypot(Colour.a, Colour.b)),
      CosHue(Chroma > 1e-6f ? Colour.a / Chroma : 1.0f),
      SinHue(Chroma > 1e-6f ? Colour.b / Chroma : 0.0f),
      Gamut(CosHue, SinHue) {}

bool FinishScatters(PaintFinish finish) { return LookOf(finish).Scatter > 0.0f; }

float FlakeHash(int32_t x, int32_t y, uint32_t seed) {
  // A few rounds of multiply and xor-shift: no pattern the eye can follow at any scale.
  uint32_t h = static_cast<uint32_t>(x) * 0x8DA6B343u ^ static_cast<uint32_t>(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return static_cast<float>(h >> 8) * (1.0f / 16777216.0f);
}

FinishPainter::FinishPainter(PaintFinish finish, const AreaLightness& area, const ChosenColour& colour)
    : finish_(finish), area_(area), colour_(colour) {
  const Look look = LookOf(finish);
  stretch_ = look.Stretch;
  specularKeep_ = look.SpecularKeep;
  squeeze_ = look.HighlightSqueeze;
  greying_ = look.HighlightGreying;
  flakes_ = look.Flakes;
  scatter_ = look.Scatter;
  // The area's middle goes to the colour's lightness (given way where it has no room),
  // and each side is stretched onto the room the colour has there: the compressed
  // shadows of a black car open up under a light colour, the highlights of a white one
  // under a dark colour, and the order of lightness never changes.
  const float L0 = std::max(colour.Colour.L, DarkestPaint);
  anchor_ = area.At(std::clamp(50.0f + AnchorRise * std::max(0.0f, 0.5f - L0), 25.0f, 75.0f));
  const float photoBelow = std::max(anchor_ - area.Shadow, 0.03f), photoAbove = std::max(area.Top - anchor_, 0.03f);
  const float overflow = std::max(0.0f, L0 + photoAbove - Ceiling);
  centre_ = L0 - std::min(GiveWay * overflow, MaxGiveWay);
  const float leastBelow = MinStretchBelow * std::clamp(colour.Colour.L / DarkestPaint, 0.0f, 1.0f);
  below_ = std::clamp(DeepShadowShare * centre_ / photoBelow, leastBelow, MaxStretchBelow);
  above_ = std::clamp(std::min(Ceiling - centre_, RoomAbove) / photoAbove, MinStretchAbove, MaxStretchAbove);
  ramp_ = std::clamp(area.Top - area.Specular, 0.01f, 0.05f);
  shadowWidth_ = std::max(0.01f, area.Deviation * 0.5f);
  litRoom_ = std::max(0.05f, 1.0f - centre_);
}

Rgb8 FinishPainter::Pixel(float sharpL, float softL, int32_t x, int32_t y) const {
  if (finish_ == PaintFinish::Classic) {
    const Linear c = LinearOf(colour_.Colour);
    return {ByteOfLinear(c.r), ByteOfLinear(c.g), ByteOfLinear(c.b)};
  }
  const AreaLightness& area = area_;
  const float photoL = sharpL + scatter_ * (softL - sharpL);
  const float excess = std::max(0.0f, photoL - area.Highlight);
  const float offset = photoL - anchor_ - squeeze_ * excess;
  float L = SoftRange(centre_ + stretch_ * offset * (offset < 0 ? below_ : above_));

  // The specular highlights reflect the light, not the paint: they keep their brightness.
  const float specular = SmoothStep(area.Specular - ramp_, area.Specular, photoL) * specularKeep_;
  L += specular * std::max(0.0f, std::min(photoL, 0.99f) - L);

  if (flakes_ > 0.0f) {
    const float lit = SmoothStep(area.Median - area.Deviation, area.Highlight, photoL);
    const float grain = FlakeHash(x, y, 1) * 2.0f - 1.0f;
    const float glint = FlakeHash(x, y, 2) > 0.992f ? 2.5f : 0.0f;
    L = std::clamp(L + flakes_ * (grain * (0.35f + 0.65f * lit) + glint * lit), 0.0f, 0.995f);
  }

  const float highlights = SmoothStep(area.Highlight, area.Top, photoL) * greying_;
  const float shadows = (1.0f - SmoothStep(area.Shadow - shadowWidth_, area.Shadow + shadowWidth_, photoL)) * 0.5f;
  const float litGrey = LitGreying * std::max(0.0f, L - centre_) / litRoom_;
  float C = colour_.Chroma * (1.0f - highlights) * (1.0f - shadows) * (1.0f - litGrey);
  C = std::min(C, colour_.Gamut.MaxChroma(L));
  const Linear c = LinearOf({L, C * colour_.CosHue, C * colour_.SinHue});
  return {ByteOfLinear(c.r), ByteOfLinear(c.g), ByteOfLinear(c.b)};
}

Rgb8 FinishedPixel(PaintFinish finish, float sharpL, float softL, const AreaLightness& area,
                   const ChosenColour& colour, int32_t x, int32_t y) {
  return FinishPainter(finish, area, colour).Pixel(sharpL, softL, x, y);
}

}  // namespace colour
