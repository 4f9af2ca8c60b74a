/*
 * Runs a long operation while a busy picture shows, in one of two ways. While blocks the calling
 * thread with the window disabled; OnWorker moves the work to a thread and keeps events flowing
 * through a nested loop, with an application-wide filter that swallows user input and turns some
 * of it into a cancel.
 */
#include "BusyWork.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <thread>
#include <utility>

namespace {

// Installed on the application while long work runs.
class WorkerInput : public QObject {
 public:
  explicit WorkerInput(std::function<void()> cancel) : cancel_(std::move(cancel)) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::ShortcutOverride:
        // Taken here so no shortcut (undo, save, ...) fires; the key press follows.
        event->accept();
        return true;
      case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) Cancel();
        return true;
      case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) Cancel();
        return true;
      case QEvent::Close:
        // Closing waits for the work; the user can close again once it is over.
        Cancel();
        event->ignore();
        return true;
      case QEvent::KeyRelease:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::DragEnter:
      case QEvent::Drop:
        return true;
      default: return false;
    }
  }

 private:
  void Cancel() {
    // Emptied before it is called, so a second Escape, even one during the call, does nothing.
    if (cancel_) std::exchange(cancel_, nullptr)();
  }
  std::function<void()> cancel_;
};

}  // namespace

void BusyWork::While(const std::function<void()>& work) {
  busyPicture_.show();
  window_.setEnabled(false);
  // The work blocks the event loop, so the picture has to be painted now.
  QApplication::processEvents();
  work();
  window_.setEnabled(true);
  busyPicture_.hide();
}

void BusyWork::OnWorker(const std::function<void()>& work, std::function<void()> cancel) {
  QEventLoop wait;
  std::thread worker([&] {
    work();
    // Queued, the quit waits for the loop to run, so work that ends before exec() still ends it.
    QMetaObject::invokeMethod(&wait, [&wait] { wait.quit(); }, Qt::QueuedConnection);
  });
  WorkerInput input(std::move(cancel));
  qApp->installEventFilter(&input);
  busyPicture_.show();
  wait.exec();
  // The thread must be over before the locals it refers to go.
  worker.join();
  qApp->removeEventFilter(&input);
  busyPicture_.hide();
}
