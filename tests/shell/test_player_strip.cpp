// The player strip of the main window driven with the mouse: the play list from the music
// folder, the buttons, the volume slider and the track number, over a recording audio
// layer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTest>

#include "AppFixture.h"
#include "MainEditor.h"
#include "MusicPlayer.h"
#include "RecordingAudio.h"
#include "SkinnedWindow.h"

namespace {

class PlayerStrip : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    WriteLang("[Strings]\nGlosnosc=Volume\n");
    ASSERT_TRUE(QDir(folder.path()).mkpath("music"));
    services.Audio = &audio;
  }
  // The windows, and with them the player's device, go before the audio layer.
  void TearDown() override { formBack.reset(); }
  void AddMusic(const char* name) { QFile(folder.filePath(QString("music/") + name)).open(QIODevice::WriteOnly); }
  TMainEditor* Editor() { return formBack->MainEditor(); }
  void Click(TButtonImage* button) { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5)); }
  // A left-button move to window point (x, y) over `widget`.
  void DragOver(QWidget* widget, int x, int y) {
    const QPoint at = widget->mapFrom(Editor(), QPoint(x, y));
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
  }
  QStringList Listed() {
    QStringList names;
    for (int k = 0; k < Editor()->ListBox1->count(); ++k)
      names << QFileInfo(Editor()->ListBox1->item(k)->text()).fileName();
    return names;
  }
  RecordingAudio audio;
};

TEST_F(PlayerStrip, PlaysTheMusicFolderInNameOrderAndTheButtonsDriveIt) {
  for (const char* name : {"b.ogg", "a.MP3", "c.flac", "cover.jpg"}) AddMusic(name);
  Start();
  TMainEditor* m = Editor();
  EXPECT_EQ(Listed(), (QStringList{"a.MP3", "b.ogg", "c.flac"}));
  EXPECT_EQ(m->Label2->text(), "1");
  ASSERT_EQ(audio.Volumes.size(), 1u);
  EXPECT_FLOAT_EQ(audio.Volumes[0], 65.0f / 106.0f);  // the thumb's place on the bar
  EXPECT_TRUE(m->Timer2->isActive());

  Click(m->ButtonImage3);  // pause
  EXPECT_FALSE(audio.Playing());
  m->Timer2Timer();
  EXPECT_EQ(m->Label2->text(), "1");
  Click(m->ButtonImage1);  // play
  EXPECT_TRUE(audio.Playing());
  Click(m->ButtonImage4);  // next
  Click(m->ButtonImage4);
  EXPECT_EQ(m->Label2->text(), "3");
  audio.EndOfFile();
  m->Timer2Timer();  // the file ended: around to the first
  EXPECT_EQ(m->Label2->text(), "1");
  Click(m->ButtonImage2);  // stop
  EXPECT_TRUE(state.Music.MusicStopped);
  EXPECT_EQ(audio.Log.back(), "reset");
}

TEST_F(PlayerStrip, TheSliderSetsTheThumbOffsetOverTheBarWidth) {
  AddMusic("a.mp3");
  AddMusic("b.mp3");
  Start();
  TMainEditor* m = Editor();
  const int barLeft = m->Image1->x();
  QTest::mousePress(m->Image1, Qt::LeftButton, {}, QPoint(37, 5));
  QTest::mouseRelease(m->Image1, Qt::LeftButton, {}, QPoint(37, 5));
  EXPECT_EQ(m->Image2->x(), barLeft + 30);
  EXPECT_FLOAT_EQ(state.Music.Volume, 30.0f / 106.0f);
  // Dragging the thumb past the bar's end stops at offset 99.
  QTest::mousePress(m->Image2, Qt::LeftButton, {}, QPoint(7, 7));
  DragOver(m->Image2, barLeft + 200, 85);
  EXPECT_EQ(m->Image2->x(), barLeft + 99);
  EXPECT_FLOAT_EQ(state.Music.Volume, 99.0f / 106.0f);
  DragOver(m->Image1, barLeft + 17, 85);
  EXPECT_EQ(m->Image2->x(), barLeft + 10);
  // The next file plays at the same volume as the drag left.
  Click(m->ButtonImage4);
  EXPECT_FLOAT_EQ(audio.Volumes.back(), 10.0f / 106.0f);
  EXPECT_LE(*std::max_element(audio.Volumes.begin(), audio.Volumes.end()), 1.0f);
}

TEST_F(PlayerStrip, ChooseFilesListsEveryKindAndCancelKeepsTheList) {
  AddMusic("a.mp3");
  Start();
  TMainEditor* m = Editor();
  state.Tools.OutlineClosed = false;
  state.Tools.OutlineCount = 3;
  Click(m->ButtonImage5);  // cancelled
  EXPECT_TRUE(state.Tools.OutlineClosed);
  EXPECT_EQ(state.Tools.OutlineCount, 0);
  ASSERT_EQ(dialogs.Filters.size(), 1u);
  EXPECT_EQ(dialogs.Filters[0], "*.mp3;*.ogg;*.flac|*.mp3;*.ogg;*.flac");
  EXPECT_EQ(Listed(), QStringList{"a.mp3"});

  AddMusic("z.flac");
  dialogs.Files = {folder.filePath("music/z.flac")};
  Click(m->ButtonImage5);
  EXPECT_EQ(Listed(), QStringList{"z.flac"});
  EXPECT_EQ(m->Label2->text(), "1");
  EXPECT_EQ(audio.Log[audio.Log.size() - 3], "source z.flac");
}

TEST_F(PlayerStrip, WithoutMusicOrSoundTheProgramRunsSilently) {
  services.Audio = nullptr;
  AddMusic("a.mp3");
  Start();
  TMainEditor* m = Editor();
  EXPECT_EQ(m->Label2->text(), "-");
  for (TButtonImage* button : {m->ButtonImage1, m->ButtonImage4, m->ButtonImage3, m->ButtonImage2})
    Click(button);
  m->Timer2Timer();
  EXPECT_EQ(m->Label2->text(), "-");
  EXPECT_FALSE(m->Player().HasStream());
}

TEST_F(PlayerStrip, TheTrackNumberSitsOnItsReadOutOfTheBackdrop) {
  Start();
  TMainEditor* m = Editor();
  // The backdrop is taller than the window: it hangs from the top, never centred.
  const QImage shown = m->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QImage backdrop = ResourcePicture("RES_EDITMAIN_BACK").convertToFormat(QImage::Format_RGB32);
  const QRect number = m->Label2->geometry();
  for (QPoint p : {number.topLeft() + QPoint(3, 2), number.bottomLeft() + QPoint(3, -2),
                   number.bottomRight() - QPoint(3, 2)})
    EXPECT_EQ(shown.pixel(p), backdrop.pixel(p)) << p.x() << "," << p.y();
}

TEST_F(PlayerStrip, AnEmptyFolderShowsADash) {
  Start();
  EXPECT_EQ(Editor()->Label2->text(), "-");
  EXPECT_EQ(audio.Log, std::vector<std::string>{"device"});
}

}  // namespace
