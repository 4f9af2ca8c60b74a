/*
 * Turns the main window's clicks, keys and pointer moves into edits of the shared EditorState.
 * Construction builds the helpers, then the tools, then the wiring, and ends in FormCreate, which
 * dresses the window and starts its timers. A tool column click passes through tools::ClickSlot,
 * and CarryOut runs the action that comes back; pointer events on the picture panel go to the
 * dispatcher instead. Pickers are shown through callbacks while this window is disabled, and
 * EnabledTrue hands control back. Undo history lives in edits_ and the unsaved state in saved_,
 * and both refresh the title.
 */
#include "MainEditor.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>

#include "AppPaths.h"
#include "BrushSliders.h"
#include "BusyWork.h"
#include "ButtonImage.h"
#include "Catalogue.h"
#include "Device.h"
#include "Dialogs.h"
#include "DocumentSetup.h"
#include "EditTransaction.h"
#include "FinishChoices.h"
#include "GLFuncs.h"
#include "GLPanelView.h"
#include "GLSurface.h"
#include "LayerTiles.h"
#include "Lowering.h"
#include "LoweringPlate.h"
#include "LoweringPreparation.h"
#include "MirrorDocument.h"
#include "MusicStrip.h"
#include "Palette.h"
#include "PanelDispatch.h"
#include "PictureCodecs.h"
#include "PictureOutput.h"
#include "PictureRefusal.h"
#include "ProjectFiles.h"
#include "RenderTick.h"
#include "StickerDrop.h"
#include "ToolTable.h"
#include "ViewNavigation.h"
#include "zmienne.h"

using model::ToolMode;
using tools::SlotAction;

namespace {

// The window's own caption, shown alone while there is no document.
constexpr std::string_view Caption = "MainEditor";

// The modifiers as the toolkit last saw them, which is what the event being handled held.
tools::KeyModifiers HeldNow() {
  // Mouse handlers ask the application for the modifiers, while the key handlers read them from
  // their own event through HeldAt.
  const Qt::KeyboardModifiers held = QGuiApplication::keyboardModifiers();
  // The fields are filled by position, Shift first and Control second, so both helpers must follow
  // the order in which KeyModifiers declares them.
  return {(held & Qt::ShiftModifier) != 0, (held & Qt::ControlModifier) != 0};
}
tools::KeyModifiers HeldAt(const QKeyEvent* event) {
  return {(event->modifiers() & Qt::ShiftModifier) != 0, (event->modifiers() & Qt::ControlModifier) != 0};
}

// Both sides must be positive, so a state with zero width or height counts as no document and the
// actions guarded by this do nothing.
bool HasDocument(const EditorState& state) { return state.Doc.DocWidth > 0 && state.Doc.DocHeight > 0; }

}  // namespace

// The order of the calls matters. CreateTools makes the dispatcher that FormCreate hands to the
// render tick, and FormCreate loads the first tool group, which already uses the brush sliders
// from CreateParts. The lambdas wired in between look up their members when they run, so they may
// name parts that are created later.
TMainEditor::TMainEditor(EditorState& state, model::EditTransaction& edits, AppServices& services)
    : SkinnedWindow("MainEditor", 1024, 746),
      state_(state),
      edits_(edits),
      services_(services),
      controls_(MainEditorControls::Build(*this)),
      saved_(edits) {
  CreateParts();
  CreateTools();
  WireButtons();
  WirePanel();
  WireShortcuts();
  FormCreate();
}

TMainEditor::~TMainEditor() = default;

void TMainEditor::CreateParts() {
  controls_.ImageBack->installEventFilter(this);
  busy_ = std::make_unique<BusyWork>(*this, *controls_.ImageProcess);
  navigation_ = std::make_unique<ViewNavigation>(state_, controls_, *this);
  brushSliders_ = std::make_unique<BrushSliders>(state_, *controls_.Image3, *controls_.Image4, *controls_.Image5,
                                                 *controls_.Image6);
  projects_ = std::make_unique<ProjectFiles>(state_, edits_, saved_, services_, *this);
  output_ = std::make_unique<PictureOutput>(state_, saved_, services_, *this);
  // Undo, redo, a mirror or an opened project can bring back other lowering layers: the
  // scene behind the body is made again from them.
  edits_.OnChanged([this] { lowering::RefreshPlate(state_.Doc); });
  // The title depends on the save state and on the edits, so it listens to both. The direct call
  // below sets it once at the start, before either has reported a change.
  saved_.OnChanged = [this] { UpdateTitle(); };
  edits_.OnChanged([this] { UpdateTitle(); });
  UpdateTitle();
}

