// The element chooser window: six catalogue thumbnails of one group over its background
// artwork. Browsing and placing arrive with the catalogue work.
#pragma once

#include <QLabel>

#include "ButtonImage.h"
#include "SkinnedWindow.h"

struct EditorState;

class TElementsChooser : public SkinnedWindow {
  Q_OBJECT
 public:
  explicit TElementsChooser(EditorState& state);

  QLabel* Image1;  // background
  TButtonImage *ButtonImage1, *ButtonImage2, *ButtonImage3, *ButtonImage4;  // OK, CANCEL, UP, DOWN

 private:
  void FormCreate();
  EditorState& state_;
};
