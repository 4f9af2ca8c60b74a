// The main window's render tick and its offscreen capture. The tick decides (edge
// scrolling, centring, the element under the pointer: the model's FrameDecisions) and
// the compositor draws what was decided; the tick adds what needs the window: the
// scroll bars, the panel cursor, the frame-time label and the timer's interval. The tick keeps its rhythm but draws only
// when the frame can differ from the one on screen; an exposed or resized panel is
// repainted by Qt through paintGL, which draws in full.
#include <GL/gl.h>

#include "Capture.h"
#include "Clock.h"
#include "Compositor.h"
#include "Cursors.h"
#include "Device.h"
#include "FrameDecisions.h"
#include "FrameKey.h"
#include "GLFuncs.h"
#include "GLPanelView.h"
#include "MainEditor.h"
#include "PanelDispatch.h"
#include "RenderTickRules.h"
#include "zmienne.h"

void TMainEditor::Timer1Timer() {
  const uint32_t start = Clock::Milliseconds();

  // Edge scrolling goes through the scroll bars, whose change handlers move the view.
  model::ViewTransform view = model::ViewTransform::FromState(state_);
  const model::ScrollChange moved = model::TickEdgeScroll(state_, view);
  if (moved.X != 0) ScrollBarX->setValue(view.ScrollX.Value);
  if (moved.Y != 0) ScrollBarY->setValue(view.ScrollY.Value);

  const int cursor = dispatch_->CursorCode();
  if (cursor != panelCursor_) {
    Panel1->setCursor(services_.cursors.Get(cursor));
    panelCursor_ = cursor;
  }

  ShowHint(dispatch_->Hint());

  // The offsets and the element under the pointer are decided here, every tick, before
  // the frame test: the mouse handlers read them as this tick leaves them.
  hoverOutlined_ = model::DecideFrame(state_).HoverOutlined;

  // Synchronous: the panel draws through RenderFrame before repaint returns, so the
  // elapsed time is the frame's real cost.
  if (frameChange_.CanDiffer(state_)) Panel1View->repaint();

  const int32_t elapsed = static_cast<int32_t>(Clock::Milliseconds() - start);
  Label1->setText(QString::number(elapsed));
  Timer1->setInterval(NextTickInterval(elapsed));
}

void TMainEditor::RenderFrame() {
  UploadDirtyTiles(state_);
  DrawComposition(state_, model::ViewTransform::FromState(state_), Clock::Milliseconds(),
                  hoverOutlined_);
  // A capture reads what was drawn, so nothing is shown while it runs.
  if (state_.View.Capturing) {
    glFlush();
    frameChange_.Forget();
  } else {
    PresentView(services_.GLView);
    frameChange_.Drawn(state_);
  }
}

void TMainEditor::ShowHint(const tools::ToolHint& hint) {
  if (hintShown_ && hintShown_->first == hint.Key && hintShown_->second == hint.Args) return;
  hintShown_.emplace(hint.Key, hint.Args);
  QString text = hint.Key.empty() ? QString() : LangString(state_, hint.Key);
  for (const std::string& arg : hint.Args) text = text.arg(QString::fromStdString(arg));
  Label3->setText(text);
}

QImage TMainEditor::PrintToBMP() { return ::PrintToBMP(state_, services_.GLView.GLWindowHandle); }
