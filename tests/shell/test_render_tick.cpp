// The main window's render tick on the real panel: it keeps its design interval but draws
// a frame only when the picture can differ from the one on screen.
#include <gtest/gtest.h>

#include <cstdlib>

#include <QImage>
#include <QScreen>
#include <QTest>

#include "AppFixture.h"
#include "DocumentSetup.h"
#include "GLPanelView.h"
#include "MainEditor.h"
#include "zmienne.h"

namespace {

class RenderTick : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    WriteLang("[Strings]\n");
    Start();
    main = formBack->MainEditor();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
    // The ticks are driven by hand here.
    main->Timer1->stop();
    QImage photo(640, 480, QImage::Format_RGB888);
    photo.fill(QColor(90, 120, 150));
    ASSERT_TRUE(main->Panel1View->MakeCurrent());
    DocumentSetup::AcceptPhoto(state, photo, {895, 581});
    const std::function<void()> render = main->Panel1View->OnRender;
    main->Panel1View->OnRender = [this, render] {
      drew = true;
      render();
    };
  }

  // Whether one tick drew a frame. The event loop runs first, as between two timer
  // ticks: the window hands on the last frame before the next one is drawn.
  bool Tick() {
    QTest::qWait(60);
    drew = false;
    main->Timer1Timer();
    return drew;
  }

  // What the X server shows at panel pixel (x, y).
  QColor OnScreen(int x, int y) {
    const QPoint at = main->Panel1View->mapToGlobal(QPoint(x, y));
    const QImage grab = main->screen()->grabWindow(0, at.x(), at.y(), 1, 1).toImage();
    return grab.pixelColor(0, 0);
  }

  TMainEditor* main = nullptr;
  bool drew = false;
};

TEST_F(RenderTick, AnIdleTickDrawsNothingButKeepsTheInterval) {
  EXPECT_TRUE(Tick()) << "the photo has just been accepted";
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(Tick());
    EXPECT_EQ(main->Timer1->interval(), 50);
  }
  state.Tools.MouseX = 300;
  EXPECT_TRUE(Tick()) << "the pointer moved over the panel";
  EXPECT_FALSE(Tick());
  state.Tools.CurrentGroup = "ZAZNACZANIE";
  EXPECT_TRUE(Tick());
  EXPECT_TRUE(Tick()) << "the selection pulses";
}

TEST_F(RenderTick, AnExposedWindowShowsTheCurrentFrameWithoutATick) {
  Tick();
  ASSERT_FALSE(Tick());
  main->hide();
  main->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
  // The 640 x 480 photo is centred at (128, 50): its middle and its far corner. The
  // server shows the frame in its own time, on a busy machine late.
  for (QPoint p : {QPoint(447, 290), QPoint(767, 529)}) {
    const auto showsPhoto = [&] {
      const QColor shown = OnScreen(p.x(), p.y());
      return std::abs(shown.red() - 90) <= 2 && std::abs(shown.green() - 120) <= 2 &&
             std::abs(shown.blue() - 150) <= 2;
    };
    EXPECT_TRUE(QTest::qWaitFor(showsPhoto, 10000))
        << p.x() << "," << p.y() << " shows " << OnScreen(p.x(), p.y()).name().toStdString();
  }
  EXPECT_FALSE(Tick());
}

}  // namespace
