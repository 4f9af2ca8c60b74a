/*
 * A picture button: it paints its off picture at the top-left corner and calls OnClick on a mouse
 * release. Press, move, enter and leave events do nothing here. The widget starts at 200 by 17 and
 * takes the size of the last non-null picture it is given.
 */
#include "ButtonImage.h"
#include <QPainter>
TButtonImage::TButtonImage(QWidget* parent) : QWidget(parent) { resize(200, 17); }
void TButtonImage::SetEnabled(bool e) { logic_.Enabled = e; }
// A null picture is stored but leaves the size alone, so missing artwork does not shrink the
// button to nothing.
void TButtonImage::SetPictureOn(const QImage& p) { pictureOn_ = p; if (!p.isNull()) resize(p.size()); }
void TButtonImage::SetPictureHover(const QImage& p) { pictureHover_ = p; if (!p.isNull()) resize(p.size()); }
void TButtonImage::SetPictureOff(const QImage& p) { pictureOff_ = p; if (!p.isNull()) resize(p.size()); }
void TButtonImage::SetButtonState(bool d) { bool r; logic_.SetButtonState(d, r); }
void TButtonImage::SetCaption(const QString& c) { caption_ = c; update(); }
void TButtonImage::paintEvent(QPaintEvent*) { QPainter p(this); p.drawImage(0, 0, pictureOff_); }
void TButtonImage::mousePressEvent(QMouseEvent*) {}
void TButtonImage::mouseReleaseEvent(QMouseEvent*) { if (OnClick) OnClick(this); }
void TButtonImage::mouseDoubleClickEvent(QMouseEvent*) {}
void TButtonImage::mouseMoveEvent(QMouseEvent*) {}
void TButtonImage::enterEvent(QEnterEvent*) {}
void TButtonImage::leaveEvent(QEvent*) {}
void TButtonImage::Raise(const std::vector<ButtonEvent>&) {}
void TButtonImage::SetPicture(QImage&, const QImage&, bool) {}
