// The main window's render tick and its offscreen capture. The drawing itself is the
// compositor's; the tick adds what needs the window: the scroll bars, the panel cursor,
// the frame-time label and the timer's interval. The tick keeps its rhythm but draws only
// when the frame can differ from the one on screen; an exposed or resized panel is
// repainted by Qt through paintGL, which draws in full.
#include <GL/gl.h>

#include "Capture.h"
#include "Clock.h"
#include "Compositor.h"
#include "Cursors.h"
#include "FrameKey.h"
#include "GLFuncs.h"
#include "GLPanelView.h"
#include "MainEditor.h"
#include "PanelDispatch.h"
#include "RenderTickRules.h"
#include "zmienne.h"

void TMainEditor::Timer1Timer() {
  const uint32_t start = Clock::Milliseconds();

  const ScrollPositions before{ScrollBarX->value(), ScrollBarY->value()};
  const ScrollPositions after = EdgeScroll(state_, before, Panel1->width(), Panel1->height());
  if (after.X != before.X || after.Y != before.Y) {
    ScrollBarX->setValue(after.X);
    ScrollBarY->setValue(after.Y);
    // Until the scroll bars' own change handlers exist the view follows them here.
    state_.ScrollX = after.X;
    state_.ScrollY = after.Y;
  }

  const int cursor = dispatch_->CursorCode();
  if (cursor != panelCursor_) {
    Panel1->setCursor(services_.cursors.Get(cursor));
    panelCursor_ = cursor;
  }

  // Synchronous: the panel draws through RenderFrame before repaint returns, so the
  // elapsed time is the frame's real cost.
  if (frameChange_.CanDiffer(state_)) Panel1View->repaint();

  const int32_t elapsed = static_cast<int32_t>(Clock::Milliseconds() - start);
  Label1->setText(QString::number(elapsed));
  Timer1->setInterval(NextTickInterval(elapsed));
}

void TMainEditor::RenderFrame() {
  DrawComposition(state_, Clock::Milliseconds());
  // A capture reads what was drawn, so nothing is shown while it runs.
  if (state_.Capturing) {
    glFlush();
    frameChange_.Forget();
  } else {
    PresentView(state_);
    frameChange_.Drawn(state_);
  }
}

QImage TMainEditor::PrintToBMP() { return ::PrintToBMP(state_); }
