/*
 * Turns a picture file dropped on the panel into a sticker element. The event filter accepts a
 * drag only while a document is open and a suitable file is among the URLs, and on a drop passes
 * the file and the panel point to PlaceSticker. That loads the picture, makes a texture of it,
 * computes the corners under the current view and gives the element to the place_ callback.
 */
#include "StickerDrop.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "Device.h"
#include "Dialogs.h"
#include "ElementGestures.h"
#include "GLFuncs.h"
#include "GLSurface.h"
#include "PictureRefusal.h"
#include "StickerPicture.h"
#include "ViewTransform.h"
#include "zmienne.h"

namespace {

// The first local file among the dragged URLs whose name the codecs would open.
std::optional<QString> PictureFileOf(const QMimeData* mime) {
  if (mime == nullptr || !mime->hasUrls()) return std::nullopt;
  // Only the name is judged here; whether the file exists and can be read comes out in
  // LoadSticker.
  for (const QUrl& url : mime->urls())
    if (url.isLocalFile() && KindOfName(url.toLocalFile())) return url.toLocalFile();
  return std::nullopt;
}

}  // namespace

// The window is the QObject parent and so deletes this object with itself. The state and services
// are held by reference and must outlive it.
StickerDrop::StickerDrop(EditorState& state, AppServices& services, QWidget& panel, QWidget& window,
                         std::function<void(const PlacedElement&, const QImage&)> place)
    : QObject(&window), state_(state), services_(services), window_(window), place_(std::move(place)) {
  panel.setAcceptDrops(true);
  panel.installEventFilter(this);
}

bool StickerDrop::HasDocument() const { return state_.Doc.DocWidth > 0 && state_.Doc.DocHeight > 0; }

bool StickerDrop::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      // Enter and move events both derive from QDropEvent, so one cast serves both.
      auto* drag = static_cast<QDropEvent*>(event);
      if (HasDocument() && PictureFileOf(drag->mimeData())) drag->acceptProposedAction();
      else drag->ignore();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const std::optional<QString> file = PictureFileOf(drop->mimeData());
      // The conditions are tested again, since the drop carries its own data. The event is
      // consumed even when nothing is placed.
      if (!file || !HasDocument()) return true;
      drop->acceptProposedAction();
      const QPoint at = drop->position().toPoint();
      PlaceSticker(*file, at.x(), at.y());
      return true;
    }
    default: return QObject::eventFilter(watched, event);
  }
}

bool StickerDrop::PlaceSticker(const QString& path, int x, int y) {
  if (!HasDocument()) return false;
  const LoadedSticker loaded = LoadSticker(path);
  // A missing file has its own message; other refusals are worded by RefusalText. Both leave
  // before a texture is made.
  if (loaded.Refusal.Error == PictureError::Missing) {
    services_.dialogs.Error(&window_, LangString(state_, "Blad"), LangString(state_, "BrakPliku"));
    return false;
  }
  if (loaded.Refusal.Error != PictureError::None) {
    services_.dialogs.Error(&window_, LangString(state_, "Blad"), RefusalText(state_, loaded.Refusal, path));
    return false;
  }
  // Texture calls act on the current OpenGL context, so the panel's must be current before the
  // upload.
  if (services_.GLView.GLWindowHandle) services_.GLView.GLWindowHandle->MakeCurrent();
  const StickerPicture& sticker = loaded.Sticker;
  const int32_t texture = TextureFromGraphic(sticker.Texture, true);
  if (texture < 0) return false;
  // Describes the useful part within the whole texture, by size and offset, for the corners
  // computed below.
  const elements::PictureWindow window{sticker.Useful.width(),  sticker.Useful.height(),
                                       sticker.Offset.x(),      sticker.Offset.y(),
                                       sticker.Texture.width(), sticker.Texture.height()};
  PlacedElement element;
  element.Texture = texture;
  // Its own picture is its grey variant too: recolouring tints it as it is.
  element.GreyTexture = texture;
  element.Group = GroupStickers;
  element.Colour = state_.ElementColourDefault;
  element.MatchLight = true;
  // The view is read at this moment, so that the panel point is interpreted with the present zoom
  // and scroll.
  element.Corners = elements::QuadCentredAt(model::ViewTransform::FromState(state_), x, y, window);
  place_(element, sticker.Texture);
  return true;
}
