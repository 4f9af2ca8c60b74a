// The outline's edge following through the main window, with the X server's own keys and
// pointer (xdotool): E pressed and Shift held reach the armed outline tool, and the band,
// the panel's cursor and the hint line follow them; a click with Shift held commits the
// path along a dark disc's edge.
#include <gtest/gtest.h>

#include <QLabel>
#include <QProcess>
#include <QTest>
#include <cmath>

#include "AppFixture.h"
#include "GLPanelView.h"
#include "MainEditor.h"
#include "PanelDispatch.h"
#include "StepEdgePicture.h"
#include "ToolTable.h"
#include "zmienne.h"

namespace {

using model::ToolMode;

constexpr int PhotoWidth = 480, PhotoHeight = 320;
constexpr double CentreX = 240, CentreY = 160, Radius = 110;

constexpr const char* Lang =
    "[Strings]\n"
    "PodpowiedzObrys=straight lines\n"
    "PodpowiedzObrysKrawedzie=along the edges\n";

class EdgeOutlinePanel : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    if (QProcess::execute("xdotool", {"version"}) != 0) GTEST_SKIP() << "xdotool is not installed";
    WriteLang(Lang);
    main = ShowMainEditor();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    main->AcceptPhoto(StepEdgePicture(PhotoWidth, PhotoHeight, [](double x, double y) {
      return std::hypot(x - CentreX, y - CentreY) < Radius;
    }));
    for (TButtonImage* button : main->findChildren<TButtonImage*>())
      if (button->Caption() == "ZL") QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(main->ButtonImage15, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(state.Tools.ToolMode, ToolMode::ModeOutline);
    // The render tick centres the new picture in the panel, and the window manager has
    // placed its frame: the screen position of a document point holds from then on.
    QTest::qWait(300);
  }

  QPoint OnScreen(int x, int y) const {
    return main->Panel1View->mapToGlobal(
        QPoint(static_cast<int>(x * state.View.Zoom - state.View.ScrollX + state.View.ViewOffsetX + 0.5f),
               static_cast<int>(y * state.View.Zoom - state.View.ScrollY + state.View.ViewOffsetY + 0.5f)));
  }
  // The document point on the disc's edge at `degrees` (0 to the right, 90 down).
  QPoint OnEdge(double degrees) const {
    const double a = degrees * M_PI / 180;
    return OnScreen(static_cast<int>(std::lround(CentreX + Radius * std::cos(a))),
                    static_cast<int>(std::lround(CentreY + Radius * std::sin(a))));
  }

  static void Xdotool(const QStringList& arguments) {
    QProcess xdotool;
    xdotool.start("xdotool", arguments);
    ASSERT_TRUE(xdotool.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return xdotool.state() == QProcess::NotRunning; }, 20000));
  }
  // Two moves, a pixel apart: the band follows the event before the last.
  static QStringList RestAt(QPoint p) {
    return {"mousemove", QString::number(p.x() + 1), QString::number(p.y()), "sleep", "0.05",
            "mousemove", QString::number(p.x()),     QString::number(p.y()), "sleep", "0.1"};
  }

  bool Following() const { return main->Dispatch().CursorCode() == tools::OutlineCursorNumber(false, true); }
  // The tick has shown what the tool says: the cursor number and the hint line agree.
  bool Shows(bool following) const {
    return Following() == following &&
           main->Label3->text() == QString(following ? "along the edges" : "straight lines");
  }

  TMainEditor* main = nullptr;
};

TEST_F(EdgeOutlinePanel, TheKeysFromTheServerSwitchTheBandTheCursorAndTheHint) {
  const uint64_t version = main->Edits().Version();
  Xdotool(RestAt(OnEdge(0)) + QStringList{"click", "1"});
  ASSERT_TRUE(QTest::qWaitFor([&] { return state.Tools.OutlineCount == 1; }, 5000));
  Xdotool(RestAt(OnEdge(-80)));
  ASSERT_TRUE(QTest::qWaitFor([&] { return Shows(false); }, 5000));
  EXPECT_TRUE(state.Tools.OutlineBand.empty()) << "straight until asked otherwise";

  Xdotool({"key", "e"});
  ASSERT_TRUE(QTest::qWaitFor([&] { return Shows(true); }, 5000)) << main->Label3->text().toStdString();
  EXPECT_GE(state.Tools.OutlineBand.size(), 2u) << "the band bends along the disc at once";
  Xdotool({"key", "e"});
  ASSERT_TRUE(QTest::qWaitFor([&] { return Shows(false); }, 5000));
  EXPECT_TRUE(state.Tools.OutlineBand.empty());

  Xdotool(QStringList{"keydown", "shift"} + RestAt(OnEdge(-80)));
  ASSERT_TRUE(QTest::qWaitFor([&] { return Shows(true); }, 5000));
  EXPECT_FALSE(state.Tools.OutlineBand.empty());
  Xdotool({"click", "1", "sleep", "0.1", "keyup", "shift"});
  ASSERT_TRUE(QTest::qWaitFor([&] { return Shows(false); }, 5000)) << "Shift let go: straight again";
  ASSERT_GT(state.Tools.OutlineCount, 3) << "the click with Shift committed the path, not one point";
  for (int32_t k = 1; k <= state.Tools.OutlineCount; ++k) {
    const ToolScratch::OutlinePoint p = state.Tools.OutlinePoints[k];
    EXPECT_LE(std::abs(std::hypot(p.x + 0.5 - CentreX, p.y + 0.5 - CentreY) - Radius), 1.5) << p.x << "," << p.y;
  }
  EXPECT_EQ(main->Edits().Version(), version) << "points are not edits";
}

}  // namespace
