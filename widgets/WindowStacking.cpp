#include "WindowStacking.h"

#include <QWidget>
#include <QWindow>

void KeepAbove(QWidget& window, QWidget& owner) {
  // Qt names the owner to the window manager (WM_TRANSIENT_FOR) only for windows of a
  // secondary type; a dialog is the plain one. Set before the native window exists, so
  // that nothing is recreated.
  if (window.windowType() != Qt::Dialog)
    window.setWindowFlags((window.windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
  window.winId();
  owner.winId();
  window.windowHandle()->setTransientParent(owner.windowHandle());
}
