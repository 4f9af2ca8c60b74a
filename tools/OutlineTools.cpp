#include "OutlineTools.h"

namespace tools {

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

void OutlineTool::Hover(EditorState& state, PanelPoint) {
  // The stored pointer is the previous event's: the band lags one move, as the panel's
  // order of handlers has it.
  outline::MoveRubberBand(state, outline::PointUnderPointer(state));
}

void OutlineTool::Release(EditorState& state, PanelPoint at) {
  // The point goes where the button was let go: the lagging band may still hold the
  // position of the event before, far away after a quick jump and click.
  if (state.Tools.OutlineCount >= 0) outline::MoveRubberBand(state, outline::PointAtPanel(state, at.X, at.Y));
  switch (outline::ClassifyRelease(state)) {
    case outline::ReleaseAction::AskToFinish:
      if (confirmFinish_ && confirmFinish_()) return FinishAndRestart(state);
      // No on a full table still has no room for the point: the polygon is finished
      // as it stands, like any other finish.
      if (state.Tools.OutlineCount >= outline::MaxCommittedPoints) return FinishAndRestart(state);
      outline::CommitPoint(state);
      return;
    case outline::ReleaseAction::FinishFull:
      return FinishAndRestart(state);
    case outline::ReleaseAction::Commit:
      outline::CommitPoint(state);
      return;
  }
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

}  // namespace tools
