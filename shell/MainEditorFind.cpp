// The box tools of the body, paint-area and tint groups: the silhouette inside the box
// is searched on a worker thread. Meanwhile the window keeps drawing (the busy picture,
// the box on the panel) but takes no input except the ways to cancel, so nothing can
// change the document under the search.
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <cstring>
#include <thread>
#include <utility>

#include "MainEditor.h"
#include "PanelDispatch.h"
#include "Silhouette.h"
#include "zmienne.h"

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

void TMainEditor::CreateFindTool() {
  auto tool = std::make_unique<tools::FindBoxTool>(
      *edits_,
      [this](const EditorState&, const tools::DocumentBox& box, const std::atomic<bool>& cancel) {
        return SearchShape(box, cancel);
      },
      [] { return (QApplication::keyboardModifiers() & Qt::ControlModifier) != 0; });
  dispatch_->Register(model::ToolMode::ModeFindBox, tool.get());
  tools_.push_back(std::move(tool));
}

std::optional<tools::FoundShape> TMainEditor::SearchShape(const tools::DocumentBox& box,
                                                          const std::atomic<bool>& cancel) {
  const int32_t width = state_.Doc.DocWidth, height = state_.Doc.DocHeight;
  if (state_.Doc.PhotoLayer.IsEmpty() || width <= 0 || height <= 0) return std::nullopt;
  // The worker gets a copy of its own. The photo's alpha holds the inverse of the body
  // selection once the group has been left; the search looks at colour only, so it is
  // copied as it is.
  std::vector<uint8_t> photo(static_cast<size_t>(width) * height * 4);
  for (int32_t y = 0; y < height; ++y)
    std::memcpy(photo.data() + static_cast<size_t>(y) * width * 4, state_.Doc.PhotoLayer.Pixel(0, y),
                static_cast<size_t>(width) * 4);
  const vision::RgbaPicture picture{photo.data(), width, height, static_cast<ptrdiff_t>(width) * 4};
  vision::SilhouetteOptions options;
  // Glass comes in panes with the body between them; a car is one piece.
  options.onePiece = model::ToolGroupFromName(state_.Tools.CurrentGroup) != model::ToolGroup::Tint;

  vision::Silhouette found;
  QEventLoop wait;
  std::thread worker([&] {
    found = vision::FindSilhouette(picture, {box.X, box.Y, box.Width, box.Height}, options, &cancel);
    QMetaObject::invokeMethod(&wait, [&wait] { wait.quit(); }, Qt::QueuedConnection);
  });
  SearchInput input([this] { dispatch_->CancelTool(); });
  qApp->installEventFilter(&input);
  ImageProcess->show();
  wait.exec();
  worker.join();
  qApp->removeEventFilter(&input);
  ImageProcess->hide();

  if (found.outcome != vision::SilhouetteOutcome::Found || found.width != width || found.height != height)
    return std::nullopt;
  return tools::FoundShape{std::move(found.mask), found.width, found.height};
}