void TMainEditor::CreateTools() {
  // Any answer other than Yes, such as a dialog closed without choosing, counts as a refusal.
  shellOffers_.Ask = [this](std::string_view key) {
    return services_.dialogs.Question(this, LangString(state_, "Pytanie"), LangString(state_, std::string(key)),
                                      false) == DialogAnswer::Yes;
  };
  // The dispatcher does not exist yet at this point. The lambdas reach it through the member when
  // long work runs, so only the first use has to come after its creation below.
  shellOffers_.RunLong = [this](const std::function<void()>& work) {
    busy_->OnWorker(work, [this] { dispatch_->CancelTool(); });
  };
  // The recolour tool stays armed: the chooser is shown without releasing it.
  shellOffers_.ShowColourChooser = [this](std::function<void()> closed) {
    // Stored before the chooser is shown, so that it is in place whenever EnabledTrue runs.
    // EnabledTrue takes it out and calls it once.
    chooserClosed_ = std::move(closed);
    if (OnShowColourChooser) OnShowColourChooser();
    setEnabled(false);
  };
  // The fit to a wheel places, where no rim lies under the click, the chooser's rim.
  shellOffers_.NewChosenElement = [this](int32_t group) -> std::optional<PlacedElement> {
    if (!OnNewChosenElement) return std::nullopt;
    return OnNewChosenElement(group);
  };
  toolContext_ = std::make_unique<tools::ToolContext>(tools::ToolContext{edits_, shellOffers_, services_.Settings});
  dispatch_ = std::make_unique<tools::PanelDispatch>(state_);
  dispatch_->RegisterTable(*toolContext_);
  // Cancelling a tool, by Escape for example, also lifts its latched button, so the column does
  // not go on showing a tool that is no longer armed.
  dispatch_->OnCancel = [this] { BounceUpAll(nullptr); };
}

void TMainEditor::WireButtons() {
  // Group buttons are found by caption rather than by member. A caption changed on the button but
  // not in the table leaves that button without a click handler.
  for (const tools::GroupButtonEntry& entry : tools::GroupButtons())
    for (TButtonImage* button : findChildren<TButtonImage*>())
      if (button->Caption() == entry.Caption)
        button->OnClick = [this](TButtonImage* clicked) { GroupButtonClick(clicked); };
  const std::array<TButtonImage*, 9> column = controls_.ToolSlots();
  column[0]->OnClick = [this](TButtonImage*) { FirstSlotClick(); };
  // Slots count from 1 and the array from 0, so slot 2 is column[1]. Slot 1 has its own handler
  // above because a second click on it releases the tool. SlotCount may not exceed the nine
  // buttons of the column.
  for (int32_t slot = 2; slot <= tools::SlotCount; ++slot)
    column[slot - 1]->OnClick = [this, slot](TButtonImage* button) { SlotClick(slot, button); };
  controls_.ButtonImage23->OnClick = [this](TButtonImage* button) { ViewToolClick(button, ToolMode::ModeZoom); };
  controls_.ButtonImage24->OnClick = [this](TButtonImage* button) { ViewToolClick(button, ToolMode::ModePan); };
  controls_.ButtonImage25->OnClick = [this](TButtonImage*) {
    if (OnMinimiseRequested) OnMinimiseRequested();
  };
  controls_.ButtonImage26->OnClick = [this](TButtonImage*) { AskToLeave(); };
  controls_.ButtonImage31->OnClick = [this](TButtonImage*) {
    services_.dialogs.OpenInViewer(QString::fromStdString(DataPath(state_.AppDir, "help\\index.htm")));
  };
}

