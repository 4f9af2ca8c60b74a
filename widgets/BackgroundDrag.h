// Moving a borderless window by its background: a press of any button starts, each move
// shifts the window by the pointer's offset from the press point, a release ends.
#pragma once

#include <QEvent>
#include <QMouseEvent>
#include <QPoint>
#include <QWidget>

#include "PointerEvents.h"

class BackgroundDrag {
 public:
  // The pointer events a window's pictures and background react to.
  static bool IsPointerEvent(const QEvent* event) { return pointer::IsPointerEvent(event); }

  // Handles `event` when it is a pointer event on `background`; tells whether it was.
  bool HandleOn(const QObject* background, const QObject* watched, QWidget& window, QEvent* event) {
    if (watched != background || !IsPointerEvent(event)) return false;
    Handle(window, event);
    return true;
  }

  // `event` is a press, move or release on a background that moves with the window.
  void Handle(QWidget& window, QEvent* event) {
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        if (!moving_) {
          moving_ = true;
          pressPoint_ = at;
        }
        break;
      // The background moves with the window, so the press point stays where it was.
      case QEvent::MouseMove:
        if (moving_) window.move(window.pos() + at - pressPoint_);
        break;
      default: moving_ = false; break;
    }
  }

 private:
  bool moving_ = false;
  QPoint pressPoint_;
};
