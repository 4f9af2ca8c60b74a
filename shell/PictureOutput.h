// The final picture leaves the program: saved as a JPEG, bitmap or PNG file, printed, or
// written beside the accepted photo as a before-and-after picture. Each takes the
// picture from the offscreen capture, so what is written is the final view at one
// document pixel per pixel, without editing marks. A picture written holds the edits.
#pragma once

#include "Application.h"
#include "SavedState.h"

struct EditorState;
class QWidget;

class PictureOutput {
 public:
  // `window` is the dialogs' parent.
  PictureOutput(EditorState& state, model::SavedState& saved, AppServices& services, QWidget& window)
      : state_(state), saved_(saved), services_(services), window_(window) {}

  void SavePicture();
  void PrintPicture();
  void SaveBeforeAfter();

 private:
  EditorState& state_;
  model::SavedState& saved_;
  AppServices& services_;
  QWidget& window_;
};