void TMainEditor::WirePanel() {
  GLPanelView* panel = controls_.Panel1View;
  panel->setMouseTracking(true);
  // The tools change the view as they change the state; the scroll bars follow at once.
  const auto point = [](QMouseEvent* e) { return e->position().toPoint(); };
  panel->OnMousePress = [this, point](QMouseEvent* e) {
    // A press reports the button that caused it. The move handler below tests the set of held
    // buttons instead, because Qt gives no single button for a move.
    dispatch_->MouseDown({point(e).x(), point(e).y(), HeldNow()}, e->button() == Qt::RightButton);
    navigation_->Follow();
  };
  panel->OnMouseMove = [this, point](QMouseEvent* e) {
    dispatch_->MouseMove({point(e).x(), point(e).y(), HeldNow()}, (e->buttons() & Qt::RightButton) != 0);
    navigation_->Follow();
  };
  panel->OnMouseRelease = [this, point](QMouseEvent* e) {
    dispatch_->MouseUp({point(e).x(), point(e).y(), HeldNow()});
    navigation_->Follow();
  };
  panel->OnDoubleClick = [this, point](QMouseEvent* e) {
    dispatch_->DoubleClick({point(e).x(), point(e).y(), HeldNow()});
    navigation_->Follow();
  };
  // A sticker dropped on the panel takes the same path as a finished caption: PlaceOwnElement
  // keeps its picture and then places it as an edit.
  stickerDrop_ = std::make_unique<StickerDrop>(
      state_, services_, *panel, *this,
      [this](const PlacedElement& sticker, const QImage& picture) { PlaceOwnElement(sticker, picture); });
}

void TMainEditor::WireShortcuts() {
  const auto bind = [this](QKeySequence keys, auto action) {
    auto* shortcut = new QShortcut(keys, this);
    // Window context lets the keys work whichever child has the focus. Qt does not fire a shortcut
    // whose parent widget is disabled, so undo and redo rest while a picker is open.
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, action);
  };
  // The tools' own keys, as the tool table lists them; the project's key asks for a name
  // only the first time.
  const auto keysOf = [](SlotAction action) {
    // Portable text is read the same way in every locale, so the key names in the tool table need
    // no translation.
    return QKeySequence(QString::fromLatin1(tools::KeysOf(action)), QKeySequence::PortableText);
  };
  bind(keysOf(SlotAction::OpenPhoto), [this] { OpenPhoto(); });
  bind(keysOf(SlotAction::SaveProject), [this] { SaveProject(false); });
  bind(QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { Undo(); });
  bind(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), [this] { Redo(); });
  bind(QKeySequence(Qt::CTRL | Qt::Key_Y), [this] { Redo(); });
}

// Several steps feed later ones. The program folder must be set before the catalogue and the
// sample folder are resolved against it, the player must exist before the first track starts, and
// the backdrop picture and the GL view must both be ready before the backdrop is cut into
// textures.
void TMainEditor::FormCreate() {
  move(0, 0);
  SkinButtons(ProgramResources(), state_, "EDITMAIN");
  TakeProgramFolder();
  CreatePlayer();
  LoadTools("ZDJECIE");
  ShowWindowBackdrop();
  DressSliders();
  CreateGLView();
  CutBackdropTextures();
  SetColourTemplates(state_);
  CreateEmptyLayers();
  brushSliders_->Reset();
  SetPanelClearColour();
  LoadElementCatalogue();
  StartFirstTrack();
  controls_.Timer2->start();
  StartOpenDialogInSamples();
}

void TMainEditor::TakeProgramFolder() { state_.AppDir = services_.ProgramFolder(); }

void TMainEditor::CreatePlayer() { music_ = std::make_unique<MusicStrip>(state_, services_, controls_, *this); }

void TMainEditor::ShowWindowBackdrop() {
  backdrop_ = ResourcePicture("RES_EDITMAIN_BACK");
  QLabel* back = controls_.ImageBack;
  back->setPixmap(QPixmap::fromImage(backdrop_));
  // The picture is taller than the window; a label would centre it and lift every
  // drawn read-out and groove away from its control.
  back->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  back->setGeometry(rect());
  back->lower();
}

