// The caption editor window: a line of text and a font over its background artwork.
// Turning the text into a caption element arrives with the caption work.
#pragma once

#include <QLabel>

#include "ButtonImage.h"
#include "SkinnedWindow.h"

struct EditorState;

class TNapisEditor : public SkinnedWindow {
  Q_OBJECT
 public:
  explicit TNapisEditor(EditorState& state);

  QLabel* Image1;  // background
  TButtonImage *ButtonImage1, *ButtonImage2;  // OK, CANCEL

 private:
  void FormCreate();
  EditorState& state_;
};
