// View navigation of the main window: the hidden scroll bars as clamped holders of the
// scroll positions, the 1:1 button, the hidden "+" and "-", the wheel over the picture
// and the view's keys. The arithmetic is model::ViewTransform's; this turns events into
// calls on it and puts the result into the state and the scroll bars.
#pragma once

#include <QObject>
#include <QPoint>

#include "ViewTransform.h"

struct EditorState;
struct MainEditorControls;
class QWheelEvent;
class QWidget;

class ViewNavigation : public QObject {
 public:
  // The keys are the window's shortcuts.
  ViewNavigation(EditorState& state, const MainEditorControls& controls, QWidget& window);

  // The scroll bars first (their maxima clamp, their handlers move ScrollX and ScrollY),
  // then the rest of the view; the next tick shows it.
  void Apply(const model::ViewTransform& view);
  // The scroll bars take the view the state holds, which the tools change.
  void Follow();
  // The document's size may have come back or gone (undo, redo): the ranges follow it.
  void FitRangesToDocument();
  // The whole document on the panel again, or 1:1.
  void ZoomToFit();
  void ZoomOneToOne();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // `edit` changes the state's view, which is then applied.
  template <typename Edit>
  void Alter(Edit edit);
  bool Wheel(QWheelEvent* event);

  EditorState& state_;
  const MainEditorControls& controls_;
  QPoint wheelRest_;  // wheel turns smaller than a notch, kept for the next event
};
