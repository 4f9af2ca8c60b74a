// The retouch window: the opened photo is healed here before it becomes the document.
// Zoom, custom scroll bars, a brush-size slider, a circle/square switch, a switch between
// the smooth heal and the one that keeps the grain, ten levels of undo, and "DONE", which
// makes the photo the main window's document.
#pragma once

#include <QImage>
#include <QLabel>
#include <QTimer>
#include <functional>

#include "ButtonImage.h"
#include "HealBrush.h"
#include "SkinnedWindow.h"

struct EditorState;
struct AppServices;

// Image5: the retouch picture, stretched to the control's size with smooth resampling.
// Only the part that shows is drawn, so a large picture at a high zoom costs no more
// than the panel.
class TRetouchPicture : public QWidget {
 public:
  explicit TRetouchPicture(QWidget* parent) : QWidget(parent) {}
  QImage Picture;  // Format_RGB888

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// Shape1: the brush marker, a circle or a square outline.
class TBrushMarker : public QWidget {
 public:
  explicit TBrushMarker(QWidget* parent) : QWidget(parent) {}
  HealShape Shape = HealShape::Circle;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class TRestoreForm : public SkinnedWindow {
  Q_OBJECT
 public:
  TRestoreForm(EditorState& state, AppServices& services);

  // "DONE" with the photo reduced to the layers' limit, just before the window hides:
  // the photo is to become the document.
  std::function<void(const QImage& photo)> OnPhotoAccepted;
  // Shows the window over everything with a freshly opened photo to retouch.
  void Retouch(const QImage& photo);

  QLabel* ImageBack;
  TButtonImage *ButtonImage1, *ButtonImage2, *ButtonImage3, *ButtonImage4;  // ZOOMIN, ZOOMOUT, DONE, UNDO
  TButtonImage* ButtonImageShape;  // circle / square
  // Down: heals copy the grain of a matching area nearby (the key T switches it too). The
  // choice is kept between runs; up, the smooth heal, is where a new user starts.
  TButtonImage* ButtonImageTexture;
  QLabel* Image8;                  // brush-size track
  QLabel* Image3;                  // brush-size thumb
  QWidget* Panel1;
  QLabel* Image4;                  // the backdrop behind the panel
  TRetouchPicture* Image5;
  TBrushMarker* Shape1;
  QLabel *Image6, *Image1;         // horizontal track and thumb
  QLabel *Image7, *Image2;         // vertical track and thumb
  QTimer* Timer1;                  // click guard after showing

  float RetouchZoom = 1.0f;
  int32_t HealRadius = 50;
  HealUndo UndoSlots;

  // The retouch picture; photo loading replaces it whole.
  const QImage& Picture() const { return Image5->Picture; }
  void SetPicture(const QImage& picture);

  void LoadSettings();
  void SetMiddleAt(int32_t a, int32_t b);

  // Handlers; mouse positions are relative to the control named.
  void ButtonImage1Click();   // "ZOOMIN"
  void ButtonImage2Click();   // "ZOOMOUT"
  void ButtonImage3Click();   // "DONE"
  void ButtonImage4Click();   // "UNDO"
  void ButtonImageShapeClick();
  void ButtonImageTextureClick();
  void Image6MouseMove(int32_t x, int32_t y, bool leftHeld);
  void Image6MouseDown(int32_t x, int32_t y, bool leftHeld) { Image6MouseMove(x, y, leftHeld); }
  void Image7MouseMove(int32_t x, int32_t y, bool leftHeld);
  void Image8MouseMove(int32_t x, int32_t y, bool leftHeld);
  void Image8MouseDown(int32_t x, int32_t y, bool leftHeld) { Image8MouseMove(x, y, leftHeld); }
  void Image5MouseMove(int32_t x, int32_t y);
  void Image5MouseUp(int32_t x, int32_t y);
  void Timer1Timer();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormCreate();
  void FormClose();
  void PlaceFromThumbs();  // rule S
  void ResizePicture();
  void SizeMarker();
  void HideMarker();
  // The same handler of another control, with the position moved into its frame.
  QPoint Forwarded(const QWidget* from, const QWidget* to, QPoint position) const;
  // Save (on Yes), reduce, and hand the photo to the main window. False when stopped.
  bool SaveRetouched();

  EditorState& state_;
  AppServices& services_;
};
