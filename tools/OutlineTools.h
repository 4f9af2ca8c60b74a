// The outline tool on the panel: the rubber band follows the pointer, releases commit
// points, and a finished polygon lands on the group's target layer as one edit. The
// closing question is the shell's to ask.
#pragma once

#include <string_view>

#include "EditTransaction.h"
#include "OutlineTool.h"
#include "Tool.h"
#include "ToolContext.h"

namespace tools {

// Closes the open outline and lands it on the group's target as one edit named `name`:
// the target's tiles are copied before they change, and so are the records (a paint-area
// polygon turns the paint area on). Nothing to land leaves no step.
void FinishAsEdit(EditorState& state, model::EditTransaction& edits, std::string_view name);

class OutlineTool : public Tool {
 public:
  // A release near point 1 asks the shell whether to finish: Yes finishes the polygon,
  // No commits the point. Without a way to ask, the point is committed.
  explicit OutlineTool(const ToolContext& context) : edits_(context.Edits), shell_(context.Shell) {}
  static constexpr std::string_view FinishQuestion = "ZakonczycEdycjeZaznaczenia";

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
  const ShellOffers& shell_;
};

}  // namespace tools
