// The retouch window: the opened photo is healed here before it becomes the document.
// Viewing and healing arrive with the retouch work; the window exists from start-up.
#pragma once

#include <QLabel>

#include "ButtonImage.h"
#include "SkinnedWindow.h"

struct EditorState;

class TRestoreForm : public SkinnedWindow {
  Q_OBJECT
 public:
  explicit TRestoreForm(EditorState& state);

  QLabel* ImageBack;
  TButtonImage *ButtonImage1, *ButtonImage2, *ButtonImage3, *ButtonImage4;  // ZOOMIN, ZOOMOUT, DONE, UNDO
  TButtonImage* ButtonImageShape;  // circle / square

 private:
  void FormCreate();
  EditorState& state_;
};
