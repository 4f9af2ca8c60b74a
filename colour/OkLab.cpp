/*
 * Turns sRGB bytes into linear light and back through two lookup tables, linear light into OKLab
 * and back, and finds how much chroma fits in sRGB. The chroma search converts trial colours back
 * to linear light and tests the unclamped channels, so it depends on LinearOf letting values
 * outside 0 to 1 through. HueGamut keeps the results of that search for one hue and blends between
 * them.
 */
#include "OkLab.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace colour {

namespace {

// Enough steps that the darkest bytes, where sRGB is linear, still land on their own.
constexpr int EncodeSteps = 16384;

const std::array<float, 256>& DecodeTable() {
  static const std::array<float, 256> table = [] {
    std::array<float, 256> t{};
    for (int i = 0; i < 256; ++i) t[i] = DecodeSrgb(i / 255.0f);
    return t;
  }();
  return table;
}

const std::array<uint8_t, EncodeSteps + 1>& EncodeTable() {
  static const std::array<uint8_t, EncodeSteps + 1> table = [] {
    std::array<uint8_t, EncodeSteps + 1> t{};
    // One step at the dark end is 12.92 / 16384 * 255, about 0.2 of a byte: byte 1 decodes to
    // about 0.0003035, which is step 5, and that encodes to 1 again.
    for (int i = 0; i <= EncodeSteps; ++i)
      t[i] = static_cast<uint8_t>(std::lround(EncodeSrgb(static_cast<float>(i) / EncodeSteps) * 255.0f));
    return t;
  }();
  return table;
}

bool InGamut(float L, float C, float cosHue, float sinHue) {
  const Linear c = LinearOf({L, C * cosHue, C * sinHue});
  // Rounding in the matrices can push a colour on the gamut's edge, even a plain grey near white,
  // just past 0 or 1.
  constexpr float Slack = 1e-5f;
  return c.r >= -Slack && c.r <= 1 + Slack && c.g >= -Slack && c.g <= 1 + Slack && c.b >= -Slack &&
         c.b <= 1 + Slack;
}

}  // namespace

float DecodeSrgb(float v) {
  return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}

float EncodeSrgb(float v) {
  v = std::clamp(v, 0.0f, 1.0f);
  return v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1.0f / 2.4f) - 0.055f;
}

float LinearOfByte(uint8_t byte) { return DecodeTable()[byte]; }

uint8_t ByteOfLinear(float linear) {
  // The added half makes the cast round to the nearest step; an input of 1 gives 16384.5 and so
  // index 16384, the reason for the table's extra entry.
  const float at = std::clamp(linear, 0.0f, 1.0f) * EncodeSteps + 0.5f;
  return EncodeTable()[static_cast<int>(at)];
}

Lab OkLabOf(const Linear& c) {
  const float l = std::cbrt(0.4122214708f * c.r + 0.5363325363f * c.g + 0.0514459929f * c.b);
  const float m = std::cbrt(0.2119034982f * c.r + 0.6806995451f * c.g + 0.1073969566f * c.b);
  const float s = std::cbrt(0.0883024619f * c.r + 0.2817188376f * c.g + 0.6299787005f * c.b);
  return {0.2104542553f * l + 0.7936177850f * m - 0.0040720468f * s,
          1.9779984951f * l - 2.4285922050f * m + 0.4505937099f * s,
          0.0259040371f * l + 0.7827717662f * m - 0.8086757660f * s};
}

Linear LinearOf(const Lab& lab) {
  const float l = lab.L + 0.3963377774f * lab.a + 0.2158037573f * lab.b;
  const float m = lab.L - 0.1055613458f * lab.a - 0.0638541728f * lab.b;
  const float s = lab.L - 0.0894841775f * lab.a - 1.2914855480f * lab.b;
  const float l3 = l * l * l, m3 = m * m * m, s3 = s * s * s;
  return {4.0767416621f * l3 - 3.3077115913f * m3 + 0.2309699292f * s3,
          -1.2684380046f * l3 + 2.6097574011f * m3 - 0.3413193965f * s3,
          -0.0041960863f * l3 - 0.7034186147f * m3 + 1.7076147010f * s3};
}

Lab OkLabOfBytes(uint8_t r, uint8_t g, uint8_t b) {
  return OkLabOf({LinearOfByte(r), LinearOfByte(g), LinearOfByte(b)});
}

float OkLightnessOfBytes(uint8_t r, uint8_t g, uint8_t b) { return OkLabOfBytes(r, g, b).L; }

float MaxChroma(float L, float cosHue, float sinHue) {
  if (L <= 0.0f || L >= 1.0f) return 0.0f;
  float inside = 0.0f, outside = 0.5f;  // no sRGB colour comes near a chroma of 0.5
  // Each pass halves the gap, ending near 3e-8; returning the inner bound keeps the result on the
  // side that passed.
  for (int i = 0; i < 24; ++i) {
    const float mid = 0.5f * (inside + outside);
    (InGamut(L, mid, cosHue, sinHue) ? inside : outside) = mid;
  }
  return inside;
}

HueGamut::HueGamut(float cosHue, float sinHue) : cosHue_(cosHue), sinHue_(sinHue) {
  std::fill(std::begin(limits_), std::end(limits_), -1.0f);
}

float HueGamut::Limit(int i) const {
  // A found limit is 0 or more, so it can't be mistaken for the -1 marker.
  if (limits_[i] < 0.0f) limits_[i] = colour::MaxChroma(static_cast<float>(i) / (Samples - 1), cosHue_, sinHue_);
  return limits_[i];
}

float HueGamut::MaxChroma(float L) const {
  const float at = std::clamp(L, 0.0f, 1.0f) * (Samples - 1);
  // At L = 1 the position is 128; capping i at 127 makes f 1 and keeps Limit(i + 1) inside the
  // array.
  const int i = std::min(static_cast<int>(at), Samples - 2);
  const float f = at - static_cast<float>(i);
  // Over 1/128 of lightness the edge is nearly straight; what the chord leaves outside
  // is a fraction of a byte, which the encoding's clamp takes.
  const float below = Limit(i);
  return below + f * (Limit(i + 1) - below);
}

}  // namespace colour
