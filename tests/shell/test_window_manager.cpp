// The window set under a real window manager (openbox, started by own_x_server.sh), as
// on any user's desktop: the black backdrop stays below the editor whatever is clicked,
// "X1" takes the whole program to the task bar and back, and the window manager's close
// of the backdrop asks as "X2" does. Window states, stacking and pixels are read from the
// X server and the window manager, not from our own calls; clicks come through xdotool.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include "AppFixture.h"
#include "ColorChooser.h"
#include "FormBack.h"
#include "MainEditor.h"
#include "RestoreForm.h"
#include "XWindows.h"

namespace {

using xwin::IsAbove;
using xwin::State;

bool Eventually(const std::function<bool()>& condition) {
  return QTest::qWaitFor(condition, 15000);
}

// A negative outcome ("the backdrop did not come up") has nothing to wait for; this gives
// the window manager time to act on what it was sent.
void LetTheWindowManagerAct() { QTest::qWait(400); }

bool IsBlack(const QColor& c) { return c.red() < 8 && c.green() < 8 && c.blue() < 8; }

class UnderWindowManager : public AppFixture {
 protected:
  void SetUp() override {
    if (!xwin::WindowManagerRunning())
      GTEST_SKIP() << "no window manager on this display (openbox not installed?)";
    AppFixture::SetUp();
    WriteLang("[Strings]\nPytanie=Question?\nWyjscie=Leave the editor?\n");
    Start();
    main = formBack->MainEditor();
    back = xwin::Id(*formBack);
    editor = xwin::Id(*main);
    ASSERT_TRUE(Eventually([&] { return State(back) == "Normal" && State(editor) == "Normal"; }));
    ASSERT_TRUE(Eventually([&] { return IsAbove(editor, back); }));
    // The editor's skin where nothing else of the program can be.
    ASSERT_TRUE(Eventually([&] { return EditorShown(); }));
  }

  // A point of the editor's own picture, on the screen.
  static constexpr QPoint OnEditor{560, 12};
  // The black backdrop, right of and below the editor and the retouch window.
  static constexpr QPoint OnBlack{1240, 1000};

  // What the screen shows where the editor is equals the editor's skin there.
  bool EditorShown() const {
    const QColor skin = main->ImageBack->pixmap().toImage().pixelColor(OnEditor);
    const QColor shown = xwin::ScreenPixel(OnEditor);
    return !IsBlack(skin) && std::abs(shown.red() - skin.red()) < 4 &&
           std::abs(shown.green() - skin.green()) < 4 && std::abs(shown.blue() - skin.blue()) < 4;
  }

  // The window manager restacks and repaints in its own time, on a busy machine late.
  void ExpectEditorOnTop(const char* after) {
    EXPECT_TRUE(Eventually([&] { return IsAbove(editor, back); })) << after;
    EXPECT_TRUE(Eventually([&] { return EditorShown(); }))
        << after << ": the editor is not what the screen shows";
    EXPECT_TRUE(Eventually([&] { return State(back) == "Normal"; }))
        << after << ": backdrop " << State(back).toStdString();
    EXPECT_TRUE(Eventually([&] { return State(editor) == "Normal"; }))
        << after << ": editor " << State(editor).toStdString();
  }

