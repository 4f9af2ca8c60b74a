// The player strip at the top right of the main window: the five buttons, the volume
// slider, the track number and the once-a-second advance. Each hands its event to the
// headless player and shows what it left.
#pragma once

#include <QObject>
#include <memory>

#include "Application.h"
#include "MainEditorControls.h"

struct EditorState;
namespace music {
class MusicPlayer;
}

class MusicStrip : public QObject {
 public:
  // Opens the play list and the device; the first track waits for StartFirstTrack, once
  // the slider shows its volume. `window` is the dialogs' parent.
  MusicStrip(EditorState& state, AppServices& services, const MainEditorControls& controls, QWidget& window);
  ~MusicStrip() override;

  void StartFirstTrack();
  // The way out: the list no longer moves on while the music fades.
  void StopAdvancing();
  // The window closes: the music stops and the device goes.
  void Close();
  // One step of the exit fade; true once the music has faded out.
  bool ExitFadeStep();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ChooseFiles();
  void Advance();
  void VolumeSliderAt(int barX);
  float SliderVolume() const;
  void ShowPlayList();
  void ShowTrack();

  EditorState& state_;
  AppServices& services_;
  const MainEditorControls& controls_;
  QWidget& window_;
  std::unique_ptr<music::MusicPlayer> player_;
};