void TMainEditor::DressSliders() {
  const MainEditorControls& c = controls_;
  // The knob's place uses the bar's design width, before its picture arrives.
  const QImage volumeKnob = ResourcePicture("VOLUME_BAR");
  c.Image2->setPixmap(QPixmap::fromImage(volumeKnob));
  if (!volumeKnob.isNull()) c.Image2->resize(volumeKnob.size());
  c.Image2->setToolTip(LangString(state_, "Glosnosc"));
  c.Image1->setToolTip(LangString(state_, "Glosnosc"));
  c.Image3->setToolTip(LangString(state_, "Wielkosc"));
  c.Image5->setToolTip(LangString(state_, "Wielkosc"));
  c.Image4->setToolTip(LangString(state_, "Miekkosc"));
  c.Image6->setToolTip(LangString(state_, "Miekkosc"));
  // The knob's left edge goes 130 - 65 = 65 pixels right of the bar's left edge: with the bar at x
  // = 20 the knob stands at x = 85. Its height on the window is left unchanged.
  c.Image2->move(c.Image1->x() + 130 - 65, c.Image2->y());
  const QImage sliderKnob = ResourcePicture("BAR");
  for (QLabel* knob : {c.Image5, c.Image6}) {
    knob->setPixmap(QPixmap::fromImage(sliderKnob));
    if (!sliderKnob.isNull()) knob->resize(sliderKnob.size());
  }
  const QImage volumeBar = ResourcePicture("VOLUME_SCROOL");
  c.Image1->setPixmap(QPixmap::fromImage(volumeBar));
  if (!volumeBar.isNull()) c.Image1->resize(volumeBar.size());
  c.ImageProcess->setPixmap(QPixmap::fromImage(ResourcePicture("PROCESS_BUSY")));
}

void TMainEditor::CreateGLView() {
  // A failure leaves the panel black.
  tick_ = std::make_unique<RenderTick>(state_, services_, *dispatch_, controls_);
  InitGL(state_, services_.GLView, controls_.Panel1->width(), controls_.Panel1->height(), controls_.Panel1View);
}

// Makes four 512 by 512 textures of the part of the backdrop that lies behind the panel, so the
// panel can draw the window's background itself. Together they cover 1024 by 1024 pixels from the
// panel's top left corner.
void TMainEditor::CutBackdropTextures() {
  QImage tile(512, 512, QImage::Format_RGB888);
  const QPoint offsets[4] = {{0, 0}, {512, 0}, {0, 512}, {512, 512}};
  for (int k = 0; k < 4; ++k) {
    // One image serves all four tiles. Clearing it keeps the previous tile from showing where the
    // backdrop picture ends.
    tile.fill(Qt::black);
    QPainter painter(&tile);
    // Negative offsets slide the wanted part of the backdrop to the tile's origin. For k = 3 and a
    // panel at (10, 20) the picture is drawn at (-522, -532), so the tile's first pixel is
    // backdrop pixel (522, 532).
    painter.drawImage(-controls_.Panel1->x() - offsets[k].x(), -controls_.Panel1->y() - offsets[k].y(), backdrop_);
    painter.end();
    // The texture is made in the panel's context. If that cannot be made current, this entry of
    // BackdropTextures keeps its earlier value.
    if (controls_.Panel1View->MakeCurrent()) state_.View.BackdropTextures[k] = TextureFromGraphic(tile, true);
  }
}

void TMainEditor::CreateEmptyLayers() {
  // The seven layers exist from here on, empty until a photo is accepted.
  for (LayerRole role : LayerCreationOrder) state_.Doc.Layer(role).Release();
}

void TMainEditor::SetPanelClearColour() { SetClearColour(0.5f, 1.0f, 0.5f, 1.0f); }

void TMainEditor::LoadElementCatalogue() {
  // The lists and the thumbnails; full pictures on first use.
  catalogue::LoadCatalogue(state_.Catalogue, DataPath(state_.AppDir, "data\\data.ini"));
}

void TMainEditor::StartFirstTrack() { music_->StartFirstTrack(); }

void TMainEditor::StartOpenDialogInSamples() {
  openDialogFolder_ = QString::fromStdString(DataPath(state_.AppDir, "sample\\"));
}

void TMainEditor::GroupButtonClick(TButtonImage* button) {
  const tools::GroupButtonEntry* entry = tools::ClickGroupButton(state_, button->Caption().toStdString().c_str());
  if (!entry) return;
  const QString group = QString::fromUtf8(model::ToolGroupName(entry->Group));
  // These two groups work on layers captured from the picture, so they go through PrepareLowering,
  // which loads the tools itself. ApplyGroupSettings is not run for them.
  if (entry->Group == model::ToolGroup::Lowering || entry->Group == model::ToolGroup::Final)
    return PrepareLowering(group);
  LoadTools(group);
  tools::ApplyGroupSettings(state_, *entry);
}

