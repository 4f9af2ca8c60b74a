// The pixels round a heal spot that the texture heal works with: the ones it rewrites
// (the open disc, or the whole square, as the smooth heal rewrites them) and the ring just
// outside them that tells one source area from another.
#pragma once

#include <cstdint>

#include "HealBrush.h"

struct HealOffset {
  int32_t Dx = 0, Dy = 0;
  bool operator==(const HealOffset&) const = default;
};

struct HealArea {
  HealSpot Spot;
  int32_t RingWidth = 1;

  // Offsets from the spot's centre.
  bool Inside(int32_t dx, int32_t dy) const;
  bool InRing(int32_t dx, int32_t dy) const;
  // The reach of Inside and InRing together on either side of the centre.
  int32_t OuterReach() const { return Spot.Radius + RingWidth; }
  // True when the same area moved by `by` (its inside and its ring) has no pixel in common
  // with this area's inside: a source there copies nothing of the flaw, and its ring reads
  // nothing of it.
  bool ClearOf(const HealOffset& by) const;
};

// Wide enough to hold a few grains of a road or a wall at every brush size, narrow enough
// to stay close to the flaw.
int32_t TextureRingWidth(int32_t radius);
