#include "ButtonImage.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace {

constexpr int kCreationWidth = 200, kCreationHeight = 17;
constexpr int kCaptionPointSize = 13;

// Writes text with (x, y) as the top-left corner of its line, as a canvas text-out does.
void TextOut(QPainter& painter, int x, int y, const QString& text) {
  painter.drawText(QPoint(x, y + painter.fontMetrics().ascent()), text);
}

}  // namespace

TButtonImage::TButtonImage(QWidget* parent) : QWidget(parent) {
  resize(kCreationWidth, kCreationHeight);
}

void TButtonImage::SetEnabled(bool enabled) {
  logic_.Enabled = enabled;
  // A disabled control gets no presses from its window: Qt then hands them to the parent.
  QWidget::setEnabled(enabled);
}

void TButtonImage::SetPicture(QImage& slot, const QImage& picture, bool drawAtOnce) {
  slot = picture;
  if (picture.width() > 0 && picture.height() > 0) resize(picture.size());
  if (drawAtOnce && !slot.isNull()) lastDrawn_ = slot;
  update();
}

void TButtonImage::SetPictureOff(const QImage& picture) {
  SetPicture(pictureOff_, picture, true);
}

void TButtonImage::SetPictureOn(const QImage& picture) {
  SetPicture(pictureOn_, picture, pictureOff_.isNull());
}

void TButtonImage::SetPictureHover(const QImage& picture) {
  SetPicture(pictureHover_, picture, pictureOff_.isNull());
}

void TButtonImage::SetButtonState(bool down) {
  bool repaint = false;
  logic_.SetButtonState(down, repaint);
  Repaint(repaint);
}

void TButtonImage::SetCaption(const QString& caption) {
  caption_ = caption;
  update();
}

void TButtonImage::Repaint(bool needed) {
  if (needed) update();
}

void TButtonImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!pictureOff_.isNull() || !pictureHover_.isNull() || !pictureOn_.isNull()) {
    const QImage& current = logic_.VisualState == 2   ? pictureOn_
                            : logic_.VisualState == 1 ? pictureHover_
                                                      : pictureOff_;
    // Qt does not keep the pixels of the previous paint, so "draw nothing" means
    // drawing again whatever was shown last.
    if (!current.isNull()) lastDrawn_ = current;
    if (!lastDrawn_.isNull()) painter.drawImage(0, 0, lastDrawn_);
    return;
  }

  painter.fillRect(rect(), Qt::white);
  painter.setPen(Qt::black);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(0, 0, width() - 1, height() - 1);
  if (caption_.isEmpty()) {
    painter.setFont(font());
    painter.setPen(QColor(64, 64, 64));
    TextOut(painter, 5, 5, QStringLiteral("Tavrel button"));
    painter.setPen(Qt::black);
    TextOut(painter, 6, 6, QStringLiteral("Tavrel button"));
  } else {
    QFont captionFont = font();
    captionFont.setPointSize(kCaptionPointSize);
    painter.setFont(captionFont);
    painter.setPen(Qt::black);
    TextOut(painter, 6, 6, caption_);
  }
}

void TButtonImage::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  event->accept();
  bool repaint = false;
  const auto events = logic_.LeftDown(repaint);
  Repaint(repaint);
  Raise(events);
}

void TButtonImage::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  event->accept();
  // While the button is held Qt keeps the pointer grabbed and defers leave and enter to
  // the release, so where the release happened is the only sure sign of "still inside".
  logic_.MouseInside = rect().contains(event->position().toPoint());
  bool repaint = false;
  const auto events = logic_.LeftUp(repaint);
  if (!logic_.Enabled) QWidget::setEnabled(false);  // disabled by its own click
  Repaint(repaint);
  Raise(events);
}

void TButtonImage::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  event->accept();
  bool repaint = false;
  const auto events = logic_.DoubleClick(repaint);
  Repaint(repaint);
  Raise(events);
}

void TButtonImage::mouseMoveEvent(QMouseEvent* event) {
  // Movement means nothing to the button, and it does not pass through to the window.
  event->accept();
}

void TButtonImage::enterEvent(QEnterEvent*) {
  bool repaint = false;
  const auto events = logic_.Enter(repaint);
  Repaint(repaint);
  Raise(events);
}

void TButtonImage::leaveEvent(QEvent*) {
  bool repaint = false;
  const auto events = logic_.Leave(repaint);
  Repaint(repaint);
  Raise(events);
}

void TButtonImage::Raise(const std::vector<ButtonEvent>& events) {
  // A handler may hide, re-skin or even delete the button, or replace its own handler.
  QPointer<TButtonImage> alive(this);
  for (ButtonEvent event : events) {
    Handler handler;
    switch (event) {
      case ButtonEvent::Click: handler = OnClick; break;
      case ButtonEvent::MouseDown: handler = OnMouseDown; break;
      case ButtonEvent::MouseUp: handler = OnMouseUp; break;
      case ButtonEvent::MouseEnter: handler = OnMouseEnter; break;
      case ButtonEvent::MouseLeave: handler = OnMouseLeave; break;
    }
    if (handler) handler(this);
    if (!alive) return;
  }
}
