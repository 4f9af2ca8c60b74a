// The placed elements on the picture panel: the element modes' tools with their undo
// steps, the move's edge scroll through the scroll bars, the colour chooser opened on an
// element, and picture files dropped from the file manager becoming stickers.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include "Device.h"
#include "Dialogs.h"
#include "ElementClickTools.h"
#include "ElementDragTools.h"
#include "ElementGestures.h"
#include "GLFuncs.h"
#include "GLPanelView.h"
#include "GLSurface.h"
#include "MainEditor.h"
#include "PanelDispatch.h"
#include "PictureRefusal.h"
#include "StickerPicture.h"
#include "EditTransaction.h"
#include "ViewTransform.h"
#include "zmienne.h"

using model::ToolMode;

namespace {

// The first local file among the dragged URLs whose name the codecs would open.
std::optional<QString> PictureFileOf(const QMimeData* mime) {
  if (mime == nullptr || !mime->hasUrls()) return std::nullopt;
  for (const QUrl& url : mime->urls())
    if (url.isLocalFile() && KindOfName(url.toLocalFile())) return url.toLocalFile();
  return std::nullopt;
}

// Hands the panel's drag-and-drop events to the window.
class DropFilter : public QObject {
 public:
  DropFilter(QObject* parent, std::function<bool()> hasDocument,
             std::function<void(const QString&, QPoint)> dropped)
      : QObject(parent), hasDocument_(std::move(hasDocument)), dropped_(std::move(dropped)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(event);
        if (hasDocument_() && PictureFileOf(drag->mimeData())) drag->acceptProposedAction();
        else drag->ignore();
        return true;
      }
      case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const std::optional<QString> file = PictureFileOf(drop->mimeData());
        if (!file || !hasDocument_()) return true;
        drop->acceptProposedAction();
        dropped_(*file, drop->position().toPoint());
        return true;
      }
      default: return QObject::eventFilter(watched, event);
    }
  }

 private:
  std::function<bool()> hasDocument_;
  std::function<void(const QString&, QPoint)> dropped_;
};

}  // namespace

void TMainEditor::CreateElementTools() {
  tools::ElementHooks hooks;
  // The move's edge scroll goes through the scroll bars, like every view change.
  hooks.EdgeScroll = [this](int32_t x, int32_t y) {
    model::ViewTransform view = model::ViewTransform::FromState(state_);
    const model::ScrollChange change = view.EdgeScrollWhileMoving(x, y);
    if (change.X != 0 || change.Y != 0) ApplyView(view);
    return change;
  };
  // The recolour tool stays armed: the chooser is shown without releasing it.
  hooks.ShowColourChooser = [this] {
    state_.PickerDone = [this] { EnabledTrue(); };
    if (OnShowColourChooser) OnShowColourChooser();
    setEnabled(false);
  };

  auto recolour = std::make_unique<tools::ElementRecolourTool>(*edits_, hooks);
  recolourTool_ = recolour.get();
  const auto add = [this](ToolMode mode, std::unique_ptr<tools::Tool> tool) {
    dispatch_->Register(mode, tool.get());
    tools_.push_back(std::move(tool));
  };
  add(ToolMode::ModeElementMove, std::make_unique<tools::ElementMoveTool>(*edits_, hooks));
  add(ToolMode::ModeElementScale, std::make_unique<tools::ElementScaleTool>(*edits_, hooks));
  add(ToolMode::ModeElementRotate, std::make_unique<tools::ElementRotateTool>(*edits_, hooks));
  add(ToolMode::ModeElementCorner, std::make_unique<tools::ElementCornerTool>(*edits_, hooks));
  add(ToolMode::ModeElementOpacity, std::make_unique<tools::ElementFadeTool>(*edits_, hooks));
  add(ToolMode::ModeElementDelete, std::make_unique<tools::ElementDeleteTool>(*edits_, hooks));
  add(ToolMode::ModeElementMirror, std::make_unique<tools::ElementMirrorTool>(*edits_, hooks));
  add(ToolMode::ModeElementColour, std::move(recolour));

  Panel1View->setAcceptDrops(true);
  Panel1View->installEventFilter(new DropFilter(
      this, [this] { return state_.Doc.DocWidth > 0 && state_.Doc.DocHeight > 0; },
      [this](const QString& file, QPoint at) { PlaceSticker(file, at.x(), at.y()); }));
}

bool TMainEditor::PlaceSticker(const QString& path, int x, int y) {
  if (state_.Doc.DocWidth <= 0 || state_.Doc.DocHeight <= 0) return false;
  const LoadedSticker loaded = LoadSticker(path);
  if (loaded.Refusal.Error == PictureError::Missing) {
    services_.dialogs.Error(this, LangString(state_, "Blad"), LangString(state_, "BrakPliku"));
    return false;
  }
  if (loaded.Refusal.Error != PictureError::None) {
    services_.dialogs.Error(this, LangString(state_, "Blad"), RefusalText(state_, loaded.Refusal, path));
    return false;
  }
  if (state_.GLWindowHandle) state_.GLWindowHandle->MakeCurrent();
  const StickerPicture& sticker = loaded.Sticker;
  const int32_t texture = TextureFromGraphic(sticker.Texture, true);
  if (texture < 0) return false;
  const elements::PictureWindow window{sticker.Useful.width(),  sticker.Useful.height(),
                                       sticker.Offset.x(),      sticker.Offset.y(),
                                       sticker.Texture.width(), sticker.Texture.height()};
  PlacedElement element;
  element.Texture = texture;
  // Its own picture is its grey variant too: recolouring tints it as it is.
  element.GreyTexture = texture;
  element.Group = GroupStickers;
  element.Colour = state_.ElementColourDefault;
  element.Corners = elements::QuadCentredAt(model::ViewTransform::FromState(state_), x, y, window);
  PlaceOwnElement(element, sticker.Texture);
  return true;
}
