// The tool palette and the picture panel's mouse: group buttons, the tool column, ZOOM
// and MOVE, the pickers' launch, and the panel's events handed to the dispatcher. What
// each button does is looked up in the palette's tables.
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "Device.h"
#include "Dialogs.h"
#include "ElementClickTools.h"
#include "GLPanelView.h"
#include "GLSurface.h"
#include "Lowering.h"
#include "MainEditor.h"
#include "OutlineTools.h"
#include "Palette.h"
#include "PanelDispatch.h"
#include "EditTransaction.h"
#include "LayerTiles.h"
#include "ViewTools.h"
#include "zmienne.h"

using model::ToolMode;
using tools::SlotAction;

namespace {
// Both StartOutline and ClearOutlineTarget record under this name, so a clear is the same kind of
// undo step whichever button caused it.
constexpr std::string_view ClearOutlineStep = "ClearOutline";
}  // namespace

// Needs edits_ to hold its transaction already, since it is dereferenced here; CreateUndo makes
// it. The offers are filled in before the tool context is built from them, and the dispatcher
// exists before the tools are registered with it.
void TMainEditor::CreateTools() {
  // Any answer but Yes counts as a refusal, a cancelled question included.
  shellOffers_.Ask = [this](std::string_view key) {
    return services_.dialogs.Question(this, LangString(state_, "Pytanie"), LangString(state_, std::string(key)),
                                      false) == DialogAnswer::Yes;
  };
  shellOffers_.RunLong = [this](const std::function<void()>& work) { RunLong(work); };
  // The recolour tool stays armed: the chooser is shown without releasing it.
  shellOffers_.ShowColourChooser = [this](std::function<void()> closed) {
    // Kept until EnabledTrue, which runs it when the window is given back. It is stored before the
    // chooser is shown, so it is in place however soon the chooser closes.
    chooserClosed_ = std::move(closed);
    if (OnShowColourChooser) OnShowColourChooser();
    setEnabled(false);
  };
  // The fit to a wheel places, where no rim lies under the click, the chooser's rim.
  shellOffers_.NewChosenElement = [this](int32_t group) -> std::optional<PlacedElement> {
    if (!OnNewChosenElement) return std::nullopt;
    return OnNewChosenElement(group);
  };
  toolContext_ = std::make_unique<tools::ToolContext>(tools::ToolContext{*edits_, shellOffers_, services_.Settings});
  dispatch_ = std::make_unique<tools::PanelDispatch>(state_);
  dispatch_->RegisterTable(*toolContext_);
  dispatch_->OnCancel = [this] { BounceUpAll(nullptr); };
  WatchBrushSliders();
  AcceptDroppedStickers();

  // Buttons are matched by caption alone: every button bearing an entry's caption gets the
  // handler, and one whose caption is in no entry gets none here. GroupButtonClick looks the same
  // caption up again to find its entry.
  for (const tools::GroupButtonEntry& entry : tools::GroupButtons())
    for (TButtonImage* button : findChildren<TButtonImage*>())
      if (button->Caption() == entry.Caption)
        button->OnClick = [this](TButtonImage* clicked) { GroupButtonClick(clicked); };
  // Slots 3 and 4 are wired crosswise: each control calls the other's handler.
  ButtonImage16->OnClick = [this](TButtonImage*) { ButtonImage16Click(); };
  ButtonImage17->OnClick = [this](TButtonImage*) { ButtonImage18Click(); };
  ButtonImage18->OnClick = [this](TButtonImage*) { ButtonImage17Click(); };
  ButtonImage19->OnClick = [this](TButtonImage*) { ButtonImage19Click(); };
  ButtonImage20->OnClick = [this](TButtonImage*) { ButtonImage20Click(); };
  ButtonImage21->OnClick = [this](TButtonImage*) { ButtonImage21Click(); };
  ButtonImage22->OnClick = [this](TButtonImage*) { ButtonImage22Click(); };
  ButtonImage29->OnClick = [this](TButtonImage*) { ButtonImage29Click(); };
  ButtonImage23->OnClick = [this](TButtonImage*) { ButtonImage23Click(); };
  ButtonImage24->OnClick = [this](TButtonImage*) { ButtonImage24Click(); };

  const auto point = [](QMouseEvent* e) { return e->position().toPoint(); };
  // Without tracking, Qt reports moves only while a button is held, and the tools would not see
  // the pointer hovering.
  Panel1View->setMouseTracking(true);
  Panel1View->OnMousePress = [this, point](QMouseEvent* e) {
    Panel1MouseDown(point(e).x(), point(e).y(), e->button() == Qt::RightButton);
  };
  // A move event is caused by no button, so button() would tell nothing here; the held set in
  // buttons() is asked instead, where the press above asks which button went down.
  Panel1View->OnMouseMove = [this, point](QMouseEvent* e) {
    Panel1MouseMove(point(e).x(), point(e).y(), (e->buttons() & Qt::RightButton) != 0);
  };
  Panel1View->OnMouseRelease = [this, point](QMouseEvent* e) { Panel1MouseUp(point(e).x(), point(e).y()); };
  Panel1View->OnDoubleClick = [this, point](QMouseEvent* e) { Panel1DblClick(point(e).x(), point(e).y()); };
}

