// Paint and tint on the main window: the brush, the eraser and the two opacity drags
// registered with the panel's dispatcher, the size and softness sliders of the paint
// group, clearing the paint or the tint, and the colour chooser's answer. Every one of
// them is one undo step: a stroke or a drag from press to release, an action whole.
#include <QMouseEvent>

#include "Brush.h"
#include "GLPanelView.h"
#include "MainEditor.h"
#include "PaintActions.h"
#include "PointerEvents.h"
#include "EditTransaction.h"
#include "zmienne.h"

using model::ToolMode;

namespace {
constexpr std::string_view ClearPaintStep = "ClearPaint";
constexpr std::string_view ClearTintStep = "ClearTint";
constexpr std::string_view ColourStep = "Colour";
}  // namespace

void TMainEditor::WatchBrushSliders() {
  for (QLabel* slider : {Image3, Image4, Image5, Image6}) slider->installEventFilter(this);
}

void TMainEditor::ResetBrush() {
  state_.Tools.BrushSize = brush::StartSize;
  state_.Tools.BrushSoftness = 1.0f;
  brush::BuildBrush(state_.Tools.Brush, state_.Tools.BrushSize,
                    brush::SoftWidth(state_.Tools.BrushSize, state_.Tools.BrushSoftness));
  Image5->move(Image5->x(), Image3->y() + brush::SizeSliderY(state_.Tools.BrushSize, Image3->height()) - 7);
  Image6->move(Image6->x(), Image4->y() + brush::SoftnessSliderY(state_.Tools.BrushSoftness, Image4->height()) - 7);
}

bool TMainEditor::BrushSliderEvent(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (!pointer::IsPress(event) && type != QEvent::MouseMove) return false;
  const auto* mouse = static_cast<QMouseEvent*>(event);
  // A move with the left button up is not a drag and is left to other handlers.
  if (!(mouse->buttons() & Qt::LeftButton)) return false;
  // Relative to the widget that got the event. With a knob at y 140 on a track at y 100, a move at
  // 5 inside the knob becomes 5 + 140 - 100 = 45 on the track.
  const int y = static_cast<int>(mouse->position().y());
  // A track takes presses and moves; a knob only moves, measured on its track.
  if (watched == Image3) MoveBrushSlider(Image3, Image5, y);
  else if (watched == Image4) MoveBrushSlider(Image4, Image6, y);
  else if (watched == Image5 && type == QEvent::MouseMove) MoveBrushSlider(Image3, Image5, y + Image5->y() - Image3->y());
  else if (watched == Image6 && type == QEvent::MouseMove) MoveBrushSlider(Image4, Image6, y + Image6->y() - Image4->y());
  else return false;
  return true;
}

void TMainEditor::MoveBrushSlider(QLabel* track, QLabel* knob, int y) {
  if (track == Image3) {
    const brush::SizeSliderPosition at = brush::SizeSlider(y, track->height());
    knob->move(knob->x(), track->y() + at.KnobOffset);
    state_.Tools.BrushSize = at.BrushSize;
  } else {
    const brush::SoftnessSliderPosition at = brush::SoftnessSlider(y, track->height());
    knob->move(knob->x(), track->y() + at.KnobOffset);
    state_.Tools.BrushSoftness = at.BrushSoftness;
  }
  brush::BuildBrush(state_.Tools.Brush, state_.Tools.BrushSize,
                    brush::SoftWidth(state_.Tools.BrushSize, state_.Tools.BrushSoftness));
}

void TMainEditor::ClearPaint() {
  const bool clears = !state_.Doc.PaintLayer.IsEmpty();
  if (clears) {
    edits_->Begin(ClearPaintStep);
    edits_->TouchRecords();
    edits_->TouchLayer(LayerRole::PaintMask);
    edits_->TouchLayer(LayerRole::Paint);
  }
  for (const TileChange& change : paint::ClearAllPaint(state_)) MarkTilesDirty(change);
  if (clears) edits_->End();
  BounceUpAll(nullptr);
}

void TMainEditor::ClearTint() {
  const bool clears = !state_.Doc.TintLayer.IsEmpty();
  if (clears) {
    edits_->Begin(ClearTintStep);
    edits_->TouchLayer(LayerRole::Tint);
  }
  MarkTilesDirty(paint::ClearTint(state_));
  if (clears) edits_->End();
  BounceUpAll(nullptr);
}

void TMainEditor::OpenColourChooser() {
  chooserBefore_ = state_.Tools.ChooserColour ? std::make_unique<ColourChoice>(*state_.Tools.ChooserColour) : nullptr;
  ShowPicker(OnShowColourChooser);
}

void TMainEditor::ChooserClosed() {
  const std::unique_ptr<ColourChoice> before = std::move(chooserBefore_);
  ColourChoice* edited = state_.Tools.ChooserColour;
  const bool colourChanged = before && edited && !(*before == *edited);
  const bool recolours =
      model::ToolGroupFromName(state_.Tools.CurrentGroup) == model::ToolGroup::Tint && !state_.Doc.TintLayer.IsEmpty();
  if (!colourChanged && !recolours) return;
  // The chooser's OK has already stored the colour: the step keeps the one it replaced.
  edits_->Begin(ColourStep);
  if (colourChanged) std::swap(*before, *edited);
  edits_->TouchRecords();
  if (colourChanged) std::swap(*before, *edited);
  if (recolours) {
    edits_->TouchLayer(LayerRole::Tint);
    MarkTilesDirty(paint::RecolourTint(state_));
  }
  edits_->End();
}
