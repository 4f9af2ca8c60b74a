// The player's state machine against a recording audio layer, and the play list and
// volume scale it is fed with.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "MusicPlayer.h"
#include "PlayList.h"
#include "RecordingAudio.h"
#include "VolumeSlider.h"
#include "zmienne.h"

namespace {

using music::MusicPlayer;

// Each test gets its own fixture object and so its own temporary directory, which QTemporaryDir
// removes when the object is destroyed.
class MusicFolder : public ::testing::Test {
 protected:
  // The text inside is not decodable audio, yet the recording layer plays it, so only the name and
  // the file's existence matter. An ofstream creates no directories, so a name such as sub/e.mp3
  // needs its folder made first.
  std::string Touch(const std::string& name) {
    const std::string path = (std::filesystem::path(folder.path().toStdString()) / name).string();
    std::ofstream(path) << "not really music";
    return path;
  }
  // Keeps the order given, so a test can hand the player an unsorted list.
  std::vector<std::string> Tracks(std::initializer_list<const char*> names) {
    std::vector<std::string> paths;
    for (const char* name : names) paths.push_back(Touch(name));
    return paths;
  }
  QTemporaryDir folder;
};

TEST_F(MusicFolder, ListsMusicFilesOfAnyLetterCaseSortedByName) {
  // "mp3" has no extension and "d.mp3.bak" ends in another one, so both must be left out. "b.MP3"
  // and "B.mp3" are two files only where the file system tells letter case apart.
  for (const char* name : {"b.MP3", "a.ogg", "C.Flac", "notes.txt", "mp3", "d.mp3.bak", "B.mp3"})
    Touch(name);
  // The folder has to exist before e.mp3 can be written into it. That file is absent from the
  // expected names because subfolders are not searched.
  std::filesystem::create_directory(folder.filePath("sub").toStdString());
  Touch("sub/e.mp3");
  std::vector<std::string> names;
  for (const std::string& path : music::ListMusicFolder(folder.path().toStdString()))
    names.push_back(std::filesystem::path(path).filename().string());
  // Byte order: capitals first, the same on every machine.
  EXPECT_EQ(names, (std::vector<std::string>{"B.mp3", "C.Flac", "a.ogg", "b.MP3"}));
  EXPECT_TRUE(music::ListMusicFolder(folder.filePath("missing").toStdString()).empty());
  EXPECT_EQ(music::MusicFileFilter(), "*.mp3;*.ogg;*.flac|*.mp3;*.ogg;*.flac");
}

TEST(VolumeSlider, TheThumbOffsetOverTheBarWidthIsTheVolumeNeverAboveOne) {
  struct Case {
    int BarX, Offset;
  };
  // The offset is the bar x less 7, held between 0 and 106 - 7 = 99: 72 gives 65, -20 gives 0 and
  // 200 gives 99.
  for (const Case c : {Case{-20, 0}, Case{7, 0}, Case{72, 65}, Case{106, 99}, Case{200, 99}})
    EXPECT_EQ(music::ThumbOffsetAt(c.BarX, 106), c.Offset) << "bar x " << c.BarX;
  EXPECT_FLOAT_EQ(music::VolumeAtOffset(65, 106), 65.0f / 106.0f);
  // The thumb's furthest offset stays below full volume, at about 0.934.
  EXPECT_FLOAT_EQ(music::VolumeAtOffset(99, 106), 99.0f / 106.0f);
  EXPECT_FLOAT_EQ(music::VolumeAtOffset(0, 106), 0.0f);
  EXPECT_FLOAT_EQ(music::VolumeAtOffset(130, 106), 1.0f);
  // A bar without width gives silence instead of a division by zero.
  EXPECT_FLOAT_EQ(music::VolumeAtOffset(10, 0), 0.0f);
}

class Player : public MusicFolder {
 protected:
  void Start(std::vector<std::string> list, float volume = 0.6f) {
    player.Open(std::move(list));
    player.StartFirstTrack(volume);
  }
  // Members are destroyed in reverse order, so the player, which works on the state and the audio
  // layer, has to be declared after both.
  EditorState state;
  RecordingAudio audio;
  MusicPlayer player{state, &audio};
};

TEST_F(Player, StartUpPlaysTheFirstFileAtTheSliderVolume) {
  Start(Tracks({"a.mp3", "b.mp3"}), 0.6f);
  // The volume is set before play, so no part of the track sounds at another level.
  EXPECT_EQ(audio.Log, (std::vector<std::string>{"device", "source a.mp3", "volume", "play"}));
  EXPECT_EQ(audio.Volumes, std::vector<float>{0.6f});
  EXPECT_FLOAT_EQ(state.Music.Volume, 0.6f);
  EXPECT_EQ(state.Music.TrackIndex, 0);
  EXPECT_EQ(player.TrackLabel(), "1");
  EXPECT_FALSE(state.Music.MusicStopped);
  EXPECT_TRUE(audio.Playing());
}

TEST_F(Player, PauseResumesWhereItStoppedAndStopRestarts) {
  Start(Tracks({"a.mp3"}));
  audio.Elapse(5);
  player.Pause();
  EXPECT_TRUE(state.Music.MusicStopped);
  // Time passing during the pause must not count: the position is still 5 after Play. Only Stop
  // sends it back to 0.
  audio.Elapse(3);
  player.Play();
  EXPECT_FALSE(state.Music.MusicStopped);
  EXPECT_EQ(audio.Position, 5);
  audio.Elapse(2);
  player.Stop();
  EXPECT_TRUE(state.Music.MusicStopped);
  player.Play();
  EXPECT_EQ(audio.Position, 0);
  EXPECT_TRUE(audio.Playing());
}

TEST_F(Player, TheAdvanceMovesOnAfterTheEndButWaitsWhileStoppedOrPaused) {
  Start(Tracks({"a.mp3", "b.mp3", "c.mp3"}));
  player.Advance();  // still playing
  EXPECT_EQ(state.Music.TrackIndex, 0);
  // After Stop or Pause the audio is silent just as after the end of a file, so Advance must tell
  // these apart and stay on track 0. The Play closing each round gives the next halt, and later
  // the end of file, a running track.
  for (auto halt : {&MusicPlayer::Stop, &MusicPlayer::Pause}) {
    (player.*halt)();
    for (int second = 0; second < 3; ++second) player.Advance();
    EXPECT_EQ(state.Music.TrackIndex, 0);
    EXPECT_FALSE(audio.Playing());
    player.Play();
  }
  audio.EndOfFile();
  player.Advance();
  EXPECT_EQ(state.Music.TrackIndex, 1);
  EXPECT_EQ(player.TrackLabel(), "2");
  EXPECT_TRUE(audio.Playing());
}

TEST_F(Player, NextWrapsToTheFirstFileAndShowsOne) {
  Start(Tracks({"a.mp3", "b.mp3"}));
  player.Next();
  EXPECT_EQ(player.TrackLabel(), "2");
  audio.Log.clear();
  player.Next();
  EXPECT_EQ(state.Music.TrackIndex, 0);
  EXPECT_EQ(player.TrackLabel(), "1");
  // The old stream is stopped and released before the next source is opened. "device" is missing
  // because the device stays open between tracks.
  EXPECT_EQ(audio.Log, (std::vector<std::string>{"stop", "release", "source a.mp3", "volume", "play"}));
  // Next also plays after stop, and clears it.
  player.Stop();
  player.Next();
  EXPECT_FALSE(state.Music.MusicStopped);
  EXPECT_TRUE(audio.Playing());
}

TEST_F(Player, ChooseFilesReplacesTheListAndCancelChangesNothing) {
  Start(Tracks({"a.mp3", "b.mp3", "c.mp3"}));
  player.Next();
  player.Pause();
  const auto log = audio.Log;
  // An empty list stands for a cancelled dialog: the log, the list, the label and the pause must
  // all survive it.
  player.ChooseFiles({});
  EXPECT_EQ(audio.Log, log);
  EXPECT_EQ(player.PlayList().size(), 3u);
  EXPECT_EQ(player.TrackLabel(), "2");
  EXPECT_TRUE(state.Music.MusicStopped);

  const auto chosen = Tracks({"y.ogg", "x.flac"});
  player.ChooseFiles(chosen);
  EXPECT_EQ(player.PlayList(), chosen);  // the dialog's order
  EXPECT_EQ(state.Music.TrackIndex, 0);
  EXPECT_EQ(player.TrackLabel(), "1");
  EXPECT_EQ(audio.Log.back(), "play");
  // Starting a file logs source, volume and play in that order, so the source is third from the
  // end.
  EXPECT_EQ(audio.Log[audio.Log.size() - 3], "source y.ogg");
  EXPECT_FALSE(state.Music.MusicStopped);
}

TEST_F(Player, OneVolumeScaleForTheSliderNextAndChosenFiles) {
  Start(Tracks({"a.mp3", "b.mp3"}), music::VolumeAtOffset(65, 106));
  player.SetSliderVolume(music::VolumeAtOffset(30, 106));
  EXPECT_FLOAT_EQ(state.Music.Volume, 30.0f / 106.0f);
  player.Next();
  player.ChooseFiles(Tracks({"c.mp3"}));
  // One entry each for the start, the slider move, Next and the chosen file; the last two reuse
  // the slider's value.
  EXPECT_EQ(audio.Volumes, (std::vector<float>{65.0f / 106.0f, 30.0f / 106.0f, 30.0f / 106.0f,
                                               30.0f / 106.0f}));
  // The slider moved while nothing plays keeps the stored volume but sets the next file's.
  audio.Undecodable = {"d.mp3"};
  // The undecodable file comes first, so no stream is open when the slider moves. Next then
  // reaches e.mp3, which must start at 0.2.
  player.ChooseFiles(Tracks({"d.mp3", "e.mp3"}));
  player.SetSliderVolume(0.2f);
  EXPECT_FLOAT_EQ(state.Music.Volume, 30.0f / 106.0f);
  player.Next();
  EXPECT_FLOAT_EQ(audio.Volumes.back(), 0.2f);
  player.Close();
  EXPECT_TRUE(state.Music.MusicStopped);
  EXPECT_EQ(audio.Log.back(), "release device");
}

TEST_F(Player, TheExitFadeStepsFromTheStoredVolumeDownAndStops) {
  Start(Tracks({"a.mp3"}), 0.5f);
  player.Next();
  player.SetSliderVolume(0.5f);
  audio.Volumes.clear();
  int steps = 0;
  while (!player.ExitFadeStep()) ++steps;
  // The loop does not count the call that returned true, hence the + 1.
  EXPECT_EQ(steps + 1, 100);
  ASSERT_EQ(audio.Volumes.size(), 100u);
  // Each step takes off a hundredth of the starting volume: 0.5, 0.495 and so on, down to 0.5 - 99
  // x 0.005 = 0.005 at k = 99. The fade ends by stopping, without ever setting 0.
  for (size_t k = 0; k < audio.Volumes.size(); ++k)
    EXPECT_NEAR(audio.Volumes[k], 0.5f - 0.005f * static_cast<float>(k), 1e-6f) << k;
  EXPECT_FLOAT_EQ(audio.Volumes.back(), 0.005f);
  EXPECT_EQ(audio.Log.back(), "stop");
  EXPECT_FALSE(audio.Playing());
}

// The fade starts from what is heard, however the music came to play at that volume.
TEST_F(MusicFolder, TheExitFadeStartsFromTheVolumeTheMusicPlaysAt) {
  struct Case {
    const char* Name;
    // The player and audio are parameters because each case runs on a fresh pair; the capture is
    // only needed to reach Tracks.
    std::function<void(MusicPlayer&, RecordingAudio&)> Steps;
    float Heard;
  };
  const Case cases[] = {
      {"empty folder, files chosen later",
       [&](MusicPlayer& player, RecordingAudio&) {
         player.Open({});
         // Nothing can play yet, but the 0.6 has to be remembered for the files chosen later.
         player.StartFirstTrack(0.6f);
         player.ChooseFiles(Tracks({"a.mp3"}));
       },
       0.6f},
      {"slider moved while nothing played, then files chosen",
       [&](MusicPlayer& player, RecordingAudio&) {
         player.Open({});
         player.StartFirstTrack(0.6f);
         player.SetSliderVolume(0.3f);
         player.ChooseFiles(Tracks({"a.mp3"}));
       },
       0.3f},
      {"slider moved over an undecodable file, then next",
       [&](MusicPlayer& player, RecordingAudio& audio) {
         audio.Undecodable = {"bad.mp3"};
         player.Open(Tracks({"a.mp3", "bad.mp3", "c.mp3"}));
         player.StartFirstTrack(0.6f);
         // Lands on bad.mp3, so the slider moves with no stream open and its value is first heard
         // on c.mp3.
         player.Next();
         player.SetSliderVolume(0.2f);
         player.Next();
       },
       0.2f},
      {"slider moved while playing",
       [&](MusicPlayer& player, RecordingAudio&) {
         player.Open(Tracks({"a.mp3"}));
         player.StartFirstTrack(0.6f);
         player.SetSliderVolume(0.4f);
       },
       0.4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EditorState state;
    RecordingAudio audio;
    MusicPlayer player(state, &audio);
    c.Steps(player, audio);
    ASSERT_TRUE(audio.Playing());
    // Drops the volumes set during the steps, so that front() is the fade's first.
    audio.Volumes.clear();
    while (!player.ExitFadeStep()) {
    }
    ASSERT_EQ(audio.Volumes.size(), 100u);
    EXPECT_FLOAT_EQ(audio.Volumes.front(), c.Heard);
    EXPECT_FLOAT_EQ(audio.Volumes.back(), c.Heard / 100.0f);
  }
}

struct Silence {
  const char* Name;
  bool WithLibrary, DeviceOpens;
  // GoogleTest finds this by argument-dependent lookup and prints the name in failure messages
  // instead of the raw bytes.
  friend void PrintTo(const Silence& s, std::ostream* out) { *out << s.Name; }
};

class SilentPlayer : public MusicFolder, public ::testing::WithParamInterface<Silence> {};

TEST_P(SilentPlayer, RunsWithoutSoundAndEveryButtonIsHarmless) {
  EditorState state;
  RecordingAudio audio;
  audio.DeviceOpens = GetParam().DeviceOpens;
  // A null audio pointer stands for the absent library; the player must then run without calling
  // any audio layer.
  MusicPlayer player(state, GetParam().WithLibrary ? &audio : nullptr);
  player.Open(Tracks({"a.mp3", "b.mp3"}));
  player.StartFirstTrack(0.5f);
  player.Play();
  player.Advance();
  player.Next();
  player.SetSliderVolume(0.9f);
  player.Pause();
  player.ChooseFiles(Tracks({"c.mp3"}));
  player.Stop();
  EXPECT_FALSE(player.HasStream());
  EXPECT_EQ(player.TrackLabel(), "-");
  // The list is replaced even though nothing can be played from it.
  EXPECT_EQ(player.PlayList().size(), 1u);
  // Neither the starting 0.5 nor the slider's 0.9 is stored, since no stream ever took them.
  EXPECT_FLOAT_EQ(state.Music.Volume, 0.0f);
  EXPECT_TRUE(audio.Volumes.empty());
  EXPECT_EQ(audio.Log.size(), GetParam().WithLibrary ? 1u : 0u);  // the device asked for, once
  int steps = 1;
  while (!player.ExitFadeStep()) ++steps;
  EXPECT_EQ(steps, 100);  // the fade still takes its time
}

INSTANTIATE_TEST_SUITE_P(Failures, SilentPlayer,
                         ::testing::Values(Silence{"NoLibrary", false, false},
                                           Silence{"NoDevice", true, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Player, AnUndecodableFileStopsTheMusicThereAndNextMovesOn) {
  audio.Undecodable = {"b.mp3"};
  auto list = Tracks({"a.mp3", "b.mp3", "c.mp3"});
  // Added by path without Touch, so the list names a file that does not exist.
  list.push_back(folder.filePath("gone.mp3").toStdString());
  Start(list);
  player.Next();
  EXPECT_FALSE(player.HasStream());
  EXPECT_EQ(player.TrackLabel(), "1");  // the last file that played
  // With no stream, neither Advance nor Play may skip the bad file: the index stays at 1 until
  // Next is called.
  player.Advance();
  player.Play();
  EXPECT_EQ(state.Music.TrackIndex, 1);
  player.Next();
  EXPECT_EQ(player.TrackLabel(), "3");
  player.Next();  // a file that has gone since the list was made
  EXPECT_FALSE(player.HasStream());
  // From index 3, the last of four, Next wraps to the first file.
  player.Next();
  EXPECT_EQ(player.TrackLabel(), "1");
}

TEST_F(Player, AnEmptyFolderShowsADashAndPlaysNothing) {
  Start({});
  EXPECT_EQ(player.TrackLabel(), "-");
  // The device is opened even with nothing to play.
  EXPECT_EQ(audio.Log, std::vector<std::string>{"device"});
  player.Next();
  // With an empty list there is nothing to wrap to, so the index stays at -1.
  EXPECT_EQ(state.Music.TrackIndex, -1);
}

}  // namespace
