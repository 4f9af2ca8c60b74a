// The colour chooser window: a hue strip, a colour field and a swatch over its
// background artwork. Its picking arrives with the colour work; the main window
// already reads the place of the field (Image3) when it sets the colour templates.
#pragma once

#include <QLabel>

#include "ButtonImage.h"
#include "SkinnedWindow.h"

struct EditorState;

class TColorChooser : public SkinnedWindow {
  Q_OBJECT
 public:
  explicit TColorChooser(EditorState& state);

  QLabel* Image1;  // background
  TButtonImage *ButtonImage1, *ButtonImage2;  // OK, CANCEL
  QLabel* Image2;  // hue strip
  QLabel* Image3;  // colour field

 private:
  void FormCreate();
  EditorState& state_;
};
