// View navigation of the main window: zoom, the hidden scroll bars as clamped holders of
// the scroll positions, the 1:1 button, the hidden "+" and "-", the wheel and the
// keyboard. The arithmetic is model::ViewTransform's; this file turns events into calls
// on it and puts the result back into the state and the scroll bars.
#include <QKeySequence>
#include <QShortcut>
#include <QWheelEvent>
#include <cstdlib>

#include "GLPanelView.h"
#include "MainEditor.h"
#include "ToolTable.h"
#include "ViewTransform.h"
#include "zmienne.h"

namespace {

constexpr int WheelNotch = 120;         // angle delta of one notch, in eighths of a degree
constexpr int WheelScrollPerNotch = 60;  // panel pixels a notch scrolls with Shift held

}  // namespace

void TMainEditor::WireViewNavigation() {
  connect(ScrollBarX, &QScrollBar::valueChanged, this, &TMainEditor::ScrollBarXChange);
  connect(ScrollBarY, &QScrollBar::valueChanged, this, &TMainEditor::ScrollBarYChange);
  connect(Button1, &QPushButton::clicked, this, &TMainEditor::ZoomIn);
  connect(Button2, &QPushButton::clicked, this, &TMainEditor::ZoomOut);
  ButtonImage30->OnClick = [this](TButtonImage*) { ZoomOneToOne(); };
  Panel1View->installEventFilter(this);

  const auto shortcut = [this](QKeySequence keys, auto action) {
    connect(new QShortcut(keys, this), &QShortcut::activated, this, action);
  };
  // The tools' own keys, as the tool table lists them; the project's key asks for a name
  // only the first time.
  const auto keysOf = [](tools::SlotAction action) {
    return QKeySequence(QString::fromLatin1(tools::KeysOf(action)), QKeySequence::PortableText);
  };
  shortcut(keysOf(tools::SlotAction::OpenPhoto), [this] { OpenPhoto(); });
  shortcut(keysOf(tools::SlotAction::SaveProject), [this] { SaveProject(false); });
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_0), [this] { ZoomToFit(); });
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_1), [this] { ZoomOneToOne(); });
  // One notch of the wheel at the panel's centre; "=" is "+" without Shift.
  const auto centre = [this](int notches) {
    WheelZoomAt(notches, Panel1->width() / 2, Panel1->height() / 2);
  };
  for (Qt::Key key : {Qt::Key_Plus, Qt::Key_Equal})
    shortcut(QKeySequence(key), [centre] { centre(1); });
  shortcut(QKeySequence(Qt::Key_Minus), [centre] { centre(-1); });
}

void TMainEditor::ScrollBarXChange(int position) { state_.View.ScrollX = position; }
void TMainEditor::ScrollBarYChange(int position) { state_.View.ScrollY = position; }

// The scroll bars first (their maxima clamp, their handlers move ScrollX and ScrollY),
// then the rest of the view; the next tick shows it.
void TMainEditor::ApplyView(const model::ViewTransform& view) {
  ScrollBarX->setMaximum(view.ScrollRangeX());
  ScrollBarY->setMaximum(view.ScrollRangeY());
  ScrollBarX->setValue(view.ScrollX.Value);
  ScrollBarY->setValue(view.ScrollY.Value);
  view.StoreInto(state_);
}

void TMainEditor::FollowView() {
  // Taken first: a bar whose maximum drops writes its clamped position into the state.
  const ViewState view = state_.View;
  ScrollBarX->setMaximum(view.ScrollRangeX);
  ScrollBarY->setMaximum(view.ScrollRangeY);
  ScrollBarX->setValue(view.ScrollX);
  ScrollBarY->setValue(view.ScrollY);
}

void TMainEditor::UpdateScrollRanges() {
  model::ViewTransform view = model::ViewTransform::FromState(state_);
  view.UpdateScrollRanges();
  ApplyView(view);
}

void TMainEditor::ZoomIn() {
  model::ViewTransform view = model::ViewTransform::FromState(state_);
  view.ZoomIn();
  ApplyView(view);
}

void TMainEditor::ZoomOut() {
  model::ViewTransform view = model::ViewTransform::FromState(state_);
  view.ZoomOut();
  ApplyView(view);
}

void TMainEditor::ZoomOneToOne() {
  model::ViewTransform view = model::ViewTransform::FromState(state_);
  view.ZoomOneToOne();
  ApplyView(view);
}

void TMainEditor::ZoomToFit() {
  model::ViewTransform view = model::ViewTransform::FromState(state_);
  if (!view.HasDocument()) return;
  view.Zoom = view.FitZoom;
  view.UpdateScrollRanges();
  ApplyView(view);
}

void TMainEditor::ZoomDragTo(int y) {
  model::ViewTransform view = model::ViewTransform::FromState(state_);
  view.ZoomDrag(y - state_.Tools.MouseY);
  ApplyView(view);
}

void TMainEditor::PanDragTo(int x, int y) {
  model::ViewTransform view = model::ViewTransform::FromState(state_);
  view.PanDrag(static_cast<float>(x - state_.Tools.MouseX), static_cast<float>(y - state_.Tools.MouseY));
  ApplyView(view);
}

void TMainEditor::WheelZoomAt(int notches, int x, int y) {
  model::ViewTransform view = model::ViewTransform::FromState(state_);
  view.WheelZoom(notches, x, y);
  ApplyView(view);
}

void TMainEditor::ScrollViewBy(int dx, int dy) {
  model::ViewTransform view = model::ViewTransform::FromState(state_);
  view.ScrollBy(dx, dy);
  ApplyView(view);
}

// The wheel over the panel: vertical turns zoom at the pointer, horizontal turns and
// Shift with a vertical turn scroll. Turns finer than a notch (touchpads) add up.
bool TMainEditor::PanelWheel(QWheelEvent* event) {
  if (state_.Doc.DocWidth <= 0 || state_.Doc.DocHeight <= 0) return false;
  QPoint delta = event->angleDelta();
  const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
  if (shift && delta.x() == 0) delta = {delta.y(), 0};
  if (delta.x() != 0) {
    ScrollViewBy(-delta.x() * WheelScrollPerNotch / WheelNotch, 0);
    return true;
  }
  if (shift) return true;
  wheelRest_.ry() += delta.y();
  const int notches = wheelRest_.y() / WheelNotch;
  wheelRest_.ry() -= notches * WheelNotch;
  const QPoint at = event->position().toPoint();
  if (notches != 0) WheelZoomAt(notches, at.x(), at.y());
  return true;
}