void TMainEditor::GroupButtonClick(TButtonImage* button) {
  const tools::GroupButtonEntry* entry = tools::GroupButtonFor(button->Caption().toStdString().c_str());
  if (!entry) return;
  // Comes before the document test, so clicking a group that needs a document drops an open
  // outline even when there is no document and the group is not entered.
  if (!state_.Tools.OutlineClosed) tools::AbandonOutline(state_);
  if (entry->NeedsDocument && (state_.Doc.DocWidth <= 0 || state_.Doc.DocHeight <= 0)) return;
  const QString group = QString::fromUtf8(model::ToolGroupName(entry->Group));
  // These two groups go through PrepareLowering instead, and the entry's settings are not applied
  // on this path.
  if (entry->Group == model::ToolGroup::Lowering || entry->Group == model::ToolGroup::Final)
    return PrepareLowering(group);
  LoadTools(group);
  // Applied after LoadTools, so whatever the entry writes stands over the values set there.
  tools::ApplyGroupSettings(state_, *entry);
}

// Entering the group that is already current skips the whole exchange of tools and goes straight
// to BounceUpAll. The group leaving must be read before CurrentGroup is overwritten below.
void TMainEditor::LoadTools(const QString& group) {
  if (group.toStdString() != state_.Tools.CurrentGroup) {
    const std::optional<model::ToolGroup> entering = model::ToolGroupFromName(group.toStdString());
    const std::optional<model::ToolGroup> leaving = model::ToolGroupFromName(state_.Tools.CurrentGroup);
    const bool painting = entering == model::ToolGroup::Paint;
    for (QLabel* slider : {Image3, Image4, Image5, Image6}) slider->setVisible(painting);
    // Leaving the selection group is when a changed body outline reaches the photo.
    if (leaving == model::ToolGroup::Selection && !state_.Doc.PhotoLayer.IsEmpty()) {
      state_.Doc.PhotoLayer.CopyInverseAlpha(state_.Doc.SelectionMask);
      // Marked so that the next RenderFrame uploads the changed alpha; otherwise the screen would
      // keep the old body outline.
      model::MarkAllTilesDirty(state_.Doc.PhotoLayer);
    }
    state_.Tools.ChooserFrameStyle = entering == model::ToolGroup::Rims ? 1 : 2;
    state_.Tools.CurrentGroup = group.toStdString();
    // The tool pictures are found by the group's own name.
    int n = 2;
    // Numbering starts at 2 because slot 1 is ButtonImage15, which has its own handler. The order
    // of ToolSlots decides the picture: the first button gets the group's name followed by 2, the
    // next 3. A slot with no such picture is hidden.
    for (TButtonImage* slot : ToolSlots()) {
      const bool found = LoadButtonSkin(*slot, ProgramResources(), state_,
                                        "EDITMAIN_" + group + QString::number(n));
      slot->setVisible(found);
      if (found) slot->update();
      ++n;
    }
  }
  BounceUpAll(nullptr);
}

void TMainEditor::ButtonImage16Click() { SlotClick(2, ButtonImage16); }
// Pressing ButtonImage17 arrives here and passes ButtonImage17 on with slot 3, so the crossed
// wiring still pairs the pressed button with its own slot.
void TMainEditor::ButtonImage18Click() { SlotClick(3, ButtonImage17); }
void TMainEditor::ButtonImage17Click() { SlotClick(4, ButtonImage18); }
void TMainEditor::ButtonImage19Click() { SlotClick(5, ButtonImage19); }
void TMainEditor::ButtonImage20Click() { SlotClick(6, ButtonImage20); }
void TMainEditor::ButtonImage21Click() { SlotClick(7, ButtonImage21); }
void TMainEditor::ButtonImage22Click() { SlotClick(8, ButtonImage22); }
void TMainEditor::ButtonImage29Click() { SlotClick(9, ButtonImage29); }

