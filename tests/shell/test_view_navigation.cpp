// Zoom and scroll of the picture panel on the real main window: the 1:1 button, the
// hidden zoom buttons and scroll bars, the drags the dispatcher forwards, the wheel and
// the keyboard, and the tick's choice of the element under the pointer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWheelEvent>
#include <cmath>

#include "AppFixture.h"
#include "GLPanelView.h"
#include "MainEditor.h"
#include "ViewTransform.h"
#include "zmienne.h"

namespace {

class ViewNavigation : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    WriteLang("[Strings]\n");
    Start();
    main = formBack->MainEditor();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
    main->Timer1->stop();  // ticks by hand
  }

  void Accept(int w, int h) {
    QImage photo(w, h, QImage::Format_RGB888);
    photo.fill(QColor(90, 120, 150));
    main->AcceptPhoto(photo);
    main->Timer1->stop();
  }

  // The state and the scroll bars agree: the bars are the clamped holders.
  void ExpectScroll(int32_t x, int32_t y) {
    EXPECT_EQ(state.View.ScrollX, x);
    EXPECT_EQ(state.View.ScrollY, y);
    EXPECT_EQ(main->ScrollBarX->value(), x);
    EXPECT_EQ(main->ScrollBarY->value(), y);
    EXPECT_EQ(main->ScrollBarX->maximum(), state.View.ScrollRangeX);
    EXPECT_EQ(main->ScrollBarY->maximum(), state.View.ScrollRangeY);
  }

  PointF DocumentUnder(int x, int y) {
    return model::ViewTransform::FromState(state).PanelToDocument(x, y);
  }

  void Wheel(QPoint at, QPoint angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWheelEvent event(QPointF(at), QPointF(main->Panel1View->mapToGlobal(at)), QPoint(), angle,
                      Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(main->Panel1View, &event);
  }

  TMainEditor* main = nullptr;
};

TEST_F(ViewNavigation, OneToOneFromTheFittedViewShowsTheTopLeftCornerAndZoomKeepsTheRelativePlace) {
  Accept(2048, 2048);
  EXPECT_EQ(state.View.Zoom, state.View.FitZoom);
  ExpectScroll(0, 0);
  main->ButtonImage30->OnClick(main->ButtonImage30);  // "JEDEN"
  EXPECT_EQ(state.View.Zoom, 1.0f);
  EXPECT_EQ(state.View.ScrollRangeX, 1153);
  EXPECT_EQ(state.View.ScrollRangeY, 1467);
  ExpectScroll(0, 0);

  // Half way along both ranges, the hidden "+" keeps the view half way.
  main->ScrollBarX->setValue(1153 / 2);
  main->ScrollBarY->setValue(1467 / 2);
  state.View.ZoomStep = 5;  // as a ZOOM drag leaves it
  main->Button1->click();
  EXPECT_FLOAT_EQ(state.View.Zoom, 1.1f);
  ASSERT_EQ(state.View.ScrollRangeX, 2252 - 895);
  ASSERT_EQ(state.View.ScrollRangeY, 2252 - 581);
  ExpectScroll(576 * 1357 / 1153, 733 * 1671 / 1467);
  EXPECT_NEAR(state.View.ScrollX, state.View.ScrollRangeX / 2.0, 1.5);
  EXPECT_NEAR(state.View.ScrollY, state.View.ScrollRangeY / 2.0, 1.5);

  // The hidden "-" never goes below the fit, where the picture is centred again.
  state.View.ZoomStep = 100;
  main->Button2->click();
  EXPECT_EQ(state.View.Zoom, state.View.FitZoom);
  ExpectScroll(0, 0);
}

TEST_F(ViewNavigation, PanDragFollowsThePointerUntilARangeEnds) {
  Accept(2048, 2048);
  main->ZoomOneToOne();
  struct Case {
    int32_t fromX, fromY;   // scroll positions before the drag event
    int dx, dy;             // pointer movement
    int32_t toX, toY;
  };
  const Case cases[] = {
      {20, 20, -50, 0, 70, 20},          // left 50: the picture follows
      {1140, 0, -50, 0, 1153, 0},        // stops at the range end
      {0, 0, 50, 50, 0, 0},              // right and down at 0: nothing
      {300, 1460, 10, -30, 290, 1467},   // both axes, one clamped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fromX << "," << c.fromY << " by " << c.dx << "," << c.dy);
    main->ScrollBarX->setValue(c.fromX);
    main->ScrollBarY->setValue(c.fromY);
    state.Tools.MouseX = 400;
    state.Tools.MouseY = 300;
    main->PanDragTo(400 + c.dx, 300 + c.dy);
    ExpectScroll(c.toX, c.toY);
  }
}

TEST_F(ViewNavigation, ZoomDragDownZoomsInAndUpNeverPassesTheFit) {
  Accept(2048, 2048);
  const float fit = state.View.FitZoom;
  state.Tools.MouseY = 300;
  main->ZoomDragTo(250);  // up at the fit: unchanged, centred
  EXPECT_EQ(state.View.Zoom, fit);
  ExpectScroll(0, 0);
  main->ZoomDragTo(400);  // down 100: 0.4 more
  EXPECT_NEAR(state.View.Zoom, fit + 0.4f, 1e-5);
  EXPECT_EQ(state.View.ZoomStep, 20.0f);
  EXPECT_EQ(state.View.ScrollRangeX, static_cast<int32_t>(std::trunc(2048.0 * state.View.Zoom)) - 895);
}

