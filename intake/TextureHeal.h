// The heal that keeps the grain: instead of the smooth blend of the boundary colours, the
// spot is filled from the nearby area that matches its surroundings best, and the copy is
// blended in the gradient domain, so that asphalt stays asphalt and no border shows.
#pragma once

#include "HealArea.h"

// Replaces the spot's pixels by those of the area `source` away, blended in the gradient
// domain: the copy keeps its own detail while a smooth correction carries its colours to
// meet those round the spot (a Poisson blend). Nothing outside the spot changes. The
// source area, with the ring round it, must lie inside the picture and clear of the spot.
void BlendFromSource(RgbView picture, const HealArea& area, const HealOffset& source);

// One whole texture heal: finds the source, keeps the undo entry exactly as the smooth heal
// does, and blends. Where no source area fits in the picture it heals smoothly instead.
// Returns whether a source area was used.
bool TextureHeal(RgbView picture, const HealSpot& spot, HealUndo& undo);
