// The skinned three-state button of every window: draws its normal, hover or pressed
// picture and raises click and mouse events. A bounce button springs back after each
// click; a latched one toggles and stays down until clicked again or released by code.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

#include "ButtonLogic.h"

class TButtonImage : public QWidget {
  Q_OBJECT
 public:
  explicit TButtonImage(QWidget* parent = nullptr);

  using Handler = std::function<void(TButtonImage* sender)>;

  // Properties
  bool Enabled() const { return logic_.Enabled; }
  void SetEnabled(bool enabled);
  const QImage& PictureOn() const { return pictureOn_; }
  const QImage& PictureHover() const { return pictureHover_; }
  const QImage& PictureOff() const { return pictureOff_; }
  void SetPictureOn(const QImage& picture);
  void SetPictureHover(const QImage& picture);
  void SetPictureOff(const QImage& picture);
  bool BounceUp() const { return logic_.BounceUp; }
  void SetBounceUp(bool bounce) { logic_.BounceUp = bounce; }
  bool ButtonState() const { return logic_.ButtonState; }
  void SetButtonState(bool down);
  bool EnabledFalseOnClick() const { return logic_.EnabledFalseOnClick; }
  void SetEnabledFalseOnClick(bool v) { logic_.EnabledFalseOnClick = v; }
  const QString& Caption() const { return caption_; }
  void SetCaption(const QString& caption);

  Handler OnClick, OnMouseDown, OnMouseUp, OnMouseEnter, OnMouseLeave;

  uint8_t VisualState() const { return logic_.VisualState; }
  bool MouseInside() const { return logic_.MouseInside; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void enterEvent(QEnterEvent*) override;
  void leaveEvent(QEvent*) override;

 private:
  void Raise(const std::vector<ButtonEvent>& events);
  void SetPicture(QImage& slot, const QImage& picture, bool drawAtOnce);
  void Repaint(bool needed);

  ButtonLogic logic_;
  QImage pictureOn_, pictureHover_, pictureOff_;
  // What the last paint showed: a state without a picture keeps showing it.
  QImage lastDrawn_;
  QString caption_;
};
