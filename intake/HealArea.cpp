#include "HealArea.h"

#include <algorithm>
#include <cstdlib>

namespace {

int64_t Squared(int64_t v) { return v * v; }

int32_t Chebyshev(int32_t dx, int32_t dy) { return std::max(std::abs(dx), std::abs(dy)); }

}  // namespace

bool HealArea::Inside(int32_t dx, int32_t dy) const {
  const int32_t r = Spot.Radius;
  if (Spot.Shape == HealShape::Square) return Chebyshev(dx, dy) <= r;
  return Squared(dx) + Squared(dy) < Squared(r);
}

bool HealArea::InRing(int32_t dx, int32_t dy) const {
  if (Inside(dx, dy)) return false;
  const int32_t outer = OuterReach();
  if (Spot.Shape == HealShape::Square) return Chebyshev(dx, dy) <= outer;
  return Squared(dx) + Squared(dy) < Squared(outer);
}

bool HealArea::ClearOf(const HealOffset& by) const {
  const int32_t r = Spot.Radius;
  // A square's inside reaches r, its ring r + w; a disc's inside stays short of r and its
  // ring short of r + w.
  if (Spot.Shape == HealShape::Square) return Chebyshev(by.Dx, by.Dy) > 2 * r + RingWidth;
  return Squared(by.Dx) + Squared(by.Dy) >= Squared(2 * r + RingWidth);
}

int32_t TextureRingWidth(int32_t radius) { return std::clamp(radius / 6, 3, 12); }