// Dresses the tool column for a group and releases the latched buttons. When EnterGroup returns
// false the pictures and the sliders stay as they are, but the buttons are still released.
void TMainEditor::LoadTools(const QString& group) {
  if (tools::EnterGroup(state_, group.toStdString())) {
    brushSliders_->Show(model::ToolGroupFromName(group.toStdString()) == model::ToolGroup::Paint);
    // The tool pictures are found by the group's own name.
    int n = 2;
    // Picture numbers start at 2 for the first slot, so the nine slots of ZDJECIE ask for
    // EDITMAIN_ZDJECIE2 to EDITMAIN_ZDJECIE10. A slot without a picture is hidden but still uses
    // up its number, so the slots after it keep theirs.
    for (TButtonImage* slot : controls_.ToolSlots()) {
      const bool found =
          LoadButtonSkin(*slot, ProgramResources(), state_, "EDITMAIN_" + group + QString::number(n));
      slot->setVisible(found);
      if (found) slot->update();
      ++n;
    }
  }
  BounceUpAll(nullptr);
}

void TMainEditor::FirstSlotClick() {
  // The button has already changed its own state when the click arrives, so an unlatched button
  // here means the user has just let the tool go.
  if (!controls_.ButtonImage15->ButtonState()) {
    // The user released the latched tool: only an open outline is abandoned.
    tools::ReleaseFirstSlot(state_);
    return;
  }
  BounceUpAll(controls_.ButtonImage15);
  CarryOut(tools::ClickSlot(state_, 1), 1);
}

void TMainEditor::SlotClick(int32_t slot, TButtonImage* button) {
  BounceUpAll(button);
  CarryOut(tools::ClickSlot(state_, slot), slot);
}

void TMainEditor::ViewToolClick(TButtonImage* button, ToolMode mode) {
  BounceUpAll(button);
  tools::ArmViewTool(state_, mode);
}

// Runs what ClickSlot decided. One-shot actions lift the buttons when they finish, while the
// outline starts leave theirs down because the tool stays in use until it is released or
// cancelled.
void TMainEditor::CarryOut(SlotAction action, int32_t slot) {
  switch (action) {
    case SlotAction::Hidden:
    case SlotAction::ArmMode: break;
    case SlotAction::OpenPhoto: OpenPhoto(); break;
    case SlotAction::ClosePicture: ClosePicture(); break;
    case SlotAction::MirrorDocument: MirrorDocument(); break;
    case SlotAction::SavePicture:
      output_->SavePicture();
      BounceUpAll(nullptr);
      break;
    case SlotAction::PrintPicture:
      output_->PrintPicture();
      BounceUpAll(nullptr);
      break;
    case SlotAction::SaveProject: SaveProject(true); break;
    case SlotAction::SaveBeforeAfter:
      output_->SaveBeforeAfter();
      BounceUpAll(nullptr);
      break;
    case SlotAction::StartOutlineClearing: tools::StartOutline(state_, edits_, true, false); break;
    case SlotAction::StartOutlineAdding: tools::StartOutline(state_, edits_, false, false); break;
    case SlotAction::StartOutlineSubtracting: tools::StartOutline(state_, edits_, false, true); break;
    case SlotAction::ClearOutlineTarget:
      tools::ClearOutlineTarget(state_, edits_);
      BounceUpAll(nullptr);
      break;
    case SlotAction::ColourChooser: OpenColourChooser(); break;
    case SlotAction::ClearTint:
      tools::ClearTint(state_, edits_);
      BounceUpAll(nullptr);
      break;
    case SlotAction::ClearPaint:
      tools::ClearPaint(state_, edits_);
      BounceUpAll(nullptr);
      break;
    case SlotAction::ElementChooser: OpenElementChooser(); break;
    case SlotAction::CaptionEditor: ShowPicker(OnShowCaptionEditor); break;
    case SlotAction::LowerWithMaskRebuild:
    case SlotAction::LowerMaskAdding:
    case SlotAction::LowerMaskSubtracting:
    case SlotAction::LowerMaskReset: LoweringAction(slot); break;
  }
}

