// Picture files dropped from the file manager become stickers.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include "Device.h"
#include "Dialogs.h"
#include "ElementGestures.h"
#include "GLFuncs.h"
#include "GLPanelView.h"
#include "GLSurface.h"
#include "MainEditor.h"
#include "PictureRefusal.h"
#include "StickerPicture.h"
#include "EditTransaction.h"
#include "ViewTransform.h"
#include "zmienne.h"

using model::ToolMode;

namespace {

// The first local file among the dragged URLs whose name the codecs would open.
std::optional<QString> PictureFileOf(const QMimeData* mime) {
  // A null payload or one without URLs gives no file, so dragged text is refused before any URL is
  // looked at.
  if (mime == nullptr || !mime->hasUrls()) return std::nullopt;
  // The drag order decides and the search stops at the first match: with a web link, a text file
  // and two pictures dragged together, only the first picture is returned and the second is
  // ignored.
  for (const QUrl& url : mime->urls())
    if (url.isLocalFile() && KindOfName(url.toLocalFile())) return url.toLocalFile();
  return std::nullopt;
}

// Hands the panel's drag-and-drop events to the window.
class DropFilter : public QObject {
 public:
  // Both callbacks are called for as long as the filter lives, so whatever they capture has to
  // outlive it.
  DropFilter(QObject* parent, std::function<bool()> hasDocument,
             std::function<void(const QString&, QPoint)> dropped)
      : QObject(parent), hasDocument_(std::move(hasDocument)), dropped_(std::move(dropped)) {}

 protected:
  // Returning true ends the handling here, so the panel never sees these drag events itself; other
  // event types go on to the base class and reach the panel as usual.
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        // Drag-enter and drag-move events both derive from QDropEvent in Qt, so one cast to that
        // base serves the two cases.
        auto* drag = static_cast<QDropEvent*>(event);
        // Asked again on each move, so the cursor shows a refusal while there is no document or no
        // picture among the files.
        if (hasDocument_() && PictureFileOf(drag->mimeData())) drag->acceptProposedAction();
        else drag->ignore();
        return true;
      }
      case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const std::optional<QString> file = PictureFileOf(drop->mimeData());
        // A drop that fails either test is still consumed, but nothing is placed and no message
        // appears.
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

void TMainEditor::AcceptDroppedStickers() {
  Panel1View->setAcceptDrops(true);
  // The window is the filter's parent and deletes it, which is why the lambdas may capture `this`.
  Panel1View->installEventFilter(new DropFilter(
      this, [this] { return state_.Doc.DocWidth > 0 && state_.Doc.DocHeight > 0; },
      [this](const QString& file, QPoint at) { PlaceSticker(file, at.x(), at.y()); }));
}

// Takes the point in panel pixels, as the drop event reports it. Returns true only once the
// element is placed; every earlier return leaves the document as it was.
bool TMainEditor::PlaceSticker(const QString& path, int x, int y) {
  if (state_.Doc.DocWidth <= 0 || state_.Doc.DocHeight <= 0) return false;
  const LoadedSticker loaded = LoadSticker(path);
  // A missing file gets the general message; the other refusals below get a text built from the
  // refusal and the path.
  if (loaded.Refusal.Error == PictureError::Missing) {
    services_.dialogs.Error(this, LangString(state_, "Blad"), LangString(state_, "BrakPliku"));
    return false;
  }
  if (loaded.Refusal.Error != PictureError::None) {
    services_.dialogs.Error(this, LangString(state_, "Blad"), RefusalText(state_, loaded.Refusal, path));
    return false;
  }
  // The texture upload on the next lines goes to the current GL context, so the panel's has to be
  // made current first.
  if (services_.GLView.GLWindowHandle) services_.GLView.GLWindowHandle->MakeCurrent();
  const StickerPicture& sticker = loaded.Sticker;
  const int32_t texture = TextureFromGraphic(sticker.Texture, true);
  // A negative number means no texture was made; the method stops before an element could refer to
  // it, and without a dialog.
  if (texture < 0) return false;
  // Describes the useful part of the picture inside its texture: its size, its offset, then the
  // size of the whole texture.
  const elements::PictureWindow window{sticker.Useful.width(),  sticker.Useful.height(),
                                       sticker.Offset.x(),      sticker.Offset.y(),
                                       sticker.Texture.width(), sticker.Texture.height()};
  PlacedElement element;
  element.Texture = texture;
  // Its own picture is its grey variant too: recolouring tints it as it is.
  element.GreyTexture = texture;
  element.Group = GroupStickers;
  element.Colour = state_.ElementColourDefault;
  // The corners are worked out through the view as it is now, so zoom and scroll are allowed for
  // and the sticker is centred on the drop point.
  element.Corners = elements::QuadCentredAt(model::ViewTransform::FromState(state_), x, y, window);
  element.MatchLight = true;
  // Hands over the texture as well: PlaceOwnElement notes it for later release, keeps a PNG copy
  // for saved projects and places the element as one undo step.
  PlaceOwnElement(element, sticker.Texture);
  return true;
}
