// The main editor window: group buttons above the picture panel, the tool column to its
// left, the player strip at the top right and the GL picture view in the panel.
// The layout lives in MainEditorLayout.cpp; the creation sequence and the shell's own
// handlers (minimise, help, exit) here. Tool, navigation and music handlers join as
// their parts of the program arrive.
#pragma once

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <array>
#include <atomic>
#include <optional>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "Application.h"
#include "ButtonImage.h"
#include "FrameKey.h"
#include "SkinnedWindow.h"
#include "ToolContext.h"

struct EditorState;
struct PlacedElement;
class GLPanelView;
class QWheelEvent;
namespace model {
class EditTransaction;
}
namespace tools {
class PanelDispatch;
struct ToolHint;
}
struct TileChange;
struct ColourChoice;
namespace model {
class ViewTransform;
}
namespace music {
class MusicPlayer;
}

// The file dialogs' filters: description|pattern pairs.
// The save filter is the codecs' SavePictureFilter, shared with the retouch window.
// Projects are listed beside the photos: opening one goes on with the saved work.
inline const char* const OpenPictureFilter =
    "All (*.jpg;*.jpeg;*.bmp;*.png;*.ora)|*.jpg;*.jpeg;*.bmp;*.png;*.ora|JPEG Image File (*.jpg)|*.jpg|"
    "JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp|PNG Image File (*.png)|*.png|"
    "OpenRaster Project (*.ora)|*.ora";

class TMainEditor : public SkinnedWindow {
  Q_OBJECT
 public:
  TMainEditor(EditorState& state, AppServices& services);
  ~TMainEditor() override;

  // What the window asks of the rest of the program; the application wires them when it
  // creates the window set.
  std::function<void()> OnMinimiseRequested;          // "X1"
  std::function<void()> OnLeaveRequested;             // start the exit fade
  std::function<void(const QImage&)> OnPhotoOpened;   // retouch the photo before accepting it
  // The pickers; each calls EnabledTrue when it is done.
  std::function<void()> OnShowColourChooser;
  std::function<void(int32_t elementGroup)> OnShowElementChooser;
  std::function<void()> OnShowCaptionEditor;
  // A new element of the group from the element chooser's current picture, as its OK
  // would place it; none when the picture cannot be read.
  std::function<std::optional<PlacedElement>(int32_t elementGroup)> OnNewChosenElement;

  // Controls, named as in the window's layout table.
  QLabel* ImageBack;
  TButtonImage *ButtonImage1, *ButtonImage2, *ButtonImage3, *ButtonImage4, *ButtonImage5;
  TButtonImage *ButtonImage6, *ButtonImage7, *ButtonImage8, *ButtonImage9, *ButtonImage10,
      *ButtonImage11, *ButtonImage12, *ButtonImage13, *ButtonImage27, *ButtonImage28,
      *ButtonImage32, *ButtonImage33, *ButtonImage34, *ButtonImage35;
  TButtonImage *ButtonImage30, *ButtonImage31, *ButtonImage25, *ButtonImage26;
  TButtonImage *ButtonImage15, *ButtonImage16, *ButtonImage17, *ButtonImage18, *ButtonImage19,
      *ButtonImage20, *ButtonImage21, *ButtonImage22, *ButtonImage29;
  TButtonImage *ButtonImage23, *ButtonImage24;
  QWidget* Panel1;
  GLPanelView* Panel1View;  // the GL surface filling Panel1
  QScrollBar *ScrollBarX, *ScrollBarY;
  QPushButton *Button1, *Button2;
  QLabel *Label1, *Label2;
  QLabel* Label3;  // the hint line under the picture: what the armed tool does, its keys
  QLabel *Image1, *Image2, *Image3, *Image4, *Image5, *Image6;
  QLabel* ImageProcess;
  QListWidget* ListBox1;
  QTimer* Timer1;  // render tick
  QTimer* Timer2;  // play-list watcher
  QString OpenPictureDialogFolder;

  // The nine tool slots in creation order.
  std::array<TButtonImage*, 9> ToolSlots() const;

