/*
 * Traces outlines along image edges with OpenCV's intelligent scissors. BuildMap crops a window
 * around the source, computes the map there and keeps it with the window and source; PathTo then
 * only walks that map, so it returns nothing until a build has succeeded. Callers use picture
 * coordinates, the scissors use window coordinates, and the window's corner converts between them.
 */
#include "EdgeFollower.h"

#include <algorithm>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/imgproc/segmentation.hpp>

namespace vision {

struct EdgeFollower::Map {
  cv::segmentation::IntelligentScissorsMB scissors;
  cv::Rect window;  // picture pixels
  PixelPoint source;
};

EdgeFollower::EdgeFollower(EdgeFollowOptions options) : options_(options) {}
// Defined here, where Map is complete, because unique_ptr needs the full type to delete it.
EdgeFollower::~EdgeFollower() = default;
EdgeFollower::EdgeFollower(EdgeFollower&&) noexcept = default;
EdgeFollower& EdgeFollower::operator=(EdgeFollower&&) noexcept = default;

void EdgeFollower::BuildMap(const RgbaPicture& photo, PixelPoint source) {
  // Dropped first, so rejected input leaves no map rather than a stale one.
  map_.reset();
  if (photo.pixels == nullptr || photo.width <= 0 || photo.height <= 0 || options_.windowSide <= 0) return;
  source.x = std::clamp(source.x, 0, photo.width - 1);
  source.y = std::clamp(source.y, 0, photo.height - 1);
  const int32_t half = options_.windowSide / 2;
  // Clipping can move the source off centre: with side 512 and x = 100, the span -156 to 356
  // becomes 0 to 356, with the source at 100, not 256.
  const cv::Rect window =
      cv::Rect(source.x - half, source.y - half, options_.windowSide, options_.windowSide) &
      cv::Rect(0, 0, photo.width, photo.height);

  const cv::Mat rgba(photo.height, photo.width, CV_8UC4, const_cast<uint8_t*>(photo.pixels),
                     static_cast<size_t>(photo.stride));
  // The channel order does not matter to the edges; the photo's alpha (the selection's
  // inverse, once the body group is left) must not make edges of its own.
  cv::Mat colour;
  cv::cvtColor(rgba(window), colour, cv::COLOR_RGBA2RGB);

  auto map = std::make_unique<Map>();
  map->scissors.setEdgeFeatureCannyParameters(options_.cannyLow, options_.cannyHigh);
  map->scissors.setGradientMagnitudeMaxLimit(options_.gradientLimit);
  map->scissors.applyImage(colour);
  map->scissors.buildMap(cv::Point(source.x - window.x, source.y - window.y));
  map->window = window;
  map->source = source;
  // Stored only once complete, so an OpenCV exception leaves no half-built map.
  map_ = std::move(map);
}

void EdgeFollower::Forget() { map_.reset(); }

bool EdgeFollower::HasMap() const { return map_ != nullptr; }

PixelPoint EdgeFollower::Source() const { return map_ ? map_->source : PixelPoint{}; }

bool EdgeFollower::Reaches(PixelPoint target) const {
  return map_ != nullptr && map_->window.contains(cv::Point(target.x, target.y));
}

std::vector<PixelPoint> EdgeFollower::PathTo(PixelPoint target) const {
  if (!Reaches(target)) return {};
  const cv::Point origin = map_->window.tl();
  std::vector<cv::Point> contour;
  map_->scissors.getContour(cv::Point(target.x, target.y) - origin, contour);
  std::vector<PixelPoint> path;
  path.reserve(contour.size() + 1);
  for (const cv::Point& p : contour) path.push_back({p.x + origin.x, p.y + origin.y});
  // The walk back from the target ends on the source; a path of one point is the source.
  if (path.empty() || !(path.front() == map_->source)) path.insert(path.begin(), map_->source);
  // The check keeps a target equal to the source from appearing twice.
  if (!(path.back() == target)) path.push_back(target);
  return path;
}

}  // namespace vision
