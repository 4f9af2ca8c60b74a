// The main editor window: group buttons above the picture panel, the tool column to its
// left, the player strip at the top right and the GL picture view in the panel. The
// window is wiring: it builds its controls (MainEditorControls), makes the tools from
// the tool table, hands every event to the part that acts on it and reports what the
// rest of the program must do through the callbacks below. What the parts do is theirs:
// the palette's clicks and the document actions (tools/), the view's navigation, the
// render tick, the music strip, the brush sliders, the project files, the picture
// output, the sticker drop and the busy work (shell/).
#pragma once

#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "Application.h"
#include "DocumentActions.h"
#include "MainEditorControls.h"
#include "SavedState.h"
#include "SkinnedWindow.h"
#include "ToolContext.h"

struct EditorState;
struct PlacedElement;
class BrushSliders;
class BusyWork;
class MusicStrip;
class PictureOutput;
class ProjectFiles;
class RenderTick;
class StickerDrop;
class ViewNavigation;
namespace model {
class EditTransaction;
}
namespace tools {
class PanelDispatch;
enum class SlotAction : uint8_t;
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
  TMainEditor(EditorState& state, model::EditTransaction& edits, AppServices& services);
  ~TMainEditor() override;

  // What the window asks of the rest of the program; the application wires them when it
  // creates the window set.
  std::function<void()> OnMinimiseRequested;          // "X1"
  std::function<void()> OnLeaveRequested;             // start the exit fade
  std::function<void(const QImage&)> OnPhotoOpened;   // retouch the photo before accepting it
  // The pickers; each hands the editor back through EnabledTrue when it is done.
  std::function<void()> OnShowColourChooser;
  std::function<void(int32_t elementGroup)> OnShowElementChooser;
  std::function<void()> OnShowCaptionEditor;
  // A new element of the group from the element chooser's current picture, as its OK
  // would place it; none when the picture cannot be read.
  std::function<std::optional<PlacedElement>(int32_t elementGroup)> OnNewChosenElement;

  // What the other windows hand the editor.
  // The retouched photo becomes the document.
  void AcceptPhoto(const QImage& photo);
  // A new element from a picker, appended as one undo step.
  void PlaceElement(const PlacedElement& element);
  // A caption: its picture is kept for the session, so that a saved project carries it.
  // Its texture is its own, made for it alone: the editor releases it once another
  // document takes this one's place.
  void PlaceOwnElement(PlacedElement element, const QImage& picture);
  // A picker is done, whatever its answer.
  void EnabledTrue();
  // A photo named on the command line, opened as if chosen in the open dialog.
  void OpenPhotoFile(const QString& path);
  // The work a crashed run left, opened with no name of its own yet.
  void RestoreProject(const QString& path);
  // The backdrop's close from the window manager: asks as "X2" does.
  void AskToLeave();
  // One step of the exit fade; true once the music has faded out.
  bool ExitFadeStep();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Space held turns drags into pans; Escape cancels; backslash shows the photo as it was.
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  // The window's creation, in this order.
  void FormCreate();
  void TakeProgramFolder();
  void CreatePlayer();
  void ShowWindowBackdrop();
  void DressSliders();
  void CreateGLView();
  void CutBackdropTextures();
  void CreateEmptyLayers();
  void SetPanelClearColour();
  void LoadElementCatalogue();
  void StartFirstTrack();
  void StartOpenDialogInSamples();

  // Wiring, before the creation: the parts, the tools and the controls' events.
  void CreateParts();
  void CreateTools();
  void WireButtons();
  void WirePanel();
  void WireShortcuts();

  // The palette.
  void GroupButtonClick(TButtonImage* button);
  void LoadTools(const QString& group);
  void FirstSlotClick();
  void SlotClick(int32_t slot, TButtonImage* button);
  void ViewToolClick(TButtonImage* button, model::ToolMode mode);
  void CarryOut(tools::SlotAction action, int32_t slot);
  // Releases every pressed latching tool button except `except` (may be null).
  void BounceUpAll(TButtonImage* except);
  void ShowPicker(const std::function<void()>& show);
  void OpenColourChooser();
  void OpenElementChooser();

  // The document-wide actions.
  void OpenPhoto();
  void OpenProject(const QString& path);
  bool SaveProject(bool askName);
  void ClosePicture();
  void MirrorDocument();
  void PrepareLowering(const QString& group);
  void LoweringAction(int32_t slot);
  void Undo();
  void Redo();
  // Shows what undo, redo or a document-wide action changed now.
  void RedrawNow();
  // The accepted photo alone on the panel while `before` holds.
  void ShowBefore(bool before);

  // The ways out.
  void Leave();
  void FormClose();
  void UpdateTitle();
  // True when the way is clear: nothing unsaved, saved now, or discarded on purpose.
  bool SettleUnsavedEdits();

  EditorState& state_;
  model::EditTransaction& edits_;
  AppServices& services_;
  MainEditorControls controls_;
  model::SavedState saved_;
  tools::ShellOffers shellOffers_;
  std::unique_ptr<tools::ToolContext> toolContext_;
  std::unique_ptr<tools::PanelDispatch> dispatch_;
  std::unique_ptr<BusyWork> busy_;
  std::unique_ptr<ViewNavigation> navigation_;
  std::unique_ptr<BrushSliders> brushSliders_;
  std::unique_ptr<MusicStrip> music_;
  std::unique_ptr<RenderTick> tick_;
  std::unique_ptr<ProjectFiles> projects_;
  std::unique_ptr<PictureOutput> output_;
  std::unique_ptr<StickerDrop> stickerDrop_;
  tools::ColourChooserStep colourStep_;
  std::function<void()> chooserClosed_;  // what the tool that opened the colour chooser awaits
  QImage backdrop_;  // the window backdrop, also cut into the panel's textures
  QString openDialogFolder_;
  bool leaving_ = false;
};
