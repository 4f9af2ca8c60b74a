// Moving a borderless window by dragging its background picture: a press of any button
// starts the move, every move shifts the window by the pointer's offset from the press
// point, a release ends it.
#pragma once

#include <QEvent>
#include <QMouseEvent>
#include <QPoint>
#include <QWidget>

class WindowDrag {
 public:
  // `event` is a mouse event on a picture that moves with the window.
  void Handle(QWidget& window, QEvent* event) {
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    switch (event->type()) {
      case QEvent::MouseButtonPress:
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
