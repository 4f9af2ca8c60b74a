#include "BrushStrokeTool.h"

#include "ToolTable.h"

namespace tools {

void BrushStrokeTool::Press(EditorState& state, PanelPoint) {
  EndStroke();  // a press without its release (the button let go off the panel)
  inStroke_ = true;
  step_.Start(kind_ == Kind::Paint ? PaintStepName : EraseStepName, false);
  Stamp(state);
}

void BrushStrokeTool::Drag(EditorState& state, PanelPoint) {
  // A drag that began as a pan (Space) or elsewhere has no stroke to extend.
  if (inStroke_) Stamp(state);
}

void BrushStrokeTool::Release(EditorState&, PanelPoint) { EndStroke(); }

void BrushStrokeTool::Cancel(EditorState&) { EndStroke(); }

void BrushStrokeTool::Stamp(EditorState& state) {
  const TBrush& brush = state.Tools.Brush;
  const paint::CellOrigin origin = paint::BrushOrigin(brush, paint::StampPointUnderPointer(state), state.View.Zoom);
  if (state.Doc.PaintLayer.IsEmpty()) return;
  // The four corner tiles cover every pixel the stamp can change.
  const TileMask tiles = paint::StampTiles(brush, origin, state.Doc.PaintLayer);
  step_.Touch(state.Doc.PaintLayer, tiles);
  if (kind_ == Kind::Paint) step_.Touch(state.Doc.PaintColourLayer, tiles);
  const paint::StampLayers layers = paint::PaintLayers(state);
  if (kind_ == Kind::Paint)
    paint::StampPaint(brush, origin, state.Doc.PaintColour.Colour, layers);
  else
    paint::StampErase(brush, origin, layers);
}

void BrushStrokeTool::EndStroke() {
  if (!inStroke_) return;
  inStroke_ = false;
  step_.Finish();
}

std::unique_ptr<Tool> MakeBrushStrokeTool(const ToolRow& row, const ToolContext& context) {
  return std::make_unique<BrushStrokeTool>(
      row.Mode == model::ToolMode::ModeErase ? BrushStrokeTool::Kind::Erase : BrushStrokeTool::Kind::Paint, context);
}

}  // namespace tools
