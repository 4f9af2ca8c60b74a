/*
 * Connects scroll bars, buttons, shortcuts and the wheel to the view transform. Most changes go
 * through Alter, which builds a transform from the state, edits that copy and passes it to Apply,
 * which updates the bars and stores the result. The bars also write back: their valueChanged
 * handlers set the scroll positions in the state, so the order of the calls on them matters.
 */
#include "ViewNavigation.h"

#include <QKeySequence>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QWheelEvent>

#include "ButtonImage.h"
#include "GLPanelView.h"
#include "MainEditorControls.h"
#include "zmienne.h"

namespace {

constexpr int WheelNotch = 120;         // angle delta of one notch, in eighths of a degree
constexpr int WheelScrollPerNotch = 60;  // panel pixels a notch scrolls with Shift held

}  // namespace

template <typename Edit>
void ViewNavigation::Alter(Edit edit) {
  model::ViewTransform view = model::ViewTransform::FromState(state_);
  edit(view);
  Apply(view);
}

ViewNavigation::ViewNavigation(EditorState& state, const MainEditorControls& controls, QWidget& window)
    : state_(state), controls_(controls) {
  // Fires for setValue and also when a lowered maximum clamps the bar, not just when a user
  // scrolls.
  connect(controls_.ScrollBarX, &QScrollBar::valueChanged, this, [this](int position) { state_.View.ScrollX = position; });
  connect(controls_.ScrollBarY, &QScrollBar::valueChanged, this, [this](int position) { state_.View.ScrollY = position; });
  connect(controls_.Button1, &QPushButton::clicked, this, [this] { Alter([](model::ViewTransform& v) { v.ZoomIn(); }); });
  connect(controls_.Button2, &QPushButton::clicked, this, [this] { Alter([](model::ViewTransform& v) { v.ZoomOut(); }); });
  controls_.ButtonImage30->OnClick = [this](TButtonImage*) { ZoomOneToOne(); };
  controls_.Panel1View->installEventFilter(this);

  const auto shortcut = [&window, this](QKeySequence keys, auto action) {
    connect(new QShortcut(keys, &window), &QShortcut::activated, this, action);
  };
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_0), [this] { ZoomToFit(); });
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_1), [this] { ZoomOneToOne(); });
  // One notch of the wheel at the panel's centre; "=" is "+" without Shift.
  const auto centre = [this](int notches) {
    // Measured at each key press, so the centre follows a resized panel.
    const int x = controls_.Panel1->width() / 2, y = controls_.Panel1->height() / 2;
    Alter([=](model::ViewTransform& v) { v.WheelZoom(notches, x, y); });
  };
  for (Qt::Key key : {Qt::Key_Plus, Qt::Key_Equal})
    shortcut(QKeySequence(key), [centre] { centre(1); });
  shortcut(QKeySequence(Qt::Key_Minus), [centre] { centre(-1); });
}

// The maxima go first, because a bar clamps its value: with an old maximum of 0, setting 300 first
// would leave 0. Storing the view last overwrites whatever the handlers wrote meanwhile.
void ViewNavigation::Apply(const model::ViewTransform& view) {
  controls_.ScrollBarX->setMaximum(view.ScrollRangeX());
  controls_.ScrollBarY->setMaximum(view.ScrollRangeY());
  controls_.ScrollBarX->setValue(view.ScrollX.Value);
  controls_.ScrollBarY->setValue(view.ScrollY.Value);
  view.StoreInto(state_);
}

void ViewNavigation::Follow() {
  // Taken first: a bar whose maximum drops writes its clamped position into the state.
  const ViewState view = state_.View;
  controls_.ScrollBarX->setMaximum(view.ScrollRangeX);
  controls_.ScrollBarY->setMaximum(view.ScrollRangeY);
  controls_.ScrollBarX->setValue(view.ScrollX);
  controls_.ScrollBarY->setValue(view.ScrollY);
}

void ViewNavigation::FitRangesToDocument() {
  Alter([](model::ViewTransform& view) {
    if (view.HasDocument()) view.UpdateScrollRanges();
    else view.CloseDocument();
  });
}

void ViewNavigation::ZoomToFit() {
  model::ViewTransform view = model::ViewTransform::FromState(state_);
  // Leaves without applying anything when no document is open, which is why Alter is not used
  // here.
  if (!view.HasDocument()) return;
  view.Zoom = view.FitZoom;
  view.UpdateScrollRanges();
  Apply(view);
}

void ViewNavigation::ZoomOneToOne() {
  Alter([](model::ViewTransform& view) { view.ZoomOneToOne(); });
}

bool ViewNavigation::eventFilter(QObject* watched, QEvent* event) {
  if (watched == controls_.Panel1View && event->type() == QEvent::Wheel) return Wheel(static_cast<QWheelEvent*>(event));
  // Other events go on to the panel view untouched.
  return false;
}

// Vertical turns zoom at the pointer, horizontal turns and Shift with a vertical turn
// scroll. Turns finer than a notch (touchpads) add up.
bool ViewNavigation::Wheel(QWheelEvent* event) {
  if (state_.Doc.DocWidth <= 0 || state_.Doc.DocHeight <= 0) return false;
  QPoint delta = event->angleDelta();
  const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
  if (shift && delta.x() == 0) delta = {delta.y(), 0};
  if (delta.x() != 0) {
    // Multiplying before dividing keeps part turns: a delta of 30 scrolls by -15, while 30 / 120
    // would already be 0.
    const int dx = -delta.x() * WheelScrollPerNotch / WheelNotch;
    Alter([dx](model::ViewTransform& view) { view.ScrollBy(dx, 0); });
    return true;
  }
  // With Shift a vertical turn has been made horizontal above, so what arrives here has no turn
  // left and must not zoom.
  if (shift) return true;
  wheelRest_.ry() += delta.y();
  // Three turns of 50 add up to 150, which gives one notch and leaves 30. Division truncates
  // towards zero, so -150 gives -1 and leaves -30.
  const int notches = wheelRest_.y() / WheelNotch;
  wheelRest_.ry() -= notches * WheelNotch;
  const QPoint at = event->position().toPoint();
  if (notches != 0) Alter([&](model::ViewTransform& view) { view.WheelZoom(notches, at.x(), at.y()); });
  return true;
}
