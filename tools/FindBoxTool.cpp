#include "FindBoxTool.h"

#include <algorithm>
#include <cstring>

#include "OutlineTool.h"
#include "OutlineTools.h"
#include "SilhouetteSearch.h"
#include "ToolTable.h"

namespace tools {

void FindBoxTool::Press(EditorState& state, PanelPoint p) {
  if (searching_) return;
  Tool::Press(state, p);
  dragging_ = true;
  state.Tools.FindBoxShown = true;
  state.Tools.FindBoxFrom = state.Tools.FindBoxTo = outline::PointAtPanel(state, p.X, p.Y);
}

void FindBoxTool::Drag(EditorState& state, PanelPoint p) {
  if (!dragging_ || searching_) return;
  state.Tools.FindBoxTo = outline::PointAtPanel(state, p.X, p.Y);
}

DocumentBox FindBoxTool::BoxOf(const EditorState& state) const {
  const auto [x0, x1] = std::minmax(state.Tools.FindBoxFrom.x, state.Tools.FindBoxTo.x);
  const auto [y0, y1] = std::minmax(state.Tools.FindBoxFrom.y, state.Tools.FindBoxTo.y);
  return {x0, y0, x1 - x0, y1 - y0};
}

void FindBoxTool::Release(EditorState& state, PanelPoint p) {
  if (!dragging_ || searching_) return;
  dragging_ = false;
  state.Tools.FindBoxTo = outline::PointAtPanel(state, p.X, p.Y);
  const DocumentBox box = BoxOf(state);
  // The modifier counts where the button comes up, as the user decides while dragging.
  const bool subtract = p.Held.Ctrl;
  if (box.Width < MinimumSide || box.Height < MinimumSide || !search_ || state.Tools.OutlineTarget == nullptr) {
    state.Tools.FindBoxShown = false;
    return;
  }
  cancel_ = false;
  searching_ = true;
  // The box stays on the picture while the search runs, to show what is being looked at.
  const std::optional<FoundShape> found = search_(state, box, cancel_);
  searching_ = false;
  state.Tools.FindBoxShown = false;
  if (cancel_ || !found) return;
  Apply(state, *found, subtract);
}

void FindBoxTool::Cancel(EditorState& state) {
  cancel_ = true;
  dragging_ = false;
  state.Tools.FindBoxShown = false;
}

void FindBoxTool::Apply(EditorState& state, const FoundShape& shape, bool subtract) {
  if (state.Tools.OutlineTarget == nullptr ||
      shape.Mask.size() < static_cast<size_t>(shape.Width) * shape.Height)
    return;
  // The shape takes the place of a polygon's filled edges on a clean scratch; closing it
  // then adds no edge (no points), and the rest is the polygon's own finish.
  const int32_t keptSubtract = state.Tools.OutlineSubtract;
  outline::ResetOutline(state);
  uint8_t* scratch = outline::Scratch(state);
  const int32_t width = std::min({shape.Width, state.Doc.DocWidth, outline::ScratchSide});
  const int32_t height = std::min({shape.Height, state.Doc.DocHeight, outline::ScratchSide});
  for (int32_t y = 0; y < height; ++y)
    std::memcpy(scratch + static_cast<size_t>(y) * outline::ScratchSide,
                shape.Mask.data() + static_cast<size_t>(y) * shape.Width, static_cast<size_t>(width));
  state.Tools.OutlineClosed = false;
  state.Tools.OutlineCount = 0;
  state.Tools.OutlineSubtract = subtract ? 1 : 0;

  FinishAsEdit(state, edits_, StepName);

  outline::AbandonOutline(state);
  state.Tools.OutlineSubtract = keptSubtract;
}

std::unique_ptr<Tool> MakeFindBoxTool(const ToolRow&, const ToolContext& context) {
  return std::make_unique<FindBoxTool>(context, SilhouetteSearch(context.Shell));
}

}  // namespace tools