// The mode is cleared before the latch is tested, so both pressing and releasing start from no
// tool. Slot 1 runs its action directly rather than through SlotClick.
void TMainEditor::ButtonImage15Click() {
  state_.Tools.ToolMode = ToolMode::ModeNone;
  if (!ButtonImage15->ButtonState()) {
    // The user released the latched tool: only an open outline is abandoned.
    tools::AbandonOutline(state_);
    return;
  }
  BounceUpAll(ButtonImage15);
  SlotAction(1);
}

// The mode is cleared before the action runs: an action that arms a mode sets it afterwards, and
// one that only does something leaves no tool armed.
void TMainEditor::SlotClick(int32_t slot, TButtonImage* button) {
  BounceUpAll(button);
  state_.Tools.ToolMode = ToolMode::ModeNone;
  // Slots 2 to 4 leave an open outline alone; from slot 5 up it is abandoned before the action.
  // Slot 4 keeps it, slot 5 does not.
  if (slot >= 5) tools::AbandonOutline(state_);
  SlotAction(slot);
}

// ZOOM and MOVE set their mode without asking the palette, so they work whatever group is current.
void TMainEditor::ButtonImage23Click() {
  BounceUpAll(ButtonImage23);
  tools::AbandonOutline(state_);
  state_.Tools.ToolMode = ToolMode::ModeZoom;
}

void TMainEditor::ButtonImage24Click() {
  BounceUpAll(ButtonImage24);
  tools::AbandonOutline(state_);
  state_.Tools.ToolMode = ToolMode::ModePan;
}

// The same slot number means a different action in each group, so the current group is resolved
// first; a name that matches no group does nothing.
void TMainEditor::SlotAction(int32_t slot) {
  const std::optional<model::ToolGroup> group = model::ToolGroupFromName(state_.Tools.CurrentGroup);
  if (!group) return;
  const tools::SlotEntry entry = tools::SlotFor(*group, slot);
  // Before "::" the compiler skips functions in its lookup, so the labels name the enum although
  // this method is also called SlotAction.
  switch (entry.Action) {
    case SlotAction::Hidden: break;
    case SlotAction::ArmMode: state_.Tools.ToolMode = entry.Mode; break;
    case SlotAction::OpenPhoto: OpenPhoto(); break;
    case SlotAction::ClosePicture: ClosePicture(); break;
    case SlotAction::MirrorDocument: MirrorDocument(); break;
    case SlotAction::SavePicture: SavePicture(); break;
    case SlotAction::PrintPicture: PrintPicture(); break;
    // The keyboard shortcut passes false instead, and so asks for a name only the first time.
    case SlotAction::SaveProject: SaveProject(true); break;
    case SlotAction::SaveBeforeAfter: SaveBeforeAfter(); break;
    // The two flags are clearing and subtracting, in that order; no button sets both.
    case SlotAction::StartOutlineClearing: StartOutline(true, false); break;
    case SlotAction::StartOutlineAdding: StartOutline(false, false); break;
    case SlotAction::StartOutlineSubtracting: StartOutline(false, true); break;
    case SlotAction::ClearOutlineTarget: ClearOutlineTarget(); break;
    case SlotAction::ColourChooser: OpenColourChooser(); break;
    case SlotAction::ClearTint: ClearTint(); break;
    case SlotAction::ClearPaint: ClearPaint(); break;
    case SlotAction::ElementChooser: OpenElementChooser(); break;
    case SlotAction::CaptionEditor: ShowPicker(OnShowCaptionEditor); break;
    case SlotAction::LowerWithMaskRebuild:
    case SlotAction::LowerMaskAdding:
    case SlotAction::LowerMaskSubtracting:
    // The four lowering actions share one handler, which is told the slot and not the action.
    case SlotAction::LowerMaskReset: LoweringAction(slot); break;
  }
}

// The window stays disabled while the picker is up; EnabledTrue is the way back.
void TMainEditor::ShowPicker(const std::function<void()>& show) {
  if (show) show();
  setEnabled(false);
  BounceUpAll(nullptr);
}

void TMainEditor::OpenElementChooser() {
  const int32_t group = state_.Tools.ActiveElementGroup;
  ShowPicker([this, group] {
    if (OnShowElementChooser) OnShowElementChooser(group);
  });
}

