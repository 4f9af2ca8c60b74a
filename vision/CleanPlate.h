// The scene behind an object, invented from the rest of the picture: every pixel of a
// hole is taken from somewhere outside it so that texture continues (walls, trees, sky
// carry on behind a car that is moved away), not smeared in from the hole's edge.
//
// The fill is exemplar-based: the patches of the picture outside the hole that fit best
// are searched for (PatchMatch), coarse to fine, and the hole is rebuilt from them. The
// result depends only on the input: the same picture and hole give the same bytes on any
// number of threads.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Silhouette.h"

namespace vision {

// RGBA rows to write into, 4 bytes a pixel.
struct RgbaCanvas {
  uint8_t* pixels = nullptr;
  int32_t width = 0, height = 0;
  ptrdiff_t stride = 0;
};

struct PlateRequest {
  // Its colours outside the hole are the scene; inside they are never read.
  RgbaPicture picture;
  // width * height bytes, row-major: non-zero marks a pixel to invent.
  const uint8_t* hole = nullptr;
  // Only hole pixels at most this many rows below a pixel outside the hole (in the same
  // column, the row above the picture counting as outside) are filled: a body lowered by
  // up to that much never uncovers the others. Negative fills the whole hole.
  int32_t reach = -1;
};

struct PlateOptions {
  // The coarsest level of the search has its long side at most this.
  int32_t coarsestSide = 160;
  // Rounds of search and rebuild on the coarsest level, on each finer one, and on the
  // finest one searched (a quarter of the picture's size, or more when it is small).
  int32_t coarseRounds = 5;
  int32_t fineRounds = 2;
  int32_t finestRounds = 1;
  // A source far from the pixel it fills costs more, as the scene beside a hole is the
  // likeliest to carry on behind it, and a photo's scene lies in layers across it (sky,
  // trees, a wall, the road): at these distances, as fractions of the picture's long
  // side, a patch costs as much as 15 levels of difference in every channel.
  double reachAcross = 1.0;
  double reachUpDown = 0.1;
};

// Writes the invented scene into `plate` (the picture's size): colours and alpha 255 on
// the filled pixels, transparent black everywhere else. False, with `plate` transparent,
// when there is nothing to fill or nothing outside the hole to take it from.
bool FillBehind(const PlateRequest& request, const RgbaCanvas& plate, const PlateOptions& options = {});

}  // namespace vision