// Releases the buttons that are latched down, except the one given; nullptr spares none. Buttons
// that report BounceUp() are left alone. The search covers the whole window, so group, view and
// tool buttons are released together.
void TMainEditor::BounceUpAll(TButtonImage* except) {
  for (TButtonImage* button : findChildren<TButtonImage*>())
    if (button != except && !button->BounceUp() && button->ButtonState()) button->SetButtonState(false);
}

// Shows a picker and blocks the editor until the picker's PickerDone reaches EnabledTrue. The
// buttons are lifted at once, since the picker's own window shows what is going on.
void TMainEditor::ShowPicker(const std::function<void()>& show) {
  if (show) show();
  setEnabled(false);
  BounceUpAll(nullptr);
}

void TMainEditor::OpenColourChooser() {
  // Noted before the chooser appears, so that the step can compare the state from before the
  // choice with the state EnabledTrue finds at the end.
  colourStep_.Opened(state_);
  ShowPicker(OnShowColourChooser);
}

void TMainEditor::OpenElementChooser() {
  const int32_t group = state_.Tools.ActiveElementGroup;
  ShowPicker([this, group] {
    if (OnShowElementChooser) OnShowElementChooser(group);
  });
}

void TMainEditor::EnabledTrue() {
  setEnabled(true);
  // The element recolour closes its step first and lets go of the element's colour, so
  // the chooser's own step below never records it twice.
  if (const std::function<void()> closed = std::exchange(chooserClosed_, nullptr)) closed();
  colourStep_.Closed(state_, edits_);
}

void TMainEditor::PlaceElement(const PlacedElement& element) { tools::PlaceElement(state_, edits_, element); }

// Own pictures, from captions and dropped stickers, are first handed to the project files, and the
// element that comes back is the one placed.
void TMainEditor::PlaceOwnElement(PlacedElement element, const QImage& picture) {
  PlaceElement(projects_->KeepOwnPicture(std::move(element), picture));
}

void TMainEditor::OpenPhoto() {
  const std::optional<QString> chosen = services_.dialogs.OpenFile(this, openDialogFolder_, OpenPictureFilter);
  if (!chosen) {
    BounceUpAll(nullptr);
    return;
  }
  OpenPhotoFile(*chosen);
}

void TMainEditor::OpenPhotoFile(const QString& chosen) {
  const auto missing = [this] {
    services_.dialogs.Error(this, LangString(state_, "Blad"), LangString(state_, "BrakPliku"));
    BounceUpAll(nullptr);
  };
  // Checked before the suffix, so a project that is not there gets the same message as a photo.
  // The second test after loading covers a file that disappears in between.
  if (!QFileInfo(chosen).isFile()) return missing();
  // The suffix is lower-cased first, so "Car.ORA" is opened as a project as well.
  if (QFileInfo(chosen).suffix().toLower() == "ora") {
    OpenProject(chosen);
    BounceUpAll(nullptr);
    return;
  }

  // Decoded before anything changes, so that a file refused for its name or its data
  // leaves the current document's name and placed elements alone.
  const LoadedPicture loaded = LoadPicture(chosen);
  if (loaded.Error == PictureError::Missing) return missing();
  if (loaded.Error != PictureError::None || loaded.Picture.isNull() || !OnPhotoOpened) {
    services_.dialogs.Error(this, LangString(state_, "Blad"), RefusalText(state_, loaded, chosen));
    return;
  }
  DocumentSetup::StartPhoto(state_, chosen.toStdString());
  // The timer rests while the photo is in the retouch window. AcceptPhoto starts it again once the
  // retouched picture comes back.
  controls_.Timer1->stop();
  OnPhotoOpened(loaded.Picture);
  DocumentSetup::ResetPhotoSettings(state_);
  // The finish and the film grade chosen last carry over to the new photo.
  tools::ApplyRememberedChoices(state_, *services_.Settings);
  BounceUpAll(nullptr);
}