TEST_F(ViewNavigation, TheWheelZoomsAboutThePointerAndScrollsWithShift) {
  Accept(2048, 2048);
  main->ZoomOneToOne();
  main->ScrollBarX->setValue(300);
  main->ScrollBarY->setValue(400);
  for (QPoint at : {QPoint(200, 150), QPoint(850, 20), QPoint(447, 290)}) {
    for (int notch : {120, 120, -120, 360, -240}) {
      SCOPED_TRACE(testing::Message() << at.x() << "," << at.y() << " notch " << notch);
      const PointF before = DocumentUnder(at.x(), at.y());
      const float zoom = state.View.Zoom;
      Wheel(at, QPoint(0, notch));
      EXPECT_NE(state.View.Zoom, zoom);
      const PointF after = DocumentUnder(at.x(), at.y());
      // Within one panel pixel.
      EXPECT_NEAR(after.x, before.x, 1.0 / state.View.Zoom);
      EXPECT_NEAR(after.y, before.y, 1.0 / state.View.Zoom);
      ExpectScroll(state.View.ScrollX, state.View.ScrollY);
    }
  }
  // Half notches add up to one.
  const float zoom = state.View.Zoom;
  Wheel({400, 300}, {0, 60});
  EXPECT_EQ(state.View.Zoom, zoom);
  Wheel({400, 300}, {0, 60});
  EXPECT_NE(state.View.Zoom, zoom);

  // Shift and a vertical turn, or a horizontal turn, scroll without zooming.
  const float kept = state.View.Zoom;
  const int32_t x = state.View.ScrollX, y = state.View.ScrollY;
  Wheel({400, 300}, {0, -120}, Qt::ShiftModifier);
  EXPECT_EQ(state.View.ScrollX, x + 60);
  Wheel({400, 300}, {120, 0});
  EXPECT_EQ(state.View.ScrollX, x);
  EXPECT_EQ(state.View.ScrollY, y);
  EXPECT_EQ(state.View.Zoom, kept);
}

TEST_F(ViewNavigation, KeysFitZoomOneToOneAndZoomAtTheCentre) {
  Accept(2048, 2048);
  main->activateWindow();
  if (!QTest::qWaitForWindowActive(main)) GTEST_SKIP() << "no window manager gives focus";
  QTest::keyClick(main, Qt::Key_1, Qt::ControlModifier);
  EXPECT_EQ(state.View.Zoom, 1.0f);
  EXPECT_EQ(state.View.ScrollRangeX, 1153);
  const PointF centre = DocumentUnder(447, 290);
  QTest::keyClick(main, Qt::Key_Plus);
  EXPECT_FLOAT_EQ(state.View.Zoom, 1.1f);
  EXPECT_NEAR(DocumentUnder(447, 290).x, centre.x, 1.0);
  QTest::keyClick(main, Qt::Key_Minus);
  EXPECT_FLOAT_EQ(state.View.Zoom, 1.0f);
  QTest::keyClick(main, Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(state.View.Zoom, state.View.FitZoom);
  ExpectScroll(0, 0);
  EXPECT_EQ(state.View.ScrollRangeX, 0);
}

TEST_F(ViewNavigation, TheTickPicksTheElementUnderThePointerAndDrawingKeepsIt) {
  Accept(640, 480);
  PlacedElement rim;
  rim.Group = GroupRims;
  rim.Corners = {{{100, 300, 0, 1}, {300, 300, 1, 1}, {300, 100, 1, 0}, {100, 100, 0, 0}}};
  state.Doc.PlacedElements.push_back(rim);
  state.Doc.PlacedLast = 0;
  state.Tools.ActiveElementGroup = GroupRims;
  // The document is centred at (128, 50): document (150, 180) is panel (278, 230).
  state.Tools.MouseX = 278;
  state.Tools.MouseY = 230;
  main->Timer1Timer();
  EXPECT_EQ(state.View.ViewOffsetX, 128.0f);
  EXPECT_EQ(state.Tools.SelectedElement, 0);
  state.Tools.SelectedElement = -1;
  for (int i = 0; i < 2; ++i) main->Panel1View->repaint();  // drawing alone decides nothing
  EXPECT_EQ(state.Tools.SelectedElement, -1);
  state.Tools.MouseX = 20;  // off the rim
  main->Timer1Timer();
  EXPECT_EQ(state.Tools.SelectedElement, -1);
  state.Tools.MouseX = 278;
  state.Tools.MouseIsDown = true;  // a held button keeps what the press chose
  state.Tools.SelectedElement = 0;
  state.Tools.MouseX = 20;
  main->Timer1Timer();
  EXPECT_EQ(state.Tools.SelectedElement, 0);
}

}  // namespace
