// The paint group's brush sliders: a track and a knob for the brush size and for its
// softness. A press on a track or a drag of a knob sets the brush and builds it again.
#pragma once

#include <QObject>

class QLabel;
struct EditorState;

class BrushSliders : public QObject {
 public:
  BrushSliders(EditorState& state, QLabel& sizeTrack, QLabel& softnessTrack, QLabel& sizeKnob,
               QLabel& softnessKnob);

  // The start-up brush, with the knobs where they show it.
  void Reset();
  // They show only while painting.
  void Show(bool shown);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Move(QLabel& track, QLabel& knob, int y);
  void BuildBrush();

  EditorState& state_;
  QLabel &sizeTrack_, &softnessTrack_, &sizeKnob_, &softnessKnob_;
};
