// The outline tool on the panel: the rubber band follows the pointer, releases commit
// points, and a finished polygon lands on the group's target layer as one edit. The
// closing question is the shell's to ask.
//
// Beside the straight band the tool has a second way of working: the band follows the
// photo's strongest edges from the last committed point to the pointer, and a release
// commits the whole path, thinned to within a pixel. Shift held switches between the
// two while it is down; E latches the other one.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "EdgePaths.h"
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
  // No commits the point. Without a way to ask, the point is committed. Without `edges`
  // the band is always straight and E means nothing to the tool.
  explicit OutlineTool(const ToolContext& context, std::unique_ptr<EdgePaths> edges = nullptr)
      : edits_(context.Edits), shell_(context.Shell), edges_(std::move(edges)) {}
  static constexpr std::string_view FinishQuestion = "ZakonczycEdycjeZaznaczenia";

  // A paint-area polygon turns the paint area on, so the step keeps the records too.
  static constexpr std::string_view StepName = "Outline";
  // The committed path keeps every pixel of the edge within this many pixels.
  static constexpr double PathTolerance = 1.0;

  void Hover(EditorState& state, PanelPoint) override;
  void Release(EditorState& state, PanelPoint) override;
  void DoubleClick(EditorState& state, PanelPoint) override;
  bool Key(EditorState& state, int32_t key, bool pressed, KeyModifiers held) override;
  int32_t CursorCode(const EditorState& state) const override;
  ToolHint Hint(const EditorState& state) const override;

  // True while the band follows the photo's edges: E latched or Shift held, not both.
  bool FollowingEdges() const { return edges_ != nullptr && latched_ != shiftHeld_; }

 private:
  using Point = outline::OutlinePoint;

  // Both halves of a finish, the target's tiles copied between them.
  void Finish(EditorState& state);
  // A finish by a release: the next release starts the next polygon at point 1.
  void FinishAndRestart(EditorState& state);
  // The thinned edge path from the last committed point to `to`, both ends included;
  // empty when the band is straight there (the mode is off, no point is committed yet, or
  // `to` lies beyond the paths' reach).
  std::vector<Point> EdgePathTo(EditorState& state, Point to);
  // The band's bends towards entry OutlineCount + 1, after a move or a change of mode.
  void UpdateBand(EditorState& state);
  // Commits `points` in order, as releases there would. False when the table filled
  // first: the polygon has then been finished.
  bool CommitPoints(EditorState& state, std::span<const Point> points);
  // The closing release answered Yes: the path to point 1 is committed, then finished.
  void FinishAlongEdges(EditorState& state);

  model::EditTransaction& edits_;
  const ShellOffers& shell_;
  std::unique_ptr<EdgePaths> edges_;
  bool latched_ = false;
  bool shiftHeld_ = false;
  bool eDown_ = false;  // a held E repeats its press; only the first one toggles
  // What the prepared paths were made from: the point, the document's edit version and
  // the photo's revision. Any of them changed, they are made again.
  struct Prepared {
    Point From;
    uint64_t Version = 0, Revision = 0;
  };
  std::optional<Prepared> prepared_;
};

}  // namespace tools
