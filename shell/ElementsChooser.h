// The element chooser window: six thumbnails of the active catalogue group, a scroll
// track with UP and DOWN, the number of the chosen picture, and OK, which places the
// chosen picture as a new element in the middle of the view. The arithmetic lives in
// ChooserScroll and ElementPlacement; the window shows it and passes the pointer on.
#pragma once

#include <QImage>
#include <QLabel>
#include <QPoint>
#include <string>
#include <array>
#include <functional>
#include <optional>

#include "BackgroundDrag.h"
#include "ButtonImage.h"
#include "Catalogue.h"
#include "ChooserScroll.h"
#include "SkinnedWindow.h"

struct EditorState;
struct PlacedElement;
struct CatalogueGroup;
class Dialogs;
struct GLViewHandles;

class TElementsChooser : public SkinnedWindow {
  Q_OBJECT
 public:
  // Pictures become textures in the picture panel's context, the one that draws them.
  TElementsChooser(EditorState& state, const GLViewHandles& gl, Dialogs& dialogs);

  // Called on OK, on CANCEL and when the window is closed while shown: the editor that
  // waits for the picker takes the keyboard back.
  std::function<void()> PickerDone;

  // Places the new element; the editor makes it one undo step. Unset, it is appended.
  std::function<void(const PlacedElement&)> OnPlace;

  // Frame picture for the tool group, top index from the group's FirstVisible, cells
  // filled; called just before showing. The frame stays where it was; the thumb too,
  // unless it would stand for another row than the one shown.
  void LoadSettings();
  void ShowElements();

  void ButtonImage1Click();  // OK
  void ButtonImage2Click();  // CANCEL
  void ButtonImage3Click();  // UP
  void ButtonImage4Click();  // DOWN

  const catalogue::ChooserScroll& Scroll() const { return scroll_; }

  // A new element of `group` from the picture OK would place were the chooser opened on
  // it now, its textures made; none, with the error shown on the hint line by the caller,
  // when the picture cannot be read.
  std::optional<PlacedElement> ChosenElement(int32_t group);

  QLabel* Image1;  // background
  QLabel *Image3, *Image4, *Image5, *Image8, *Image7, *Image6;  // cells 0 .. 5
  QLabel* Image9;   // scroll track
  QLabel* Image2;   // scroll thumb
  QLabel* Image10;  // selection frame
  TButtonImage *ButtonImage1, *ButtonImage2, *ButtonImage3, *ButtonImage4;  // OK, CANCEL, UP, DOWN
  QLabel* Label1;   // number of the chosen picture

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormCreate();
  std::array<QLabel*, catalogue::ChooserCells> Cells() const;
  CatalogueGroup* GroupAt(int32_t group);
  CatalogueGroup* ActiveGroup();
  void SelectCell(QLabel* cell);
  void ScrollByTrack(QPoint trackPoint);
  void ShowThumb();
  void ShowLabel();
  void Finish();
  // The error box for a full or grey picture that could not be read.
  void ReportUnreadable(bool missing, const std::string& path);
  // The element of picture `index` of `group`, its textures made in the picture panel's
  // context; none when the catalogue has no such picture or it cannot be read (`load`
  // says which).
  std::optional<PlacedElement> ElementOf(int32_t group, int32_t index, catalogue::TextureLoad& load);

  EditorState& state_;
  const GLViewHandles& gl_;
  Dialogs& dialogs_;
  catalogue::ChooserScroll scroll_;
  QImage frameRing_, frameSquare_;
  BackgroundDrag backgroundDrag_;
};
