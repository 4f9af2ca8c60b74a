/*
 * Plays a list of files one at a time through a single stream. Starting, skipping and choosing
 * files all replace the stream in OpenTrack and then start it in PlayCurrent, while Advance,
 * polled from outside, moves on when a file ends. Track index, volume, stopped flag and fade
 * counter live in the shared EditorState. Open has to come first, since no stream is made without
 * a device.
 */
#include "MusicPlayer.h"

#include <filesystem>

#include "zmienne.h"

namespace music {

MusicPlayer::MusicPlayer(EditorState& state, audio::AudioLibrary* library)
    : state_(state), library_(library) {}

// Members go in reverse order: the stream before its device.
MusicPlayer::~MusicPlayer() = default;

void MusicPlayer::Open(std::vector<std::string> playList) {
  playList_ = std::move(playList);
  if (library_ && !device_) device_ = library_->OpenDevice("", "");
}

void MusicPlayer::StartFirstTrack(float sliderVolume) {
  sliderVolume_ = sliderVolume;
  if (playList_.empty()) return;
  OpenTrack(playList_[0]);
  if (!stream_) return;
  state_.Music.TrackIndex = 0;
  label_ = "1";
  PlayCurrent();
}

void MusicPlayer::OpenTrack(const std::string& path) {
  if (stream_) {
    stream_->Stop();
    stream_.reset();
  }
  // With the error code, a failed path lookup counts as a missing file instead of throwing.
  std::error_code error;
  if (!library_ || !device_ || !std::filesystem::exists(path, error)) return;
  stream_ = library_->OpenSound(device_.get(), library_->OpenSampleSource(path), true);
}

// Needs a current stream; callers check for one after OpenTrack.
void MusicPlayer::PlayCurrent() {
  // The exit fade starts from what is heard: music started after an empty folder, or after
  // the slider moved while nothing played, must not fade from a volume it never had.
  state_.Music.Volume = sliderVolume_;
  stream_->SetVolume(sliderVolume_);
  stream_->Play();
  state_.Music.MusicStopped = false;
}

void MusicPlayer::Play() {
  if (!stream_) return;
  stream_->Play();
  state_.Music.MusicStopped = false;
}

void MusicPlayer::Stop() {
  if (!stream_) return;
  stream_->Stop();
  stream_->Reset();
  state_.Music.MusicStopped = true;
}

void MusicPlayer::Pause() {
  if (!stream_) return;
  stream_->Stop();
  state_.Music.MusicStopped = true;
}

void MusicPlayer::Next() {
  if (playList_.empty()) return;
  const auto count = static_cast<int32_t>(playList_.size());
  // With three entries, index 2 wraps to (2 + 1) % 3 = 0. The index moves even if the file fails
  // to open, while the label changes only once a track starts.
  state_.Music.TrackIndex = (state_.Music.TrackIndex + 1) % count;
  OpenTrack(playList_[static_cast<size_t>(state_.Music.TrackIndex)]);
  if (!stream_) return;
  PlayCurrent();
  label_ = std::to_string(state_.Music.TrackIndex + 1);
}

void MusicPlayer::ChooseFiles(std::vector<std::string> files) {
  if (files.empty()) return;
  playList_ = std::move(files);
  state_.Music.TrackIndex = 0;
  OpenTrack(playList_[0]);
  if (!stream_) return;
  label_ = "1";
  PlayCurrent();
}

void MusicPlayer::Advance() {
  // A paused or stopped stream is not playing either, so the flag tells it apart from one that ran
  // out.
  if (stream_ && !stream_->IsPlaying() && !state_.Music.MusicStopped) Next();
}

void MusicPlayer::SetSliderVolume(float volume) {
  sliderVolume_ = volume;
  // Without a stream the value is only remembered, and PlayCurrent applies it later.
  if (!stream_) return;
  state_.Music.Volume = volume;
  stream_->SetVolume(volume);
}

bool MusicPlayer::ExitFadeStep() {
  // Volume itself stays unchanged, so the fade is linear: at 0.8, counter 100 gives 0.8 and 50
  // gives 0.4. The counter also runs without a stream, so the fade still ends.
  if (stream_) stream_->SetVolume(static_cast<float>(state_.Music.FadeCounter) * state_.Music.Volume / 100.0f);
  state_.Music.FadeCounter -= 1;
  if (state_.Music.FadeCounter > 0) return false;
  if (stream_) stream_->Stop();
  return true;
}

void MusicPlayer::Close() {
  if (stream_) stream_->Stop();
  state_.Music.MusicStopped = true;
  // The stream may still use the device, so it is released first.
  stream_.reset();
  device_.reset();
}

}  // namespace music