// Takes the retouched photo as the new document. The panel's context is made current first,
// because the textures of the document and its own pictures belong to that context.
void TMainEditor::AcceptPhoto(const QImage& photo) {
  if (services_.GLView.GLWindowHandle) services_.GLView.GLWindowHandle->MakeCurrent();
  DocumentSetup::AcceptPhoto(state_, photo, {controls_.Panel1->width(), controls_.Panel1->height()});
  // A new photo starts a new history: the old steps describe another document, and the
  // pictures of its own are no one's any more.
  edits_.Restart();
  projects_->ReleaseOwnTextures();
  // Without a file name the new photo is not tied to the earlier project, so saving it cannot
  // silently overwrite that file.
  saved_.SetProjectFileName({});
  saved_.MarkSaved();
  controls_.ScrollBarX->setMaximum(state_.View.ScrollRangeX);
  controls_.ScrollBarY->setMaximum(state_.View.ScrollRangeY);
  controls_.Timer1->start();
  // The retouch window has gone; the keys (undo, zoom, Escape) belong to the editor now,
  // also where no window manager passes the focus on.
  activateWindow();
}

void TMainEditor::OpenProject(const QString& path) {
  // A project that cannot be opened leaves the scroll ranges and the timer untouched.
  if (!projects_->Open(path)) return;
  // The saved view kept within this panel.
  navigation_->FitRangesToDocument();
  controls_.Timer1->start();
}

void TMainEditor::RestoreProject(const QString& path) {
  if (!projects_->Restore(path)) return;
  navigation_->FitRangesToDocument();
  controls_.Timer1->start();
}

// The result tells SettleUnsavedEdits whether the work is on disk. A save that was not written
// returns false and so also stops the closing or leaving that asked for it.
bool TMainEditor::SaveProject(bool askName) {
  const bool written = projects_->Save(askName);
  BounceUpAll(nullptr);
  return written;
}

void TMainEditor::ClosePicture() {
  if (HasDocument(state_) && SettleUnsavedEdits()) {
    tools::ClosePicture(state_, edits_);
    navigation_->Follow();
  }
  BounceUpAll(nullptr);
}

void TMainEditor::MirrorDocument() {
  if (HasDocument(state_)) {
    // The redraw is part of the busy work, so the busy sign stays until the mirrored picture has
    // been painted.
    busy_->While([this] {
      model::MirrorDocument(state_, edits_);
      RedrawNow();
    });
  }
  BounceUpAll(nullptr);
}

void TMainEditor::PrepareLowering(const QString& group) {
  busy_->While([&] {
    // The tools come first because PrepareLoweringLayers clears CurrentGroup for its capture and
    // sets it again afterwards, so the group being entered is the one left active.
    LoadTools(group);
    PrepareLoweringLayers(state_, services_.GLView.GLWindowHandle, group.toStdString());
  });
}

// Chooses by slot number, not by action, so moving one of these tools to another place in the
// column means changing this switch too.
void TMainEditor::LoweringAction(int32_t slot) {
  switch (slot) {
    case 1:
      // The surroundings follow an edited body mask before the body moves.
      setEnabled(false);
      if (state_.Doc.LowerMaskDirty) busy_->While([this] { lowering::RebuildSurround(state_); });
      state_.Tools.ToolMode = ToolMode::ModeLower;
      setEnabled(true);
      break;
    case 2:
    // Slots 2 and 3 share one call: slot 2 passes false and adds to the body mask, slot 3 passes
    // true and subtracts from it.
    case 3: tools::StartBodyMaskOutline(state_, edits_, slot == 3); break;
    case 4:
      busy_->While([this] {
        tools::ResetLowering(state_, edits_);
        BounceUpAll(nullptr);
      });
      break;
    default: break;
  }
}

void TMainEditor::Undo() {
  // With nothing to undo the call returns false and the panel is not repainted.
  if (edits_.Undo()) RedrawNow();
}

void TMainEditor::Redo() {
  if (edits_.Redo()) RedrawNow();
}

void TMainEditor::RedrawNow() {
  // The ranges are fitted first, so the immediate repaint below already uses a view that lies
  // within them.
  navigation_->FitRangesToDocument();
  controls_.Panel1View->repaint();
}

void TMainEditor::ShowBefore(bool before) {
  const bool show = before && HasDocument(state_);
  // Repeated calls with the same answer cost no repaint. Without a document the wanted value is
  // false, so releasing the key after the picture was closed still clears the flag.
  if (state_.View.ShowingBefore == show) return;
  state_.View.ShowingBefore = show;
  controls_.Panel1View->repaint();
}

