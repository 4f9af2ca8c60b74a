// The outline tool on the panel: the rubber band follows the pointer, releases commit
// points, and a finished polygon lands on the group's target layer as one edit. The
// window supplies the closing question, so the tool itself asks nothing.
#pragma once

#include <functional>

#include "EditTransaction.h"
#include "OutlineTool.h"
#include "Tool.h"

namespace tools {

// Closes the open outline and lands it on the group's target as one edit named `name`:
// the target's tiles are copied before they change, and so are the records (a paint-area
// polygon turns the paint area on). Nothing to land leaves no step.
void FinishAsEdit(EditorState& state, model::EditTransaction& edits, std::string_view name);

class OutlineTool : public Tool {
 public:
  // A release near point 1 asks `confirmFinish`: true (Yes) finishes the polygon, false
  // commits the point. Unset, the point is committed.
  OutlineTool(model::EditTransaction& edits, std::function<bool()> confirmFinish)
      : edits_(edits), confirmFinish_(std::move(confirmFinish)) {}

  // A paint-area polygon turns the paint area on, so the step keeps the records too.
  static constexpr std::string_view StepName = "Outline";

  void Hover(EditorState& state, PanelPoint) override;
  void Release(EditorState& state, PanelPoint) override;
  void DoubleClick(EditorState& state, PanelPoint) override;

 private:
  // Both halves of a finish, the target's tiles copied between them.
  void Finish(EditorState& state);
  // A finish by a release: the next release starts the next polygon at point 1.
  void FinishAndRestart(EditorState& state);

  model::EditTransaction& edits_;
  std::function<bool()> confirmFinish_;
};

}  // namespace tools
