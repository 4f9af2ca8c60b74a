// The main window's controls at their design places and sizes, each with its design name
// as its object name, so that tests and the soak find them the way the user sees them.
// Skinned buttons then take the size of their pictures.
#pragma once

#include <array>

class GLPanelView;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollBar;
class QTimer;
class QWidget;
class SkinnedWindow;
class TButtonImage;

struct MainEditorControls {
  QLabel* ImageBack;
  // The player strip, the group buttons, "JEDEN", "HELP", "X1" and "X2".
  TButtonImage *ButtonImage1, *ButtonImage2, *ButtonImage3, *ButtonImage4, *ButtonImage5;
  TButtonImage *ButtonImage6, *ButtonImage7, *ButtonImage8, *ButtonImage9, *ButtonImage10,
      *ButtonImage11, *ButtonImage12, *ButtonImage13, *ButtonImage27, *ButtonImage28,
      *ButtonImage32, *ButtonImage33, *ButtonImage34, *ButtonImage35;
  TButtonImage *ButtonImage30, *ButtonImage31, *ButtonImage25, *ButtonImage26;
  // The tool column, then "ZOOM" and "MOVE".
  TButtonImage *ButtonImage15, *ButtonImage16, *ButtonImage17, *ButtonImage18, *ButtonImage19,
      *ButtonImage20, *ButtonImage21, *ButtonImage22, *ButtonImage29;
  TButtonImage *ButtonImage23, *ButtonImage24;
  QWidget* Panel1;
  GLPanelView* Panel1View;  // the GL surface filling Panel1
  QScrollBar *ScrollBarX, *ScrollBarY;
  QPushButton *Button1, *Button2;  // the hidden "+" and "-"
  QLabel *Label1, *Label2;         // the frame time (hidden), the track number
  QLabel* Label3;  // the hint line under the picture: what the armed tool does, its keys
  QLabel *Image1, *Image2;  // the volume bar and its knob
  QLabel *Image3, *Image4, *Image5, *Image6;  // the brush size and softness tracks and knobs
  QLabel* ImageProcess;  // the busy picture
  QListWidget* ListBox1;  // the play list
  QTimer* Timer1;  // render tick
  QTimer* Timer2;  // play-list watcher

  // The nine tool slots in creation order.
  std::array<TButtonImage*, 9> ToolSlots() const;

  // Creates them on `window`, in the window's creation order, hidden where the design
  // hides them; the render timer runs from here on.
  static MainEditorControls Build(SkinnedWindow& window);
};
