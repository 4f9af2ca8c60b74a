/*
 * Sets up a frameless fixed-size window and fills it with image buttons and picture labels. The
 * window is the Qt parent of what it adds and deletes it. SkinButtons finds the buttons among the
 * existing children, so it has to run after the AddButton calls.
 */
#include "SkinnedWindow.h"

#include <QGuiApplication>
#include <QScreen>

#include "ButtonImage.h"
#include "Device.h"

SkinnedWindow::SkinnedWindow(const QString& caption, int clientWidth, int clientHeight,
                             QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
  setWindowTitle(caption);
  setFixedSize(clientWidth, clientHeight);
  // Centring reads the window's size, so the size must be set first.
  CentreOnScreen();
}

void SkinnedWindow::CentreOnScreen() {
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    // An 800x600 window on a 1920x1080 screen at 0,0 lands at 560,240.
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
  }
}

TButtonImage* SkinnedWindow::AddButton(int x, int y, const QString& caption, bool bounceUp) {
  auto* button = new TButtonImage(this);
  button->move(x, y);
  button->SetCaption(caption);
  button->SetBounceUp(bounceUp);
  return button;
}

QLabel* SkinnedWindow::AddPicture(const QRect& place) {
  auto* picture = new QLabel(this);
  picture->setGeometry(place);
  return picture;
}

void SkinnedWindow::SkinButtons(const ResourceModule& module, const EditorState& state,
                                const QString& skin) {
  for (TButtonImage* button : findChildren<TButtonImage*>())
    if (!button->Caption().isEmpty()) LoadButtonSkin(*button, module, state, skin);
}

QImage ResourcePicture(const QString& name) {
  if (auto picture = ProgramResources().Bitmap(name)) return *picture;
  return {};
}
