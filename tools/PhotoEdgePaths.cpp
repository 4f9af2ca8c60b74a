#include "PhotoEdgePaths.h"

#include <algorithm>

namespace tools {

void PhotoEdgePaths::Prepare(const EditorState& state, Point from) {
  const TBuffor_Rysowania& photo = state.Doc.PhotoLayer;
  width_ = std::min(state.Doc.DocWidth, photo.Width);
  height_ = std::min(state.Doc.DocHeight, photo.Height);
  if (photo.IsEmpty() || width_ <= 0 || height_ <= 0) {
    follower_.Forget();
    return;
  }
  const ptrdiff_t stride = height_ > 1 ? photo.Pixel(0, 1) - photo.Pixel(0, 0) : ptrdiff_t{width_} * 4;
  follower_.BuildMap({photo.Pixel(0, 0), width_, height_, stride}, {from.x, from.y});
}

std::vector<EdgePaths::Point> PhotoEdgePaths::PathTo(Point to) const {
  // Outline points reach one past the last pixel (the document's far edge); the path
  // runs to the pixel beside it and takes the last step itself.
  const vision::PixelPoint inside{std::clamp(to.x, 0, std::max(width_ - 1, 0)),
                                  std::clamp(to.y, 0, std::max(height_ - 1, 0))};
  if (inside.x + 1 < to.x || inside.y + 1 < to.y || to.x < 0 || to.y < 0) return {};
  const std::vector<vision::PixelPoint> found = follower_.PathTo(inside);
  std::vector<Point> path;
  path.reserve(found.size() + 1);
  for (const vision::PixelPoint& p : found) path.push_back({p.x, p.y});
  if (!path.empty() && (inside.x != to.x || inside.y != to.y)) path.push_back(to);
  return path;
}

}  // namespace tools
