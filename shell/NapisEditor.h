// The caption editor window: a line of text and a font over its background artwork. OK
// turns the text into a caption element in the middle of the view; the text and the font
// stay for the next use.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <functional>

#include "ButtonImage.h"
#include "FontList.h"
#include "SkinnedWindow.h"
#include "BackgroundDrag.h"

struct EditorState;
struct PlacedElement;
struct GLViewHandles;

class TNapisEditor : public SkinnedWindow {
  Q_OBJECT
 public:
  static constexpr int MaxTextLength = 30;

  // The caption's texture is made in the picture panel's context, the one that draws it.
  TNapisEditor(EditorState& state, const GLViewHandles& gl);

  // Called on OK, on CANCEL and when the window is closed while shown: the editor that
  // waits for the picker takes the keyboard back.
  std::function<void()> PickerDone;

  // Appends the finished caption to the document, as one undo step. Without it the
  // caption is appended directly.
  // The caption with its own picture (the mask as a white picture with alpha).
  std::function<void(const PlacedElement&, const QImage& picture)> OnPlaceElement;

  void ComboBox1Change();
  void ButtonImage1Click();  // OK
  void ButtonImage2Click();  // CANCEL

  QLabel* Image1;  // background
  QLineEdit* Edit1;
  FontList* ComboBox1;
  TButtonImage *ButtonImage1, *ButtonImage2;  // OK, CANCEL

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void FormCreate();
  // Renders the caption and uploads its texture; -1 when there is no GL context.
  int32_t CaptionTexture(const QString& text, const QString& family, int* width, int* height,
                         QImage* mask);
  void Finish();

  EditorState& state_;
  const GLViewHandles& gl_;
  BackgroundDrag drag_;
};