  // Handlers
  void ButtonImage25Click();  // "X1": minimise the program
  void ButtonImage26Click();  // "X2": ask, then leave through the backdrop's fade
  void ButtonImage31Click();  // "HELP"
  void ImageBackMouseMove();
  void Timer1Timer();         // render tick
  // The composed picture at one document pixel per pixel; null without a document.
  QImage PrintToBMP();
  // Switches the tool column to a group's tools.
  void LoadTools(const QString& group);
  // Final view tools 1 and 2 (MainEditorOutput.cpp): write the picture as JPEG or
  // bitmap, or print it on one page under the credit line.
  void SavePicture();
  void PrintPicture();
  // The player strip (MainEditorMusic.cpp): play, stop, pause, next, choose files, the
  // once-a-second advance and the volume slider at bar x.
  void ButtonImage1Click();
  void ButtonImage2Click();
  void ButtonImage3Click();
  void ButtonImage4Click();
  void ButtonImage5Click();
  void Timer2Timer();
  void VolumeSliderAt(int barX);
  music::MusicPlayer& Player() { return *player_; }
  // Projects and before-and-after (MainEditorProject.cpp). Saving asks for a name when
  // told to or when the document has none yet (false when nothing was written); opening
  // replaces the document as accepting a photo does, and a refused file changes nothing.
  bool SaveProject(bool askName);
  void OpenProject(const QString& path);
  // The work a crashed run left, opened as a project but with no name of its own yet,
  // so saving asks where to keep it.
  void RestoreProject(const QString& path);
  void SaveBeforeAfter();
  // The accepted photo alone on the panel while `before` holds.
  void ShowBefore(bool before);
  // Releases every pressed latching tool button except `except` (may be null).
  void BounceUpAll(TButtonImage* except);
  // Photo group (MainEditorPhoto.cpp): tool slot 1 opens a photo for retouching; the
  // retouched photo comes back here to become the document.
  void ButtonImage15Click();
  void OpenPhoto();
  // What OpenPhoto does once a file is chosen; also a photo named on the command line.
  void OpenPhotoFile(const QString& path);
  void AcceptPhoto(const QImage& photo);

  // Tool palette, panel dispatch and undo (MainEditorTools.cpp, MainEditorUndo.cpp).
  void GroupButtonClick(TButtonImage* button);
  // The slot handlers by their controls' names; 17 and 18 serve slots 4 and 3.
  void ButtonImage16Click();
  void ButtonImage17Click();
  void ButtonImage18Click();
  void ButtonImage19Click();
  void ButtonImage20Click();
  void ButtonImage21Click();
  void ButtonImage22Click();
  void ButtonImage29Click();
  void ButtonImage23Click();  // "ZOOM"
  void ButtonImage24Click();  // "MOVE"
  void EnabledTrue();
  void OpenElementChooser();
  // A new element from a picker, appended as one undo step (MainEditorPlacing.cpp).
  void PlaceElement(const PlacedElement& element);
  // A caption or a dropped sticker: its picture is kept for the session, so that a saved
  // project carries it (MainEditorProject.cpp). Its texture is its own, made for it alone:
  // the editor releases it once another document takes this one's place.
  void PlaceOwnElement(PlacedElement element, const QImage& picture);
  void ClosePicture();
  void MirrorDocument();
  void Panel1MouseDown(int x, int y, bool rightButton);
  void Panel1MouseMove(int x, int y, bool rightButtonHeld);
  void Panel1MouseUp(int x, int y);
  void Panel1DblClick(int x, int y);
  void Undo();
  void Redo();
  model::EditTransaction& Edits() { return *edits_; }
  // Your own stickers (MainEditorElements.cpp): a PNG, JPEG or bitmap file placed as a
  // sticker centred on panel point (x, y), one undo step; a refused file is reported and
  // changes nothing. False when nothing was placed.
  bool PlaceSticker(const QString& path, int x, int y);
  tools::PanelDispatch& Dispatch() { return *dispatch_; }

