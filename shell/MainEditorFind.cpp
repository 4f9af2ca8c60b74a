// Long work the tools hand the shell (the box tools' search for the silhouette inside
// the box) runs on a worker thread. Meanwhile the window keeps drawing (the busy picture,
// the box on the panel) but takes no input except the ways to cancel, so nothing can
// change the document under the work.
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <thread>
#include <utility>

#include "MainEditor.h"
#include "PanelDispatch.h"

namespace {

// Installed on the application while a search runs.
class SearchInput : public QObject {
 public:
  explicit SearchInput(std::function<void()> cancel) : cancel_(std::move(cancel)) {}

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
        // Closing waits for the search; the user can close again once it is over.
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
    if (cancel_) std::exchange(cancel_, nullptr)();
  }
  std::function<void()> cancel_;
};

}  // namespace

void TMainEditor::RunLong(const std::function<void()>& work) {
  QEventLoop wait;
  std::thread worker([&] {
    work();
    QMetaObject::invokeMethod(&wait, [&wait] { wait.quit(); }, Qt::QueuedConnection);
  });
  SearchInput input([this] { dispatch_->CancelTool(); });
  qApp->installEventFilter(&input);
  ImageProcess->show();
  wait.exec();
  worker.join();
  qApp->removeEventFilter(&input);
  ImageProcess->hide();
}
