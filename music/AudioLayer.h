// The audio facilities the player needs, in the shape of the small decoding and output
// library the player was first written against: open the default device, open a decoder
// on a file, make a streaming output of it; play, stop (keeping the position), reset
// (back to the start), is-playing and volume on the stream. Each call may fail with
// nothing: no device, a file that does not decode. The program binds SDL2_mixer behind
// it; tests record the calls.
#pragma once

#include <memory>
#include <string>

namespace audio {

class OutputStream {
 public:
  virtual ~OutputStream() = default;
  virtual void Play() = 0;
  virtual void Stop() = 0;   // the position stays, so Play resumes there
  virtual void Reset() = 0;  // back to the start
  virtual bool IsPlaying() const = 0;
  virtual void SetVolume(float volume) = 0;  // 0 silence, 1 full
};

class SampleSource {
 public:
  virtual ~SampleSource() = default;
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
};

class AudioLibrary {
 public:
  virtual ~AudioLibrary() = default;
  // "" and "" name the default device.
  virtual std::unique_ptr<AudioDevice> OpenDevice(const std::string& name,
                                                  const std::string& parameters) = 0;
  // The decoder is chosen by the file's content.
  virtual std::unique_ptr<SampleSource> OpenSampleSource(const std::string& path) = 0;
  // None when either input is none. The stream may keep the device in use until it is
  // released, so streams go before their device.
  virtual std::unique_ptr<OutputStream> OpenSound(AudioDevice* device,
                                                  std::unique_ptr<SampleSource> source,
                                                  bool streaming) = 0;
};

}  // namespace audio
