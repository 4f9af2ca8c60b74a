// The outline tool on the panel: the rubber band follows the pointer, releases commit
// points, and a finished polygon lands on the group's target layer. The window supplies
// the closing question and what happens around a finish (undo copies, upload), so the
// tool itself asks nothing and touches no GL.
#pragma once

#include <functional>

#include "OutlineTool.h"
#include "Tool.h"

namespace tools {

struct OutlineHooks {
  // A release near point 1: true (Yes) finishes the polygon, false commits the point.
  std::function<bool()> ConfirmFinish;
  // Called with the target's tiles that are about to change, before they change.
  std::function<void(TBuffor_Rysowania& target, TileMask tiles)> BeforeApply;
  // Called after every finish with the tiles that did change (Layer may be null).
  std::function<void(const TileChange& change)> Applied;
};

class OutlineTool : public Tool {
 public:
  explicit OutlineTool(OutlineHooks hooks) : hooks_(std::move(hooks)) {}

  void Hover(EditorState& state, PanelPoint) override;
  void Release(EditorState& state, PanelPoint) override;
  void DoubleClick(EditorState& state, PanelPoint) override;

 private:
  // Both halves of a finish, with the hooks between and after them.
  void Finish(EditorState& state);
  // A finish by a release: the next release starts the next polygon at point 1.
  void FinishAndRestart(EditorState& state);

  OutlineHooks hooks_;
};

}  // namespace tools
