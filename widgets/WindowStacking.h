// How the program's windows stack under a window manager. A window manager raises the
// window the user clicks over every other one, unless that window is owned by it (is its
// transient): an owned window stays above its owner and is minimised and restored with
// it. So the black backdrop owns the main editor and the retouch window, and the editor
// owns the pickers it shows while it waits for them.
#pragma once

class QWidget;

// Makes owner the window that `window` stays above; call it while `window` is hidden.
// Both get their native windows here.
void KeepAbove(QWidget& window, QWidget& owner);