  // View navigation (MainEditorView.cpp). The hidden scroll bars hold the scroll
  // positions, clamped to 0 .. the ranges; their change handlers move the view.
  void ScrollBarXChange(int position);
  void ScrollBarYChange(int position);
  void UpdateScrollRanges();
  void ZoomIn();        // hidden "+"
  void ZoomOut();       // hidden "-"
  void ZoomOneToOne();  // "JEDEN"
  void ZoomToFit();     // Ctrl+0: Zoom := FitZoom, ranges recomputed
  // For the panel's mouse dispatch: one ZOOM or pan drag event moving the pointer from
  // (MouseX, MouseY) to (x, y); the dispatcher stores the new MouseX, MouseY afterwards.
  void ZoomDragTo(int y);
  void PanDragTo(int x, int y);
  // Wheel notches at panel point (x, y), positive zooming in: the document point under
  // (x, y) stays there where the picture overhangs the panel.
  void WheelZoomAt(int notches, int x, int y);
  void ScrollViewBy(int dx, int dy);

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Space held turns drags into pans.
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  void CreateControls();  // MainEditorLayout.cpp
  // The window's creation, in this order.
  void FormCreate();
  void TakeProgramFolder();
  void ShowWindowBackdrop();
  void DressSliders();
  void CreateGLView();
  void CutBackdropTextures();
  void CreateEmptyLayers();
  void SetPanelClearColour();
  void LoadElementCatalogue();
  void StartFirstTrack();
  void StartOpenDialogInSamples();
  void FormClose();
  void RenderFrame();  // MainEditorRender.cpp, like the tick
  void ShowHint(const tools::ToolHint& hint);
  void CreateTools();  // MainEditorTools.cpp
  void CreateUndo();   // MainEditorUndo.cpp
  void AcceptDroppedStickers();  // MainEditorElements.cpp
  void SlotClick(int32_t slot, TButtonImage* button);
  void SlotAction(int32_t slot);
  void ShowPicker(const std::function<void()>& show);
  void OpenColourChooser();
  // The scroll bars take the state's view, which the tools change.
  void FollowView();
  // Shows what undo and redo restored now.
  void RedrawNow();
  // The outline tool's clearing actions (MainEditorTools.cpp), one undo step per cleared
  // target.
  void StartOutline(bool clearing, bool subtracting);
  void ClearOutlineTarget();
  // Long work of a tool (MainEditorFind.cpp) on a worker thread while the window shows
  // it is busy; Escape or the right button cancel the tool.
  void RunLong(const std::function<void()>& work);
  // Paint and tint (MainEditorPaint.cpp): the brush, the eraser and the opacity drags on
  // the panel, the brush sliders, clearing paint and tint, and the colour chooser's
  // answer, each one undo step.
  void WatchBrushSliders();
  bool BrushSliderEvent(QObject* watched, QEvent* event);
  void MoveBrushSlider(QLabel* track, QLabel* knob, int y);
  // The start-up brush, with the knobs where they show it.
  void ResetBrush();
  void ChooserClosed();
  void ClearTint();
  void ClearPaint();
  // Lowering and final view (MainEditorLowering.cpp): "OBNI" and "KN" prepare the
  // frozen layers; the "OBNI" slots drag, edit the body mask or reset it.
  void PrepareLowering(const QString& group);
  void LoweringAction(int32_t slot);
  void ShowLoweringLayers(bool withBody);
  // Saved or not (MainEditorSaving.cpp): edits no saved project or picture holds mark
  // the title; before they could be lost the user may save them as a project first.
  void WatchSavedState();
  bool HasUnsavedEdits() const;
  void MarkSaved();
  // The document is in no saved file at all (work restored after a crash).
  void ForgetSaved();
  void UpdateTitle();
  // True when the way is clear: nothing unsaved, saved now, or discarded on purpose.
  bool SettleUnsavedEdits();
  void BusyWhile(const std::function<void()>& work);
  void CreatePlayer();        // MainEditorMusic.cpp
  float SliderVolume() const;
  bool VolumeSliderEvent(QObject* watched, QEvent* event);
  void ShowPlayList();
  void ShowTrack();
  void WireViewNavigation();  // MainEditorView.cpp
  void ApplyView(const model::ViewTransform& view);
  bool PanelWheel(QWheelEvent* event);

  EditorState& state_;
  AppServices& services_;
  QImage backdrop_;  // the window backdrop, also cut into the panel's textures
  bool leaving_ = false;
  int panelCursor_ = -1;  // the cursor number Panel1 shows
  std::optional<std::pair<std::string, std::vector<std::string>>> hintShown_;  // what Label3 says
  FrameChange frameChange_;  // what the panel shows, so an idle tick draws nothing
  std::unique_ptr<model::EditTransaction> edits_;
  std::unique_ptr<tools::PanelDispatch> dispatch_;
  tools::ShellOffers shellOffers_;
  std::unique_ptr<tools::ToolContext> toolContext_;
  std::function<void()> chooserClosed_;  // what the tool that opened the colour chooser awaits
  std::unique_ptr<music::MusicPlayer> player_;
  int32_t hoverOutlined_ = -1;  // the element the last tick outlined under the pointer
  QPoint wheelRest_;            // wheel turns smaller than a notch, kept for the next event
  std::unique_ptr<ColourChoice> chooserBefore_;  // the edited colour as the chooser opened
  QString projectFileName_;     // where Ctrl+S saves; empty until the document has one
  uint64_t savedVersion_ = 0;   // the document's version that a project or picture holds
  std::unique_ptr<QTemporaryDir> projectPictures_;  // own pictures of opened projects
  // The textures of the document's own pictures. Undo may bring a removed element back,
  // so they stay as long as the document does; released when a photo is accepted or a
  // project opened, or every reopening would leave a texture on the card per caption.
  std::vector<int32_t> ownTextures_;
  void ReleaseOwnTextures(std::vector<int32_t> textures);
};
