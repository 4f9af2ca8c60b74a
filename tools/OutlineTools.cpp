#include "OutlineTools.h"

#include <QtCore/qnamespace.h>
#include <span>

#include "PhotoEdgePaths.h"
#include "SimplifyPath.h"
#include "ToolTable.h"

namespace tools {

namespace {

constexpr const char* PlainHint = "PodpowiedzObrys";
constexpr const char* EdgesHint = "PodpowiedzObrysKrawedzie";

bool SamePoint(outline::OutlinePoint a, outline::OutlinePoint b) { return a.x == b.x && a.y == b.y; }

}  // namespace

void FinishAsEdit(EditorState& state, model::EditTransaction& edits, std::string_view name) {
  const TileMask about = outline::CloseAndFeather(state);
  const bool changes = state.Tools.OutlineTarget != nullptr && !about.Empty();
  if (changes) {
    edits.Begin(name);
    edits.TouchRecords();
    edits.Touch(*state.Tools.OutlineTarget, about);
  }
  MarkTilesDirty(outline::ApplyFinished(state));
  if (changes) edits.End();
}

void OutlineTool::Hover(EditorState& state, PanelPoint p) {
  shiftHeld_ = p.Held.Shift;
  // The stored pointer is the previous event's: the band lags one move, as the panel's
  // order of handlers has it.
  outline::MoveRubberBand(state, outline::PointUnderPointer(state));
  UpdateBand(state);
}

void OutlineTool::Release(EditorState& state, PanelPoint at) {
  shiftHeld_ = at.Held.Shift;
  // The point goes where the button was let go: the lagging band may still hold the
  // position of the event before, far away after a quick jump and click.
  if (state.Tools.OutlineCount >= 0) outline::MoveRubberBand(state, outline::PointAtPanel(state, at.X, at.Y));
  switch (outline::ClassifyRelease(state)) {
    case outline::ReleaseAction::AskToFinish:
      if (shell_.Ask && shell_.Ask(FinishQuestion)) return FinishAlongEdges(state);
      // No on a full table still has no room for the point: the polygon is finished
      // as it stands, like any other finish.
      if (state.Tools.OutlineCount >= outline::MaxCommittedPoints) return FinishAndRestart(state);
      break;
    case outline::ReleaseAction::FinishFull:
      return FinishAndRestart(state);
    case outline::ReleaseAction::Commit:
      break;
  }
  const int32_t n = state.Tools.OutlineCount;
  const std::vector<Point> path = n > 0 ? EdgePathTo(state, state.Tools.OutlinePoints[n + 1]) : std::vector<Point>{};
  // A straight band, or a path that runs straight anyway, is the one point of a click.
  if (path.size() <= 2) {
    outline::CommitPoint(state);
    return;
  }
  CommitPoints(state, std::span(path).subspan(1));
}

bool OutlineTool::CommitPoints(EditorState& state, std::span<const Point> points) {
  for (const Point& point : points) {
    // The path may not fit: the table takes what it can, and the polygon is finished
    // there, as a release on a full table finishes it.
    if (state.Tools.OutlineCount >= outline::MaxCommittedPoints) {
      FinishAndRestart(state);
      return false;
    }
    outline::MoveRubberBand(state, point);
    outline::CommitPoint(state);
  }
  return true;
}

void OutlineTool::FinishAlongEdges(EditorState& state) {
  if (state.Tools.OutlineCount > 0) {
    const std::vector<Point> path = EdgePathTo(state, state.Tools.OutlinePoints[1]);
    // The path's end is point 1 itself, which the finish closes onto.
    if (path.size() > 2 && !CommitPoints(state, std::span(path).subspan(1, path.size() - 2))) return;
  }
  FinishAndRestart(state);
}

void OutlineTool::FinishAndRestart(EditorState& state) {
  Finish(state);
  state.Tools.OutlineCount = 0;
}

void OutlineTool::DoubleClick(EditorState& state, PanelPoint) {
  if (state.Tools.ToolMode != outline::OutlineToolMode || state.Tools.OutlineCount <= 1) return;
  Finish(state);
}

void OutlineTool::Finish(EditorState& state) {
  FinishAsEdit(state, edits_, StepName);
}

std::vector<outline::OutlinePoint> OutlineTool::EdgePathTo(EditorState& state, Point to) {
  const int32_t n = state.Tools.OutlineCount;
  if (!FollowingEdges() || n <= 0 || n > outline::MaxCommittedPoints) return {};
  const Point from = state.Tools.OutlinePoints[n];
  const Prepared now{from, edits_.Version(), state.Doc.PhotoLayer.Revision};
  if (!prepared_ || !SamePoint(prepared_->From, from) || prepared_->Version != now.Version ||
      prepared_->Revision != now.Revision) {
    edges_->Prepare(state, from);
    prepared_ = now;
  }
  const std::vector<Point> path = edges_->PathTo(to);
  if (path.empty()) return {};
  return outline::SimplifyPath(path, PathTolerance);
}

void OutlineTool::UpdateBand(EditorState& state) {
  state.Tools.OutlineBand.clear();
  const int32_t n = state.Tools.OutlineCount;
  if (n <= 0 || n > outline::MaxCommittedPoints) return;
  const std::vector<Point> path = EdgePathTo(state, state.Tools.OutlinePoints[n + 1]);
  if (path.size() > 2) state.Tools.OutlineBand.assign(path.begin() + 1, path.end() - 1);
}

bool OutlineTool::Key(EditorState& state, int32_t key, bool pressed, KeyModifiers held) {
  if (key == Qt::Key_Shift) {
    // Shift works however it is used with other keys, so it is heard and passed on.
    shiftHeld_ = pressed;
    UpdateBand(state);
    return false;
  }
  if (key != Qt::Key_E || edges_ == nullptr || held.Ctrl) return false;
  if (pressed && !eDown_) {
    latched_ = !latched_;
    UpdateBand(state);
  }
  eDown_ = pressed;
  return true;
}

int32_t OutlineTool::CursorCode(const EditorState& state) const {
  if (state.Tools.ToolMode != outline::OutlineToolMode) return Tool::CursorCode(state);
  return OutlineCursorNumber(state.Tools.OutlineSubtract != 0, FollowingEdges());
}

ToolHint OutlineTool::Hint(const EditorState&) const {
  if (edges_ == nullptr) return {};
  return {FollowingEdges() ? EdgesHint : PlainHint, {}};
}

std::unique_ptr<Tool> MakeOutlineTool(const ToolRow&, const ToolContext& context) {
  return std::make_unique<OutlineTool>(context, std::make_unique<PhotoEdgePaths>());
}

}  // namespace tools