// The callback is taken out of chooserClosed_ before it is called, so it runs once for each
// showing, and a callback that opened the chooser again would not have its new one wiped.
void TMainEditor::EnabledTrue() {
  setEnabled(true);
  // The element recolour closes its step first and lets go of the element's colour, so
  // the chooser's own step below never records it twice.
  if (const std::function<void()> closed = std::exchange(chooserClosed_, nullptr)) closed();
  ChooserClosed();
}

// An undo step is recorded only when there is something to clear. With a null or empty target, a
// clearing start just opens the outline and leaves no step behind.
void TMainEditor::StartOutline(bool clearing, bool subtracting) {
  TBuffor_Rysowania* target = state_.Tools.OutlineTarget;
  const bool clears = clearing && target != nullptr && !target->IsEmpty();
  if (clears) {
    // The step is opened and the target's tiles are touched before anything changes, so that undo
    // has the old contents to return to. All tiles are named because a clear can reach any of
    // them.
    edits_->Begin(ClearOutlineStep);
    edits_->TouchRecords();
    edits_->Touch(*target, TileMask::AllOf(*target));
  }
  // A cleared paint area limits the brush no more, until its next polygon.
  if (clearing && target == &state_.Doc.PaintMask) state_.Doc.PaintMaskActive = false;
  // A null target tells the outline to start without clearing. End below hangs on the same
  // condition as Begin, so the two stay paired.
  MarkTilesDirty(outline::StartOutline(state_, clears ? target : nullptr, subtracting));
  if (clears) edits_->End();
}

// With nothing to clear, only the outline is reset and no undo step is made.
void TMainEditor::ClearOutlineTarget() {
  TBuffor_Rysowania* target = state_.Tools.OutlineTarget;
  if (target == nullptr || target->IsEmpty()) {
    outline::ResetOutline(state_);
  } else {
    edits_->Begin(ClearOutlineStep);
    edits_->Touch(*target, TileMask::AllOf(*target));
    MarkTilesDirty(outline::ClearOutlineTarget(state_, *target));
    edits_->End();
  }
  BounceUpAll(nullptr);
}


namespace {
// The modifiers as the toolkit last saw them, which is what the event being handled held.
tools::KeyModifiers HeldNow() {
  // The panel's handlers receive bare coordinates, so the modifiers are asked of the application;
  // key events carry their own and use HeldAt.
  const Qt::KeyboardModifiers held = QGuiApplication::keyboardModifiers();
  return {(held & Qt::ShiftModifier) != 0, (held & Qt::ControlModifier) != 0};
}
tools::KeyModifiers HeldAt(const QKeyEvent* event) {
  return {(event->modifiers() & Qt::ShiftModifier) != 0, (event->modifiers() & Qt::ControlModifier) != 0};
}
}  // namespace

// The tools change the view as they change the state; the scroll bars follow at once.
void TMainEditor::Panel1MouseDown(int x, int y, bool rightButton) {
  dispatch_->MouseDown({x, y, HeldNow()}, rightButton);
  // Has to follow the dispatcher, because it copies the scroll ranges and positions the tool has
  // just left in the state.
  FollowView();
}
void TMainEditor::Panel1MouseMove(int x, int y, bool rightButtonHeld) {
  dispatch_->MouseMove({x, y, HeldNow()}, rightButtonHeld);
  FollowView();
}
void TMainEditor::Panel1MouseUp(int x, int y) {
  dispatch_->MouseUp({x, y, HeldNow()});
  FollowView();
}
void TMainEditor::Panel1DblClick(int x, int y) {
  dispatch_->DoubleClick({x, y, HeldNow()});
  FollowView();
}

// Space, Escape and Backslash are taken before the dispatcher's Key, so a tool cannot claim their
// presses. Other keys go to the tools first, repeats included, and to the base window if no tool
// takes them.
void TMainEditor::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space) {
    // A held key repeats its press; the repeats are swallowed so that holding is reported once.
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
  if (dispatch_->Key(event->key(), true, HeldAt(event))) return;
  SkinnedWindow::keyPressEvent(event);
}

// Auto-repeat can send releases while the key is still down. Acting on them would end the Space
// hold or the before view too early, so only the real release counts, and repeats fall through to
// the base window. Escape has no branch here: its release is offered to the tools although its
// press is not.
void TMainEditor::keyReleaseEvent(QKeyEvent* event) {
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