  TMainEditor* main = nullptr;
  WId back = 0, editor = 0;
};

TEST_F(UnderWindowManager, TheBackdropCoversTheScreenBelowTheEditorAndTakesNoFocus) {
  EXPECT_EQ(xwin::Geometry(back), xwin::ScreenGeometry());
  EXPECT_EQ(xwin::Geometry(editor), QRect(0, 0, 1024, 746));
  EXPECT_EQ(xwin::TransientFor(editor), back);
  EXPECT_TRUE(IsBlack(xwin::ScreenPixel(OnBlack)));
  EXPECT_EQ(xwin::ActiveWindow(), editor);
}

TEST_F(UnderWindowManager, ClicksOnTheBlackAreaLeaveTheEditorOnTopWithTheKeyboard) {
  xwin::Click(OnBlack);
  LetTheWindowManagerAct();
  ExpectEditorOnTop("a click on the backdrop");
  EXPECT_EQ(xwin::ActiveWindow(), editor);

  // The editor clicked, then the backdrop again.
  xwin::Click(OnEditor);
  xwin::Click(OnBlack);
  xwin::Click({5, 1000});
  LetTheWindowManagerAct();
  ExpectEditorOnTop("clicks on the editor and the backdrop");
}

TEST_F(UnderWindowManager, X1MinimisesTheWholeProgramAndRestoringBringsItBackEditorOnTop) {
  // Restoring as a task bar entry or window list does, through either window.
  for (const bool throughEditor : {true, false}) {
    SCOPED_TRACE(throughEditor ? "restored through the editor" : "restored through the backdrop");
    const QRect x1 = main->ButtonImage25->geometry();
    xwin::Click(x1.center());
    ASSERT_TRUE(Eventually([&] { return State(back) == "Iconic" && State(editor) == "Iconic"; }))
        << "backdrop " << State(back).toStdString() << ", editor " << State(editor).toStdString();
    LetTheWindowManagerAct();
    EXPECT_FALSE(EditorShown());

    xwin::Activate(throughEditor ? editor : back);
    ASSERT_TRUE(Eventually([&] { return State(back) == "Normal" && State(editor) == "Normal"; }));
    ASSERT_TRUE(Eventually([&] { return EditorShown(); }));
    ExpectEditorOnTop("restored");
    EXPECT_TRUE(Eventually([&] { return IsBlack(xwin::ScreenPixel(OnBlack)); }));
  }
}

TEST_F(UnderWindowManager, ClosingTheBackdropFromTheWindowManagerAsksAsX2Does) {
  dialogs.Answers = {DialogAnswer::No};
  xwin::Close(back);
  ASSERT_TRUE(Eventually([&] { return !dialogs.Log.empty(); }));
  EXPECT_EQ(dialogs.Log[0].Caption, "Question?");
  EXPECT_EQ(dialogs.Log[0].Text, "Leave the editor?");
  LetTheWindowManagerAct();
  ExpectEditorOnTop("answered No");
  EXPECT_TRUE(main->Timer1->isActive());
  EXPECT_FALSE(formBack->Timer1->isActive());

  dialogs.Answers = {DialogAnswer::Yes};
  xwin::Close(back);
  ASSERT_TRUE(Eventually([&] { return dialogs.Log.size() == 2; }));
  ASSERT_TRUE(Eventually([&] { return State(editor) != "Normal"; }));
  // The backdrop stays for the fade, which ends the program.
  EXPECT_EQ(State(back), "Normal");
  EXPECT_TRUE(Eventually([&] { return IsBlack(xwin::ScreenPixel(OnEditor)); }));
  EXPECT_TRUE(formBack->Timer1->isActive());
  EXPECT_TRUE(state.Music.MusicStopped);

  // Closed again while fading: no second question.
  xwin::Close(back);
  LetTheWindowManagerAct();
  EXPECT_EQ(dialogs.Log.size(), 2u);
  EXPECT_EQ(terminated, 0);
}

TEST_F(UnderWindowManager, TheRetouchWindowStaysOverTheBackdropAndItsCloseAsksToEnd) {
  QImage photo(320, 200, QImage::Format_RGB888);
  photo.fill(QColor(200, 60, 40));
  const QString path = folder.filePath("car.jpg");
  ASSERT_TRUE(photo.save(path, "JPEG"));
  dialogs.Files.push_back(path);
  main->OpenPhoto();
  const WId retouch = xwin::Id(*formBack->RestoreForm());
  ASSERT_TRUE(Eventually([&] { return State(retouch) == "Normal"; }));
  ASSERT_TRUE(Eventually([&] { return IsAbove(retouch, editor); }));

  xwin::Click(OnBlack);
  LetTheWindowManagerAct();
  EXPECT_TRUE(IsAbove(retouch, back));
  EXPECT_TRUE(IsAbove(retouch, editor));
  EXPECT_TRUE(IsAbove(editor, back));
  EXPECT_FALSE(IsBlack(xwin::ScreenPixel(xwin::Geometry(retouch).center())));

  xwin::Close(retouch);
  ASSERT_TRUE(Eventually([&] { return terminated == 1; }));
  EXPECT_EQ(dialogs.Log.size(), 1u) << "only the open dialog; no question";
}

TEST_F(UnderWindowManager, APickerStaysOverTheEditorThatWaitsForIt) {
  // As the editor shows a picker: itself disabled, the picker over it.
  TColorChooser* picker = formBack->ColorChooser();
  main->setEnabled(false);
  picker->show();
  picker->raise();
  const WId chooser = xwin::Id(*picker);
  ASSERT_TRUE(Eventually([&] { return State(chooser) == "Normal"; }));
  EXPECT_EQ(xwin::TransientFor(chooser), editor);

  for (const QPoint at : {OnEditor, OnBlack, QPoint{20, 700}}) {
    xwin::Click(at);
    LetTheWindowManagerAct();
    EXPECT_TRUE(IsAbove(chooser, editor)) << at.x() << "," << at.y();
    EXPECT_TRUE(IsAbove(editor, back)) << at.x() << "," << at.y();
  }
}

}  // namespace
