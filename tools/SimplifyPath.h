// Thins a path of pixels to the few points that draw it within a tolerance, so an
// outline that follows a photo's edge costs tens of points, not one per pixel.
#pragma once

#include <span>
#include <vector>

#include "zmienne.h"

namespace outline {

// Douglas-Peucker: keeps both ends and, between them, the fewest points such that every
// dropped point lies within `tolerance` of the segment joining the kept points on either
// side of it. Whatever the path's length, the result is no longer than the path.
std::vector<ToolScratch::OutlinePoint> SimplifyPath(std::span<const ToolScratch::OutlinePoint> path,
                                                    double tolerance = 1.0);

}  // namespace outline
