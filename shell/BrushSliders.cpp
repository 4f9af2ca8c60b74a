/*
 * Turns pointer events on two slider tracks and their knobs into a brush size and softness, and
 * rebuilds the brush after each change. The event filter reduces an event to a height on one
 * track, Move turns that height into a value and a knob place, and BuildBrush makes the brush from
 * both values. Size, softness and brush live in the shared EditorState, so they must be written
 * there before the rebuild reads them.
 */
#include "BrushSliders.h"

#include <QLabel>
#include <QMouseEvent>

#include "Brush.h"
#include "PointerEvents.h"
#include "zmienne.h"

BrushSliders::BrushSliders(EditorState& state, QLabel& sizeTrack, QLabel& softnessTrack, QLabel& sizeKnob,
                           QLabel& softnessKnob)
    : state_(state),
      sizeTrack_(sizeTrack),
      softnessTrack_(softnessTrack),
      sizeKnob_(sizeKnob),
      softnessKnob_(softnessKnob) {
  for (QLabel* slider : {&sizeTrack_, &softnessTrack_, &sizeKnob_, &softnessKnob_}) slider->installEventFilter(this);
}

// The soft width is worked out from the size as well as the softness, so a change of either needs
// the whole brush built again.
void BrushSliders::BuildBrush() {
  brush::BuildBrush(state_.Tools.Brush, state_.Tools.BrushSize,
                    brush::SoftWidth(state_.Tools.BrushSize, state_.Tools.BrushSoftness));
}

void BrushSliders::Reset() {
  state_.Tools.BrushSize = brush::StartSize;
  state_.Tools.BrushSoftness = 1.0f;
  BuildBrush();
  // move() takes the parent's coordinates, so the track's top is added to the place on the track:
  // a track at 100 and a slider place of 20 put the knob at 113. Only the height changes.
  sizeKnob_.move(sizeKnob_.x(),
                 sizeTrack_.y() + brush::SizeSliderY(state_.Tools.BrushSize, sizeTrack_.height()) - 7);
  softnessKnob_.move(softnessKnob_.x(), softnessTrack_.y() +
                                            brush::SoftnessSliderY(state_.Tools.BrushSoftness,
                                                                   softnessTrack_.height()) - 7);
}

void BrushSliders::Show(bool shown) {
  for (QLabel* slider : {&sizeTrack_, &softnessTrack_, &sizeKnob_, &softnessKnob_}) slider->setVisible(shown);
}

bool BrushSliders::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (!pointer::IsPress(event) && type != QEvent::MouseMove) return false;
  const auto* mouse = static_cast<QMouseEvent*>(event);
  if (!(mouse->buttons() & Qt::LeftButton)) return false;
  // The height is relative to the watched label, so a knob's is shifted onto its track below: 5
  // inside a knob at 150, over a track at 100, becomes 55.
  const int y = static_cast<int>(mouse->position().y());
  // A track takes presses and moves; a knob only moves, measured on its track.
  if (watched == &sizeTrack_) Move(sizeTrack_, sizeKnob_, y);
  else if (watched == &softnessTrack_) Move(softnessTrack_, softnessKnob_, y);
  else if (watched == &sizeKnob_ && type == QEvent::MouseMove)
    Move(sizeTrack_, sizeKnob_, y + sizeKnob_.y() - sizeTrack_.y());
  else if (watched == &softnessKnob_ && type == QEvent::MouseMove)
    Move(softnessTrack_, softnessKnob_, y + softnessKnob_.y() - softnessTrack_.y());
  else return false;
  return true;
}

// A drag can carry y above or below the track, and it is handed on as it is. Knob place and value
// come from the same result, so they agree.
void BrushSliders::Move(QLabel& track, QLabel& knob, int y) {
  if (&track == &sizeTrack_) {
    const brush::SizeSliderPosition at = brush::SizeSlider(y, track.height());
    knob.move(knob.x(), track.y() + at.KnobOffset);
    state_.Tools.BrushSize = at.BrushSize;
  } else {
    const brush::SoftnessSliderPosition at = brush::SoftnessSlider(y, track.height());
    knob.move(knob.x(), track.y() + at.KnobOffset);
    state_.Tools.BrushSoftness = at.BrushSoftness;
  }
  BuildBrush();
}
