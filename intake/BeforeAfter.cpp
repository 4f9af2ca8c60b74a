/*
 * Copies the photo layer into a plain picture and joins two pictures into one. Both functions
 * answer unusable input with a null image, so a null from AcceptedPhoto passes through SideBySide
 * as null.
 */
#include "BeforeAfter.h"

#include <QPainter>

#include "zmienne.h"

namespace BeforeAfter {

QImage AcceptedPhoto(const EditorState& state) {
  const TBuffor_Rysowania& photo = state.Doc.PhotoLayer;
  if (state.Doc.DocWidth <= 0 || state.Doc.DocHeight <= 0 || photo.IsEmpty() ||
      photo.Width < state.Doc.DocWidth || photo.Height < state.Doc.DocHeight)
    return {};
  QImage picture(state.Doc.DocWidth, state.Doc.DocHeight, QImage::Format_RGB888);
  for (int32_t y = 0; y < state.Doc.DocHeight; ++y) {
    const uint8_t* from = photo.Pixel(0, y);
    // QImage pads its rows to a multiple of four bytes, so each row's start is asked for, not
    // computed from the width.
    uchar* to = picture.scanLine(y);
    for (int32_t x = 0; x < state.Doc.DocWidth; ++x) {
      to[x * 3] = from[x * 4];
      to[x * 3 + 1] = from[x * 4 + 1];
      to[x * 3 + 2] = from[x * 4 + 2];
    }
  }
  return picture;
}

QImage SideBySide(const QImage& before, const QImage& after) {
  if (before.isNull() || after.isNull()) return {};
  // An `after` of 3000 x 2000 beside a `before` 1000 high becomes 1500 x 1000.
  const QImage right = after.height() == before.height()
                           ? after
                           : after.scaledToHeight(before.height(), Qt::SmoothTransformation);
  QImage both(before.width() + right.width(), before.height(), QImage::Format_RGB888);
  both.fill(Qt::black);
  QPainter painter(&both);
  painter.drawImage(0, 0, before);
  painter.drawImage(before.width(), 0, right);
  painter.end();
  return both;
}

}  // namespace BeforeAfter
