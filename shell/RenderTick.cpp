#include "RenderTick.h"

#include <GL/gl.h>

#include <QLabel>
#include <QScrollBar>
#include <QTimer>

#include "Clock.h"
#include "Compositor.h"
#include "Cursors.h"
#include "Device.h"
#include "FrameDecisions.h"
#include "GLFuncs.h"
#include "GLPanelView.h"
#include "PanelDispatch.h"
#include "RenderTickRules.h"
#include "zmienne.h"

RenderTick::RenderTick(EditorState& state, AppServices& services, const tools::PanelDispatch& dispatch,
                       const MainEditorControls& controls)
    : state_(state), services_(services), dispatch_(dispatch), controls_(controls) {
  controls_.Panel1View->OnRender = [this] { Render(); };
  QObject::connect(controls_.Timer1, &QTimer::timeout, controls_.Timer1, [this] { Tick(); });
}

void RenderTick::Tick() {
  const uint32_t start = Clock::Milliseconds();

  // Edge scrolling goes through the scroll bars, whose change handlers move the view.
  model::ViewTransform view = model::ViewTransform::FromState(state_);
  const model::ScrollChange moved = model::TickEdgeScroll(state_, view);
  if (moved.X != 0) controls_.ScrollBarX->setValue(view.ScrollX.Value);
  if (moved.Y != 0) controls_.ScrollBarY->setValue(view.ScrollY.Value);

  const int cursor = dispatch_.CursorCode();
  if (cursor != panelCursor_) {
    controls_.Panel1->setCursor(services_.cursors.Get(cursor));
    panelCursor_ = cursor;
  }

  ShowHint(dispatch_.Hint());

  // The offsets and the element under the pointer are decided here, every tick, before
  // the frame test: the mouse handlers read them as this tick leaves them.
  hoverOutlined_ = model::DecideFrame(state_).HoverOutlined;

  // Synchronous: the panel draws through Render before repaint returns, so the elapsed
  // time is the frame's real cost.
  if (frameChange_.CanDiffer(state_)) controls_.Panel1View->repaint();

  const int32_t elapsed = static_cast<int32_t>(Clock::Milliseconds() - start);
  controls_.Label1->setText(QString::number(elapsed));
  controls_.Timer1->setInterval(NextTickInterval(elapsed));
}

void RenderTick::Render() {
  UploadDirtyTiles(state_);
  DrawComposition(state_, model::ViewTransform::FromState(state_), Clock::Milliseconds(), hoverOutlined_);
  // A capture reads what was drawn, so nothing is shown while it runs.
  if (state_.View.Capturing) {
    glFlush();
    frameChange_.Forget();
  } else {
    PresentView(services_.GLView);
    frameChange_.Drawn(state_);
  }
}

void RenderTick::ShowHint(const tools::ToolHint& hint) {
  if (hintShown_ && hintShown_->first == hint.Key && hintShown_->second == hint.Args) return;
  hintShown_.emplace(hint.Key, hint.Args);
  QString text = hint.Key.empty() ? QString() : LangString(state_, hint.Key);
  for (const std::string& arg : hint.Args) text = text.arg(QString::fromStdString(arg));
  controls_.Label3->setText(text);
}
