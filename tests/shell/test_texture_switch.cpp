// The retouch window's heal switch as a user works it on a desktop: the key T and a click
// on the TEXTURE button come from the X server (xdotool), so does the click on the photo
// that heals; the switch decides which heal runs, UNDO takes either back, and the choice is
// kept in the program's settings for the next window.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTest>

#include "AppFixture.h"
#include "MainEditor.h"
#include "RestoreForm.h"
#include "TextureHeal.h"
#include "XWindows.h"

namespace {

// Grain of a few levels over a slope of shade: what the texture heal copies must differ
// from what the smooth heal blends.
QImage GrainyPhoto() {
  QImage photo(640, 480, QImage::Format_RGB888);
  for (int y = 0; y < photo.height(); ++y)
    for (int x = 0; x < photo.width(); ++x) {
      const uint32_t h = (static_cast<uint32_t>(x) * 73856093u) ^ (static_cast<uint32_t>(y) * 19349663u);
      const int v = 90 + x / 16 + static_cast<int>((h >> 7) % 40);
      photo.setPixel(x, y, qRgb(v, v - 10, v - 20));
    }
  return photo;
}

RgbView ViewOf(QImage& picture) {
  return {picture.bits(), picture.width(), picture.height(), static_cast<int32_t>(picture.bytesPerLine())};
}

class TextureSwitch : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    if (QProcess::execute("xdotool", {"version"}) != 0) GTEST_SKIP() << "xdotool is not installed";
    QDir(folder.path()).mkpath("sample");
    WriteLang("[Strings]\nPytanie=Question\n");
    formBack = std::make_unique<TFormBack>(state, edits, services);
    formBack->StartTimerTimer();
    ui.Attach(formBack->MainEditor());
    restore = formBack->RestoreForm();
    const QString path = folder.filePath("sample/road.png");
    ASSERT_TRUE(GrainyPhoto().save(path, "PNG"));
    dialogs.Files.push_back(path);
    ui.Keys(Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitForWindowActive(restore));
    restore->Timer1Timer();
  }

  // Where a photo pixel lies on the screen at zoom 1.
  QPoint OnScreen(QPoint photoPixel) const { return restore->Image5->mapToGlobal(photoPixel); }

  void Click(QPoint global) {
    xwin::Click(global);
    QTest::qWait(150);
  }

  // The key comes through the X server, which on a loaded machine can take longer than
  // any fixed pause: wait until the switch has moved, or give up after three seconds. It
  // goes where the X server's keyboard focus is, which the window manager may not have
  // handed to the window yet, so the window takes it first, as a click on its frame would.
  void PressT() {
    const bool before = restore->ButtonImageTexture->ButtonState();
    xwin::Run("xdotool", {"windowfocus", "--sync", xwin::Hex(xwin::Id(*restore))});
    xwin::Run("xdotool", {"key", "t"});
    for (int waited = 0; waited < 3000 && restore->ButtonImageTexture->ButtonState() == before; waited += 20)
      QTest::qWait(20);
    QTest::qWait(50);
  }

  bool Remembered() const { return services.Settings->Flag("TextureHeal", false); }

  TRestoreForm* restore = nullptr;
};

TEST_F(TextureSwitch, TheKeyAndTheButtonChooseTheHealUndoTakesItBackAndTheChoiceIsKept) {
  ASSERT_FALSE(restore->ButtonImageTexture->ButtonState()) << "the smooth heal is where a new user starts";
  const QImage opened = restore->Picture().copy();
  const HealSpot spot{320, 240, restore->HealRadius, HealShape::Circle};

  PressT();
  ASSERT_TRUE(restore->ButtonImageTexture->ButtonState());
  EXPECT_TRUE(Remembered());
  QImage textured = opened.copy();
  HealUndo scratch;
  ASSERT_TRUE(TextureHeal(ViewOf(textured), spot, scratch));
  Click(OnScreen({320, 240}));
  EXPECT_EQ(restore->Picture(), textured) << "with TEXTURE down the spot is filled from a source area";

  Click(restore->ButtonImage4->mapToGlobal(QPoint(10, 10)));
  EXPECT_EQ(restore->Picture(), opened) << "UNDO takes the texture heal back";

  Click(restore->ButtonImageTexture->mapToGlobal(QPoint(10, 10)));
  ASSERT_FALSE(restore->ButtonImageTexture->ButtonState()) << "the button latches up again";
  EXPECT_FALSE(Remembered());
  QImage smooth = opened.copy();
  Heal(ViewOf(smooth), spot, scratch);
  Click(OnScreen({320, 240}));
  EXPECT_EQ(restore->Picture(), smooth) << "with TEXTURE up the designed heal runs";

  Click(restore->ButtonImageTexture->mapToGlobal(QPoint(10, 10)));
  ASSERT_TRUE(restore->ButtonImageTexture->ButtonState());
  TRestoreForm next(state, services);
  EXPECT_TRUE(next.ButtonImageTexture->ButtonState()) << "a window made later starts as the user left it";
}

}  // namespace
