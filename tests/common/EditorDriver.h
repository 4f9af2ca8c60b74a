// The main editor as a test drives it from outside: its controls found by their design
// names, the pointer on the picture panel as the panel's own mouse events, the undo keys
// through the window's shortcuts and the render tick fired by its timer. Nothing here
// reaches into the window.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QListWidget>
#include <QMetaObject>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <array>
#include <string>

#include "ButtonImage.h"
#include "GLPanelView.h"

class EditorDriver {
 public:
  explicit EditorDriver(QWidget* editor = nullptr) : editor_(editor) {}
  void Attach(QWidget* editor) { editor_ = editor; }

  template <typename T = QWidget>
  T* Control(const char* name) const {
    T* control = editor_->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << "no control named " << name;
    return control;
  }
  TButtonImage* Button(const char* name) const { return Control<TButtonImage>(name); }
  TButtonImage* Button(int number) const { return Button(("ButtonImage" + std::to_string(number)).c_str()); }
  QLabel* Label(const char* name) const { return Control<QLabel>(name); }
  QScrollBar* ScrollBar(const char* name) const { return Control<QScrollBar>(name); }
  QTimer* Timer(const char* name) const { return Control<QTimer>(name); }
  GLPanelView* Panel() const { return Control<GLPanelView>("Panel1View"); }
  // The group button of `caption` ("MZ", "ZL", ...).
  TButtonImage* Group(const char* caption) const {
    for (TButtonImage* button : editor_->findChildren<TButtonImage*>())
      if (button->Caption() == caption) return button;
    ADD_FAILURE() << "no group button " << caption;
    return nullptr;
  }
  // The nine tool slots, top to bottom.
  std::array<TButtonImage*, 9> ToolSlots() const {
    return {Button(15), Button(16), Button(17), Button(18), Button(19),
            Button(20), Button(21), Button(22), Button(29)};
  }

  static void Click(QWidget* widget, QPoint at = {5, 5}) { QTest::mouseClick(widget, Qt::LeftButton, {}, at); }
  void ClickSlot(int slot) const { Click(ToolSlots()[slot - 1]); }

  // One render tick, as Timer1 runs it.
  void Tick() const { QMetaObject::invokeMethod(Timer("Timer1"), "timeout", Qt::DirectConnection); }
  // One once-a-second look at the play list, as Timer2 runs it.
  void PlayListTick() const { QMetaObject::invokeMethod(Timer("Timer2"), "timeout", Qt::DirectConnection); }

  // The pointer on the picture panel, in panel pixels. A move carries the button a press
  // left held; a double click stands for the second press of a quick pair.
  void Press(int x, int y, bool rightButton = false) {
    held_ = rightButton ? Qt::RightButton : Qt::LeftButton;
    Mouse(QEvent::MouseButtonPress, {x, y}, held_);
  }
  void Move(int x, int y) { Mouse(QEvent::MouseMove, {x, y}, Qt::NoButton); }
  void Release(int x, int y) {
    const Qt::MouseButton button = held_ == Qt::NoButton ? Qt::LeftButton : held_;
    held_ = Qt::NoButton;
    Mouse(QEvent::MouseButtonRelease, {x, y}, button);
  }
  void DoubleClick(int x, int y) {
    held_ = Qt::LeftButton;
    Mouse(QEvent::MouseButtonDblClick, {x, y}, Qt::LeftButton);
  }

  // A file dragged over the panel from the file manager and dropped at `at`: false when
  // the panel refuses it.
  bool DropFile(const QString& path, QPoint at) const {
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Panel(), &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Panel(), &drop);
    return drop.isAccepted();
  }

  // The window's own keys, which answer only while it is the active window. Without a
  // window manager the X server may leave the focus where a closed window had it; the
  // toolkit is then told which window the user would have clicked.
  void Keys(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
    if (QApplication::activeWindow() != editor_->window()) {
      editor_->activateWindow();
      const bool given = QTest::qWaitFor([this] { return QApplication::activeWindow() == editor_->window(); }, 1000);
      if (!given) QApplication::setActiveWindow(editor_->window());
    }
    EXPECT_EQ(QApplication::activeWindow(), editor_->window()) << "the keys would go elsewhere";
    QTest::keyClick(editor_, key, modifiers);
  }
  void Undo() const { Keys(Qt::Key_Z, Qt::ControlModifier); }
  void Redo() const { Keys(Qt::Key_Y, Qt::ControlModifier); }

 private:
  void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button) {
    GLPanelView* panel = Panel();
    QMouseEvent event(type, QPointF(at), QPointF(panel->mapToGlobal(at)), button, held_, Qt::NoModifier);
    QApplication::sendEvent(panel, &event);
  }

  QWidget* editor_;
  Qt::MouseButton held_ = Qt::NoButton;
};