void TMainEditor::UpdateTitle() { setWindowTitle(QString::fromStdString(saved_.Title(Caption, state_))); }

// Returns true when the caller may go on and drop the document: the user discarded the edits, or
// saved them and the file was written.
bool TMainEditor::SettleUnsavedEdits() {
  switch (projects_->AskAboutUnsavedEdits()) {
    case ProjectFiles::UnsavedAnswer::Save: return SaveProject(true);
    case ProjectFiles::UnsavedAnswer::Discard: return true;
    case ProjectFiles::UnsavedAnswer::Keep: return false;
  }
  return false;
}

void TMainEditor::AskToLeave() {
  // Unsaved edits ask their own question, which already means leaving; without them the
  // plain one is asked.
  if (saved_.HasUnsavedEdits(state_)) {
    if (!SettleUnsavedEdits()) return;
  } else if (services_.dialogs.Question(nullptr, LangString(state_, "Pytanie"), LangString(state_, "Wyjscie"),
                                        false) != DialogAnswer::Yes) {
    return;
  }
  Leave();
}

// Leaves by way of the fade. The window hides at once and the backdrop's timer ends the program
// when the music has faded. That timer is merely started here, so the textures below are released
// before its first step.
void TMainEditor::Leave() {
  leaving_ = true;
  music_->StopAdvancing();
  controls_.Timer1->stop();
  hide();
  if (OnLeaveRequested) OnLeaveRequested();
  // Textures go from the panel's context, whichever one the toolkit left current.
  if (services_.GLView.GLWindowHandle != nullptr) services_.GLView.GLWindowHandle->MakeCurrent();
  for (LayerRole role : LayerReleaseOrder) state_.Doc.Layer(role).Release();
  state_.Doc.CleanPlate.Release();
}

bool TMainEditor::ExitFadeStep() { return music_->ExitFadeStep(); }

// Leaves at once, for a close that comes from the window manager. The music and GL are shut down
// here and Terminate is called directly instead of waiting for the fade.
void TMainEditor::FormClose() {
  music_->Close();
  hide();
  ReleaseGL(services_.GLView);
  if (OnLeaveRequested) OnLeaveRequested();
  services_.Terminate();
}

void TMainEditor::closeEvent(QCloseEvent* event) {
  // Leaving through "X2" has already hidden the window and started the fade.
  if (!leaving_) {
    if (!SettleUnsavedEdits()) {
      event->ignore();
      return;
    }
    leaving_ = true;
    FormClose();
  }
  event->accept();
}

bool TMainEditor::eventFilter(QObject* watched, QEvent* event) {
  // The pointer over the backdrop stops edge scrolling.
  if (watched == controls_.ImageBack && event->type() == QEvent::MouseMove) {
    state_.Tools.MouseX = -1;
    state_.Tools.MouseY = -1;
  }
  // The move is not consumed, so the base window still gets it for its own handling.
  return SkinnedWindow::eventFilter(watched, event);
}

void TMainEditor::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space) {
    // Holding the key sends repeated presses. They are swallowed here, so the dispatcher hears of
    // one press and, from keyReleaseEvent, one release.
    if (!event->isAutoRepeat()) dispatch_->SetSpaceHeld(true);
    return;
  }
  if (event->key() == Qt::Key_Escape) {
    dispatch_->CancelTool();
    return;
  }
  if (event->key() == Qt::Key_Backslash) {
    if (!event->isAutoRepeat()) ShowBefore(true);
    return;
  }
  // Tool keys do pass their repeats on, so a held key can act again and again. What the dispatcher
  // does not use goes to the base window.
  if (dispatch_->Key(event->key(), true, HeldAt(event))) return;
  SkinnedWindow::keyPressEvent(event);
}

void TMainEditor::keyReleaseEvent(QKeyEvent* event) {
  // Some platforms send a release before each repeated press. Ignoring those keeps the hold from
  // ending while the key is still down.
  if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
    dispatch_->SetSpaceHeld(false);
    return;
  }
  if (event->key() == Qt::Key_Backslash && !event->isAutoRepeat()) {
    ShowBefore(false);
    return;
  }
  if (!event->isAutoRepeat() && dispatch_->Key(event->key(), false, HeldAt(event))) return;
  SkinnedWindow::keyReleaseEvent(event);
}
