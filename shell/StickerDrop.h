// Picture files dragged from the file manager onto the picture panel: a PNG, JPEG or
// bitmap becomes a sticker of the user's own, centred where it is dropped. A refused
// file is reported and changes nothing.
#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <functional>

#include "Application.h"

struct EditorState;
struct PlacedElement;
class QWidget;

class StickerDrop : public QObject {
 public:
  // `panel` takes the drops; `place` adds the sticker with its picture, as one undo step.
  StickerDrop(EditorState& state, AppServices& services, QWidget& panel, QWidget& window,
              std::function<void(const PlacedElement&, const QImage&)> place);

  // The file as a sticker centred on panel point (x, y); false when nothing was placed.
  bool PlaceSticker(const QString& path, int x, int y);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool HasDocument() const;

  EditorState& state_;
  AppServices& services_;
  QWidget& window_;
  std::function<void(const PlacedElement&, const QImage&)> place_;
};
