// Long operations with the busy picture up: either on the window's own thread with the
// window disabled (the lowering, mirroring the document), or on a worker thread while
// the window keeps drawing and takes no input but the ways to cancel (the box tools'
// search), so nothing can change the document under the work.
#pragma once

#include <functional>

class QLabel;
class QWidget;

class BusyWork {
 public:
  BusyWork(QWidget& window, QLabel& busyPicture) : window_(window), busyPicture_(busyPicture) {}

  // The busy picture and a disabled window while `work` runs; the picture is drawn first.
  void While(const std::function<void()>& work);
  // `work` on a worker thread; returns once it has. Escape, the right button or closing
  // a window call `cancel` (once), which must make the work end soon.
  void OnWorker(const std::function<void()>& work, std::function<void()> cancel);

 private:
  QWidget& window_;
  QLabel& busyPicture_;
};
