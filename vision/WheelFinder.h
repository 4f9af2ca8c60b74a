// Finds the rim of the wheel the user clicked into: the ellipse where the rim's metal
// meets the tyre's rubber. Rays leave the click in every direction; along each, the
// places where the picture steps from bright down to a dark band (metal to rubber) are
// the edges the ellipse fit chooses from. Of the closed edges round the found centre
// (the brake disc, the rim, the tyre's shaded shoulder) the rim is the one with spokes
// and gaps inside and even rubber outside. A last round casts the rays again from the
// centre, where they cross the rim square on, and fits once more.
#pragma once

#include <optional>

#include "Ellipse.h"
#include "RgbaPicture.h"

namespace vision {

struct WheelSearchOptions {
  int rays = 180;
  // How far from the click a rim's edge may lie, as a share of the picture's shorter side.
  double reach = 0.45;
  // The smallest rim, in pixels across: below it the lip, the spokes and the gaps between
  // them are a pixel or two wide and the rim's edge cannot be told from the tyre's.
  double smallestDiameter = 30;
  // The second round's rays, and how far in and out of the first fit they look.
  int refineRays = 360;
  double refineBand = 0.12;
  // A found rim is trusted when at least this share of the second round's rays see it,
  // no stretch of it wider than `widestGap` radians goes unseen, and its edges lie within
  // `tolerance` (pixels, or the share of the short semi-axis if larger) of it.
  double supportShare = 0.55;
  double widestGap = 1.2;
  double tolerance = 1.3;
  double relativeTolerance = 0.025;
  // A wheel stands upright: seen from the side it is round, turned away it narrows, and
  // only a camera high above would flatten it. A rim whose box is less tall than this
  // share of its width is something else (a window's edge, a body line).
  double upright = 0.8;
};

// The rim's ellipse in picture pixels (pixel (x, y) covering x .. x + 1, y .. y + 1, as in
// the document), or none when no rim stands out around the click
// with the confidence above: the click lies outside the picture or outside any rim, the
// rim is too small, or too little of it shows.
std::optional<model::Ellipse> FindWheelRim(const RgbaPicture& photo, model::Point2 click,
                                           const WheelSearchOptions& options = {});

}  // namespace vision
