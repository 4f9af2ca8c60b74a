// Paths along the photo's strongest edges, for outlines that snap to the car: a map of
// the cheapest paths from one point is built over a window around it, and then any point
// of the window is reached by following the map back. Plain buffers in and out, so
// callers never see the image library underneath.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "RgbaPicture.h"

namespace vision {

struct PixelPoint {
  int32_t x = 0, y = 0;
  bool operator==(const PixelPoint&) const = default;
};

struct EdgeFollowOptions {
  // The map covers a square this many pixels wide centred on its point (clipped to the
  // picture): building costs about the square's area, each path only its length.
  int32_t windowSide = 512;
  // Edges are found with Canny's detector between these gradient thresholds; weaker
  // ones (the road's grain, faint reflections) cost as much as no edge at all. Low enough
  // for a black car's edge against dark shade to count.
  double cannyLow = 16, cannyHigh = 48;
  // Gradients at or above this strength all count as the strongest edge, so a glaring
  // highlight does not make the car's own, duller edge beside it look weak. 0: no limit.
  float gradientLimit = 80;
};

class EdgeFollower {
 public:
  explicit EdgeFollower(EdgeFollowOptions options = {});
  ~EdgeFollower();
  EdgeFollower(EdgeFollower&&) noexcept;
  EdgeFollower& operator=(EdgeFollower&&) noexcept;

  // Builds the map from `source` (held within the picture) over the window around it. The
  // photo's pixels are read here only; the map keeps what it needs.
  void BuildMap(const RgbaPicture& photo, PixelPoint source);
  void Forget();
  bool HasMap() const;
  // The point the map was built from.
  PixelPoint Source() const;
  // True when paths can reach `target`: a map exists and the target lies in its window.
  bool Reaches(PixelPoint target) const;

  // The path from the map's source to `target` along the strongest edges, both ends
  // included, each point one of the previous one's eight neighbours. Empty when the map
  // does not reach the target.
  std::vector<PixelPoint> PathTo(PixelPoint target) const;

 private:
  struct Map;
  EdgeFollowOptions options_;
  std::unique_ptr<Map> map_;
};

}  // namespace vision
