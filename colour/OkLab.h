// Colour arithmetic for the finishes and the film grades: sRGB bytes to linear light and
// back, OKLab (a perceptual space where equal steps of lightness look equal, and where
// changing lightness keeps the hue), and how much chroma sRGB can show at a lightness and
// hue. Plain functions on plain numbers; the tables behind them are built once, on first
// use, and are safe to use from several threads.
#pragma once

#include <cstdint>

namespace colour {

struct Lab {
  float L = 0, a = 0, b = 0;  // L 0 (black) .. 1 (white)
};
struct Linear {
  float r = 0, g = 0, b = 0;  // linear light, 0 .. 1 within the sRGB gamut
};

// The sRGB transfer function and its inverse on 0 .. 1.
float DecodeSrgb(float encoded);
float EncodeSrgb(float linear);
// The linear light of an sRGB byte.
float LinearOfByte(uint8_t byte);
// The nearest sRGB byte of a linear value (clamped to 0 .. 1 first).
uint8_t ByteOfLinear(float linear);

// Relative luminance (Rec. 709 primaries, as sRGB).
inline float Luminance(const Linear& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

Lab OkLabOf(const Linear& c);
Linear LinearOf(const Lab& lab);
Lab OkLabOfBytes(uint8_t r, uint8_t g, uint8_t b);
// Only the lightness, for pictures where that is all that is needed.
float OkLightnessOfBytes(uint8_t r, uint8_t g, uint8_t b);

// The largest chroma sRGB shows at lightness L along the hue direction (cosHue, sinHue)
// (a = C cosHue, b = C sinHue), found by bisection.
float MaxChroma(float L, float cosHue, float sinHue);

// The same for one hue at every lightness, sampled and interpolated: what a picture
// recoloured in one hue asks for at every pixel. A sample is found the first time a
// lightness beside it is asked for, as a colour painted on one car meets only a few of
// them; so one gamut is not to be asked from two threads at once.
class HueGamut {
 public:
  static constexpr int Samples = 129;  // lightness 0, 1/128, ... 1
  HueGamut(float cosHue, float sinHue);
  float MaxChroma(float L) const;

 private:
  float Limit(int i) const;

  float cosHue_, sinHue_;
  mutable float limits_[Samples];  // below 0: not found yet
};

}  // namespace colour
