// The paint finish and the film grade through the main window, the keys pressed on the X
// server's own keyboard (xdotool): F in the paint group, a digit in the tint group, each
// named on the hint line under the picture, undone by Ctrl+Z and remembered in the
// settings; the finish written on the colour chooser while the paint colour is chosen.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTest>

#include "AppFixture.h"
#include "ColorChooser.h"
#include "FinishChoices.h"
#include "MainEditor.h"

namespace {

class FinishKeys : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    if (QProcess::execute("xdotool", {"version"}) != 0) GTEST_SKIP() << "xdotool is not installed";
    WriteLang("[Strings]\nFinishCLASSIC=finish classic\nFinishGLOSS=finish gloss\nFinishMETALLIC=finish metallic\n"
              "FilmGrade=VLT %1 %\nTintTransmission=about VLT %1 %\nFinishCaptionGLOSS=GLOSS\n");
    Start();
    main = formBack->MainEditor();
    main->show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    QImage photo(320, 200, QImage::Format_RGB888);
    photo.fill(QColor(40, 40, 50));
    formBack->RestoreForm()->OnPhotoAccepted(photo);
    state.Doc.TintOpacity = 0.7f;  // what opening the photo sets
  }

  void Group(const char* caption) {
    for (TButtonImage* button : main->findChildren<TButtonImage*>())
      if (button->Caption() == caption) QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
  }
  // Keys typed on the window the X server has focused, as the user types them.
  void Type(const QStringList& keys) {
    QProcess xdotool;
    xdotool.start("xdotool", QStringList{"key", "--window", QString::number(main->winId())} + keys);
    ASSERT_TRUE(xdotool.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return xdotool.state() == QProcess::NotRunning; }, 10000));
    QTest::qWait(150);  // the events, and a tick for the hint line
  }
  bool HintSays(const QString& text) {
    return QTest::qWaitFor([&] { return ui.Label("Label3")->text() == text; }, 3000);
  }

  TMainEditor* main = nullptr;
};

TEST_F(FinishKeys, FInThePaintGroupCyclesTheFinishAsStepsTheHintNamesAndUndoTakesBack) {
  Group("ML");
  ASSERT_EQ(state.Tools.CurrentGroup, "LAKIEROWANIE");
  EXPECT_TRUE(HintSays("finish classic"));
  Type({"f"});
  EXPECT_EQ(state.Doc.Finish, PaintFinish::Gloss);
  EXPECT_TRUE(HintSays("finish gloss"));
  Type({"f"});
  EXPECT_EQ(state.Doc.Finish, PaintFinish::Metallic);
  EXPECT_EQ(services.Settings->Text(tools::FinishSetting, ""), "METALLIC");
  Type({"ctrl+z"});
  EXPECT_EQ(state.Doc.Finish, PaintFinish::Gloss);
  EXPECT_TRUE(HintSays("finish gloss"));

  // The colour chooser on the paint colour names the finish; on the tint colour it does not.
  QTest::mouseClick(ui.Button(19), Qt::LeftButton, {}, QPoint(5, 5));  // slot 5: paint colour
  TColorChooser* chooser = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* c = qobject_cast<TColorChooser*>(window); c && c->isVisible()) chooser = c;
    return chooser != nullptr;
  }, 3000));
  EXPECT_TRUE(chooser->Label2->isVisible());
  EXPECT_EQ(chooser->Label2->text(), "GLOSS");
  chooser->ButtonImage2Click();
  Group("MP");
  QTest::mouseClick(ui.Button(18), Qt::LeftButton, {}, QPoint(5, 5));  // slot 4: tint colour
  ASSERT_TRUE(QTest::qWaitFor([&] { return chooser->isVisible(); }, 3000));
  EXPECT_FALSE(chooser->Label2->isVisible());
  chooser->ButtonImage2Click();
}

TEST_F(FinishKeys, ADigitInTheTintGroupFitsFilmOfThatGradeAndTheHintShowsIt) {
  Group("MP");
  ASSERT_EQ(state.Tools.CurrentGroup, "PRZYCIEMNIANIE");
  EXPECT_TRUE(HintSays("about VLT 9 %"));
  Type({"3"});
  EXPECT_TRUE(state.Doc.TintGraded);
  EXPECT_FLOAT_EQ(state.Doc.TintOpacity, 0.65f);
  EXPECT_TRUE(HintSays("VLT 35 %"));
  EXPECT_EQ(services.Settings->Number(tools::FilmGradeSetting, -1), 35);
  Type({"5"});
  EXPECT_TRUE(HintSays("VLT 5 %"));
  Type({"ctrl+z", "ctrl+z"});
  EXPECT_FALSE(state.Doc.TintGraded);
  EXPECT_FLOAT_EQ(state.Doc.TintOpacity, 0.7f);
  EXPECT_TRUE(HintSays("about VLT 9 %"));
  // F means nothing here, the digits nothing in the paint group.
  Type({"f"});
  EXPECT_EQ(state.Doc.Finish, PaintFinish::Classic);
  Group("ML");
  Type({"2"});
  EXPECT_FALSE(state.Doc.TintGraded);
}

}  // namespace
