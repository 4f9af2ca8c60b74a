// The box tool of the body, paint-area and tint groups: the user drags a box around the
// car (or the glasshouse), a search finds the object inside it, and its silhouette lands
// on the group's target exactly as a finished polygon would, as one edit. The search is
// handed in (SilhouetteSearch.h has the editor's), so this file knows nothing of how it
// is done nor of threads and widgets.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "EditTransaction.h"
#include "Tool.h"
#include "ToolContext.h"
#include "zmienne.h"

namespace tools {

// Document pixels, clipped to the document.
struct DocumentBox {
  int32_t X = 0, Y = 0, Width = 0, Height = 0;
};

// What a search found: DocWidth x DocHeight bytes, 255 inside the object, 0 outside.
struct FoundShape {
  std::vector<uint8_t> Mask;
  int32_t Width = 0, Height = 0;
};

// Runs to its end before returning; nothing when cancelled or when nothing stood out. A
// search that takes a while keeps the window alive itself, and a cancel that arrives
// meanwhile reaches the tool's Cancel, which raises `cancel`.
using ShapeSearch = std::function<std::optional<FoundShape>(const EditorState& state, const DocumentBox& box,
                                                            const std::atomic<bool>& cancel)>;

class FindBoxTool : public Tool {
 public:
  // Ctrl held at the release subtracts what is found instead of adding it.
  FindBoxTool(const ToolContext& context, ShapeSearch search)
      : edits_(context.Edits), search_(std::move(search)) {}

  static constexpr std::string_view StepName = "FindShape";
  // A box smaller than this on either side is taken for a click and searches nothing.
  static constexpr int32_t MinimumSide = 8;

  void Press(EditorState& state, PanelPoint p) override;
  void Drag(EditorState& state, PanelPoint p) override;
  void Release(EditorState& state, PanelPoint p) override;
  void Cancel(EditorState& state) override;

  bool Searching() const { return searching_; }

  // Writes a found mask to the group's target as a finished polygon: the same softened
  // edge, added, or subtracted when `subtract`; one edit. Public so that a shape found
  // elsewhere goes the same way.
  void Apply(EditorState& state, const FoundShape& shape, bool subtract);

 private:
  DocumentBox BoxOf(const EditorState& state) const;

  model::EditTransaction& edits_;
  ShapeSearch search_;
  bool dragging_ = false;
  bool searching_ = false;
  std::atomic<bool> cancel_{false};
};

}  // namespace tools
