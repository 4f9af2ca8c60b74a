// Where the outline tool's band finds its way along the photo's edges. The tool only
// asks; the answer comes from the image analysis, wired in by whoever builds the tool.
#pragma once

#include <vector>

#include "zmienne.h"

namespace tools {

class EdgePaths {
 public:
  using Point = ToolScratch::OutlinePoint;
  virtual ~EdgePaths() = default;
  // Makes paths from `from` ready over the document's photo as it is now. The one slow
  // call: the tool makes it once after each committed point, on the first move that
  // needs it.
  virtual void Prepare(const EditorState& state, Point from) = 0;
  // The path from the prepared point to `to` along the strongest edges, both ends
  // included, each point next to the one before; empty when nothing is prepared or `to`
  // lies beyond the prepared reach, where the band is a straight line.
  virtual std::vector<Point> PathTo(Point to) const = 0;
};

}  // namespace tools
