// The colour chooser window: a hue strip, a colour field, their two markers and a swatch
// over its background artwork. It edits the record the editor points ChooserColour at;
// the arithmetic lives in ColourChooserModel, the window only shows it and passes the
// pointer on. The main window reads the place of the field (Image3) for its templates.
#pragma once

#include <QImage>
#include <QLabel>
#include <QPoint>

#include "BackgroundDrag.h"
#include "ButtonImage.h"
#include "ColourField.h"
#include "SkinnedWindow.h"

struct EditorState;

class TColorChooser : public SkinnedWindow {
  Q_OBJECT
 public:
  explicit TColorChooser(EditorState& state);

  // Called on OK, on CANCEL and when the window is closed while shown: the editor that
  // waits for the picker takes the keyboard back.
  std::function<void()> PickerDone;

  // Takes hue, markers and swatch from *ChooserColour; called just before showing.
  void LoadSettings();
  // Re-renders the field for the current hue; the swatch follows the marked point.
  void RenderColors();

  void ButtonImage1Click();  // OK
  void ButtonImage2Click();  // CANCEL

  const colour_field::ColourChooserModel& Model() const { return model_; }

  QLabel* Image1;  // background
  TButtonImage *ButtonImage1, *ButtonImage2;  // OK, CANCEL
  QLabel* Image2;  // hue strip
  QLabel* Image3;  // colour field
  QLabel* Image4;  // hue marker
  QLabel* Image5;  // field marker
  QLabel* Label1;  // swatch
  QLabel* Label2;  // the paint's finish, while the paint colour is being chosen

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormCreate();
  void PickHueAt(QPoint windowPoint);
  void PickPointAt(QPoint windowPoint);
  // Markers, field picture and swatch as the model has them.
  void ShowModel();
  void ShowSwatch();
  void ShowFinish();
  void Finish();

  EditorState& state_;
  colour_field::ColourChooserModel model_;
  QImage strip_;
  BackgroundDrag backgroundDrag_;
};
