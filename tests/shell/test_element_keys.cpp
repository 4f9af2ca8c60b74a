// The element tools hear the keyboard in the running window: a scale dragged by the X
// server's own pointer with Shift held down by the X server keeps the rim's proportions
// (and the same drag without it does not), and L typed over the rim turns its light match,
// one undo step that undo and redo take back and bring again exactly. The hint line says
// what the scale does.
#include <gtest/gtest.h>

#include <QLabel>
#include <QProcess>
#include <QTest>

#include "AppFixture.h"
#include "GLFuncs.h"
#include "GLPanelView.h"
#include "EditTransaction.h"
#include "MainEditor.h"
#include "XWindows.h"
#include "zmienne.h"

namespace {

using model::ToolMode;

class ElementKeys : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    if (QProcess::execute("xdotool", {"version"}) != 0) GTEST_SKIP() << "xdotool is not installed";
    WriteLang("[Strings]\nBlad=Error\nWskazowkaSkala=scale hint\nSwiatloWylaczone=light off\n");
    ASSERT_NO_FATAL_FAILURE(StartActiveMainEditor());
    main = formBack->MainEditor();
    QImage photo(480, 320, QImage::Format_RGB888);
    photo.fill(QColor(150, 150, 150));
    main->AcceptPhoto(photo);
    for (TButtonImage* button : main->findChildren<TButtonImage*>())
      if (button->Caption() == "MF") QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(state.Tools.ActiveElementGroup, GroupRims);

    QImage picture(64, 64, QImage::Format_ARGB32);
    picture.fill(QColor(200, 200, 210));
    main->Panel1View->MakeCurrent();
    PlacedElement rim;
    rim.Texture = rim.GreyTexture = TextureFromGraphic(picture, true);
    rim.Group = GroupRims;
    rim.Colour = state.ElementColourDefault;
    rim.MatchLight = true;
    rim.Corners = {{{180, 200, 0, 0}, {300, 200, 1, 0}, {300, 120, 1, 1}, {180, 120, 0, 1}}};  // 120 x 80
    main->PlaceElement(rim);
    // The tick centres the picture in the panel, and the window is where it will stay.
    QTest::qWait(300);
  }

  QPoint OnScreen(float x, float y) const {
    const PointF p = DocumentToPanel(state.View, x, y);
    return main->Panel1View->mapToGlobal(QPoint(static_cast<int>(p.x + 0.5f), static_cast<int>(p.y + 0.5f)));
  }
  static QStringList MoveTo(QPoint p) { return {"mousemove", QString::number(p.x()), QString::number(p.y())}; }

  // The X server's own input: the arguments of one xdotool run, waited for.
  static void Xdotool(const QStringList& commands) {
    QProcess xdotool;
    xdotool.start("xdotool", commands);
    ASSERT_TRUE(xdotool.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return xdotool.state() == QProcess::NotRunning; }, 20000));
    QTest::qWait(150);  // the last events are handled and a tick has run
  }

  // A drag on the rim from beside its centre, up and to the left in three moves; with
  // Shift held by the X server from before the press to after the release.
  void ScaleDrag(bool shift) {
    const QPoint from = OnScreen(243, 162);
    QStringList commands = MoveTo(from + QPoint(1, 1)) + MoveTo(from) + QStringList{"sleep", "0.2"};
    if (shift) commands += {"keydown", "shift", "sleep", "0.1"};
    commands += {"mousedown", "1"};
    for (int step = 1; step <= 3; ++step) commands += MoveTo(from + QPoint(-4 * step, -10 * step)) + QStringList{"sleep", "0.05"};
    commands += {"mouseup", "1"};
    if (shift) commands += {"sleep", "0.05", "keyup", "shift"};
    Xdotool(commands);
  }

  float Aspect() const {
    const ElementQuad& q = state.Doc.PlacedElements[0].Corners;
    return (q[1].X - q[0].X) / (q[0].Y - q[3].Y);
  }

  TMainEditor* main = nullptr;
};

TEST_F(ElementKeys, ShiftHeldOnTheKeyboardKeepsTheProportionsOfAScaleDrag) {
  QTest::mouseClick(main->ToolSlots()[2], Qt::LeftButton, {}, QPoint(5, 5));
  ASSERT_EQ(state.Tools.ToolMode, ToolMode::ModeElementScale);
  EXPECT_TRUE(QTest::qWaitFor([&] { return main->Label3->text() == "scale hint"; }, 2000));

  ScaleDrag(true);
  const ElementQuad& q = state.Doc.PlacedElements[0].Corners;
  EXPECT_GT(q[1].X - q[0].X, 130.0f) << "up, the larger move, made it bigger";
  EXPECT_NEAR(Aspect(), 1.5f, 1e-3f);

  ScaleDrag(false);
  EXPECT_LT(Aspect(), 1.4f) << "without Shift, left narrows and up heightens";
}

TEST_F(ElementKeys, LTypedOverTheRimTurnsItsLightMatchAsOneStep) {
  QTest::mouseClick(main->ToolSlots()[1], Qt::LeftButton, {}, QPoint(5, 5));
  ASSERT_EQ(state.Tools.ToolMode, ToolMode::ModeElementMove);
  const PlacedElement before = state.Doc.PlacedElements[0];
  const uint64_t version = main->Edits().Version();

  Xdotool(MoveTo(OnScreen(243, 162)) + QStringList{"sleep", "0.2", "key", "l"});
  ASSERT_FALSE(state.Doc.PlacedElements[0].MatchLight);
  EXPECT_TRUE(QTest::qWaitFor([&] { return main->Label3->text() == "light off"; }, 2000));
  EXPECT_NE(main->Edits().Version(), version);

  main->Undo();
  EXPECT_TRUE(state.Doc.PlacedElements[0].MatchLight);
  EXPECT_EQ(main->Edits().Version(), version);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(state.Doc.PlacedElements[0].Corners[k].X, before.Corners[k].X);
    EXPECT_EQ(state.Doc.PlacedElements[0].Corners[k].Y, before.Corners[k].Y);
  }
  main->Redo();
  EXPECT_FALSE(state.Doc.PlacedElements[0].MatchLight);

  // Off the rim, L is nobody's.
  Xdotool(MoveTo(OnScreen(40, 40)) + QStringList{"sleep", "0.2", "key", "l"});
  EXPECT_FALSE(state.Doc.PlacedElements[0].MatchLight);
}

}  // namespace
