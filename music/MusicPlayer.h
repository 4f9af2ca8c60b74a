// Background music: the play list, the current stream and the player's buttons, the
// once-a-second advance to the next file and the fade when the program ends. Headless:
// the window passes in clicks, the slider's volume and chosen files, and shows
// TrackLabel() and PlayList(). Without a library or a device, or on a file that does not
// decode, no stream is current and every operation quietly does nothing more than its
// list and label changes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "AudioLayer.h"

struct EditorState;

namespace music {

class MusicPlayer {
 public:
  // `library` may be null (no audio library): the player stays silent.
  MusicPlayer(EditorState& state, audio::AudioLibrary* library);
  ~MusicPlayer();

  // Start-up, in two halves around the rest of the window's creation: the list and the
  // device first, the first file later, at the slider's volume.
  void Open(std::vector<std::string> playList);
  void StartFirstTrack(float sliderVolume);

  void Play();
  void Stop();   // back to the start
  void Pause();  // the position stays
  void Next();   // wraps after the last entry
  // The files of the choose-files dialog; an empty list is a cancelled dialog.
  void ChooseFiles(std::vector<std::string> files);
  // The once-a-second check: a file that has ended is followed by the next one, unless
  // the user stopped or paused the music.
  void Advance();
  // The slider moved to a new volume.
  void SetSliderVolume(float volume);
  // One step of the exit fade from the volume the music plays at (the state's Volume);
  // true when it has ended, the stream stopped. The state's FadeCounter counts the steps
  // down from 100.
  bool ExitFadeStep();
  // The window closes: stop, and let the device go.
  void Close();

  const std::vector<std::string>& PlayList() const { return playList_; }
  const std::string& TrackLabel() const { return label_; }
  bool HasStream() const { return stream_ != nullptr; }
  bool HasDevice() const { return device_ != nullptr; }

 private:
  // Makes the file the current stream; none is current when it cannot be opened.
  void OpenTrack(const std::string& path);
  // Starts the current stream at the slider's volume.
  void PlayCurrent();

  EditorState& state_;
  audio::AudioLibrary* library_;
  std::unique_ptr<audio::AudioDevice> device_;
  std::unique_ptr<audio::OutputStream> stream_;
  std::vector<std::string> playList_;
  float sliderVolume_ = 0.0f;
  std::string label_ = "-";
};

}  // namespace music
