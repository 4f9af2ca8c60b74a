// Window film by its grade: the visible light transmission (VLT), the fraction of the
// light, measured in linear light, that passes the glass. A tinted film passes its
// colour's share of each primary, scaled so that its luminance transmission is still the
// grade; a colour too strong for that at a light grade is taken towards neutral as far
// as it must be.
#pragma once

#include <array>
#include <cstdint>

namespace colour {

// The grades the keys 1 to 5 set, in that order, as fractions.
inline constexpr std::array<float, 5> FilmGrades{0.70f, 0.50f, 0.35f, 0.20f, 0.05f};

// Per channel, the linear light that passes, 0 .. 1.
struct Transmission {
  float r = 1, g = 1, b = 1;
};
// A film of grade `vlt` (0 .. 1) in the sRGB colour (r, g, b); black or grey is neutral.
Transmission FilmTransmission(float vlt, uint8_t r, uint8_t g, uint8_t b);

// The grade that the designed tint (the tint colour laid over the glass at `opacity` in
// sRGB values) gives a mid-grey glass: what the hint shows while no grade is chosen.
float DesignedTintTransmission(float opacity, uint8_t r, uint8_t g, uint8_t b);

}  // namespace colour
