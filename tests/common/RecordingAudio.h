// An audio layer for tests: every call is written to a log, the test decides which files
// decode and whether a device opens, and ends the playing stream when it likes.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "AudioLayer.h"

class RecordingAudio : public audio::AudioLibrary {
 public:
  std::vector<std::string> Log;
  std::set<std::string> Undecodable;  // file names (not paths) that give no source
  bool DeviceOpens = true;
  std::vector<float> Volumes;  // every SetVolume, in order

  // Time passes for the current stream: it moves on while playing.
  void Elapse(int seconds) {
    if (playing_) Position += seconds;
  }
  // The current stream reaches the end of its file.
  void EndOfFile() { playing_ = false; }
  bool Playing() const { return playing_; }
  int Position = 0;  // of the current stream, in seconds

  std::unique_ptr<audio::AudioDevice> OpenDevice(const std::string&, const std::string&) override {
    Log.push_back(DeviceOpens ? "device" : "no device");
    if (!DeviceOpens) return nullptr;
    return std::make_unique<Device>(*this);
  }

  std::unique_ptr<audio::SampleSource> OpenSampleSource(const std::string& path) override {
    const std::string name = path.substr(path.find_last_of('/') + 1);
    if (Undecodable.contains(name)) {
      Log.push_back("no source " + name);
      return nullptr;
    }
    Log.push_back("source " + name);
    return std::make_unique<audio::SampleSource>();
  }

  std::unique_ptr<audio::OutputStream> OpenSound(audio::AudioDevice* device,
                                                 std::unique_ptr<audio::SampleSource> source,
                                                 bool) override {
    if (!device || !source) return nullptr;
    return std::make_unique<Stream>(*this);
  }

 private:
  struct Device : audio::AudioDevice {
    explicit Device(RecordingAudio& a) : audio(a) {}
    ~Device() override { audio.Log.push_back("release device"); }
    RecordingAudio& audio;
  };
  struct Stream : audio::OutputStream {
    explicit Stream(RecordingAudio& a) : audio(a) { audio.Position = 0; }
    ~Stream() override {
      audio.playing_ = false;
      audio.Log.push_back("release");
    }
    void Play() override {
      audio.playing_ = true;
      audio.Log.push_back("play");
    }
    void Stop() override {
      audio.playing_ = false;
      audio.Log.push_back("stop");
    }
    void Reset() override {
      audio.Position = 0;
      audio.Log.push_back("reset");
    }
    bool IsPlaying() const override { return audio.playing_; }
    void SetVolume(float v) override {
      audio.Volumes.push_back(v);
      audio.Log.push_back("volume");
    }
    RecordingAudio& audio;
  };
  bool playing_ = false;
};
