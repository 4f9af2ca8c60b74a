// The outline tool's edge paths over the document's photo, found by the image analysis's
// edge follower.
#pragma once

#include "EdgeFollower.h"
#include "EdgePaths.h"

namespace tools {

class PhotoEdgePaths : public EdgePaths {
 public:
  explicit PhotoEdgePaths(vision::EdgeFollowOptions options = {}) : follower_(options) {}

  void Prepare(const EditorState& state, Point from) override;
  std::vector<Point> PathTo(Point to) const override;

 private:
  vision::EdgeFollower follower_;
  int32_t width_ = 0, height_ = 0;
};

}  // namespace tools
