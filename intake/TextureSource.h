// Where the texture heal copies its grain from: the nearby area whose ring of pixels best
// matches the ring round the flaw. Candidates lie within a few radii of the spot, never
// overlap the flaw (neither with their inside nor with their ring) and lie wholly inside
// the picture.
#pragma once

#include <optional>

#include "HealArea.h"

// How far the area `source` away is from what the flaw's surroundings ask for; lower is
// closer. It weighs how the two rings' patterns follow each other (the correlation of
// their deviations from their own mean colours, so a line or an edge running through the
// ring lines up), how strong their grain and contrast are (a smooth patch must not beat a
// grainy one just because random grain correlates with nothing), lightly how far their
// colours are apart (the blend evens out a difference of shade, not of material), and,
// the less the rings' patterns line up, whether the source's inside carries the same
// grain at its ring's shade without a stain or a shadow's edge in it.
double RingMismatch(const RgbView& picture, const HealArea& area, const HealOffset& source);

// Every candidate offset on a grid first, over thinned samples; then the best few are
// refined down to single pixels over closer samples. None when no candidate fits the
// picture.
std::optional<HealOffset> FindTextureSource(const RgbView& picture, const HealArea& area);

// Candidates are centred no farther than this from the spot, on either axis.
int32_t TextureSourceReach(const HealArea& area);
