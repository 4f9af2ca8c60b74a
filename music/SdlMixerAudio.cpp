/*
 * Loads the mixer library at run time and wraps its C calls in the audio layer's classes.
 * BindSdlMixer fills a table of function pointers and hands a copy to the library object; the
 * device, sources and streams it makes hold references to that copy, so the library object must
 * outlive them. A loaded file passes from source to stream, which frees it.
 */
#include "SdlMixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace audio {
namespace {

// The entry points used, looked up by name; the declarations in the headers give their
// types, nothing is linked.
struct MixerEntries {
#define RESTYLER_ENTRY(name) decltype(&::name) name = nullptr;
// One list drives both the pointer members and their lookup, so an entry point added here is
// declared and bound together.
#define RESTYLER_ENTRIES(X)                                                              \
  X(SDL_InitSubSystem) X(SDL_QuitSubSystem) X(Mix_OpenAudio) X(Mix_CloseAudio)           \
  X(Mix_LoadMUS) X(Mix_FreeMusic) X(Mix_PlayMusic) X(Mix_HaltMusic) X(Mix_PauseMusic)    \
  X(Mix_ResumeMusic) X(Mix_PausedMusic) X(Mix_PlayingMusic) X(Mix_VolumeMusic)
  RESTYLER_ENTRIES(RESTYLER_ENTRY)
#undef RESTYLER_ENTRY

  bool Bind(void* library) {
    bool all = true;
#define RESTYLER_BIND(name)                                                    \
  name = reinterpret_cast<decltype(name)>(dlsym(library, #name));              \
  all = all && name != nullptr;
    // dlsym also searches the library's own dependencies, which is how the SDL_ names are found
    // through the mixer's handle.
    RESTYLER_ENTRIES(RESTYLER_BIND)
#undef RESTYLER_BIND
    return all;
  }
#undef RESTYLER_ENTRIES
};

class SdlDevice : public AudioDevice {
 public:
  explicit SdlDevice(const MixerEntries& mix) : mix_(mix) {}
  // Undoes OpenDevice in reverse order.
  ~SdlDevice() override {
    mix_.Mix_HaltMusic();
    mix_.Mix_CloseAudio();
    mix_.SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

 private:
  const MixerEntries& mix_;
};

class SdlSource : public SampleSource {
 public:
  SdlSource(const MixerEntries& mix, Mix_Music* music) : mix_(mix), music_(music) {}
  ~SdlSource() override {
    if (music_) mix_.Mix_FreeMusic(music_);
  }
  // Hands over ownership: the null left behind keeps the destructor from freeing music the stream
  // now holds.
  Mix_Music* Take() { return std::exchange(music_, nullptr); }

 private:
  const MixerEntries& mix_;
  Mix_Music* music_;
};

// The mixer has one music channel: its pause is this stream's stop, its halt the reset.
class SdlStream : public OutputStream {
 public:
  SdlStream(const MixerEntries& mix, Mix_Music* music) : mix_(mix), music_(music) {}
  ~SdlStream() override {
    mix_.Mix_HaltMusic();
    mix_.Mix_FreeMusic(music_);
  }

  void Play() override {
    // Paused music still counts as playing for the mixer, so both are asked. Paused music resumes,
    // music not started or run out starts from the beginning, and music already sounding is left
    // alone.
    if (started_ && mix_.Mix_PlayingMusic() && mix_.Mix_PausedMusic()) {
      mix_.Mix_ResumeMusic();
    } else if (!started_ || !mix_.Mix_PlayingMusic()) {
      // The 1 plays the file through once. On failure started_ stays false and IsPlaying reports
      // false.
      started_ = mix_.Mix_PlayMusic(music_, 1) == 0;
    }
  }
  void Stop() override {
    if (started_) mix_.Mix_PauseMusic();
  }
  void Reset() override {
    mix_.Mix_HaltMusic();
    started_ = false;
  }
  bool IsPlaying() const override {
    return started_ && mix_.Mix_PlayingMusic() && !mix_.Mix_PausedMusic();
  }
  void SetVolume(float volume) override {
    // The mixer's scale ends at MIX_MAX_VOLUME: louder than full is full.
    const float clamped = std::clamp(volume, 0.0f, 1.0f);
    // MIX_MAX_VOLUME is 128, so 0.5 becomes 64.
    mix_.Mix_VolumeMusic(static_cast<int>(std::lround(clamped * MIX_MAX_VOLUME)));
  }

 private:
  const MixerEntries& mix_;
  Mix_Music* music_;
  bool started_ = false;
};

class SdlMixerLibrary : public AudioLibrary {
 public:
  explicit SdlMixerLibrary(const MixerEntries& mix) : mix_(mix) {}

  std::unique_ptr<AudioDevice> OpenDevice(const std::string&, const std::string&) override {
    if (mix_.SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    if (mix_.Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, AUDIO_S16SYS, 2, 2048) != 0) {
      // The subsystem was already started, so it is given back before failing.
      mix_.SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return nullptr;
    }
    return std::make_unique<SdlDevice>(mix_);
  }

  std::unique_ptr<SampleSource> OpenSampleSource(const std::string& path) override {
    Mix_Music* music = mix_.Mix_LoadMUS(path.c_str());
    if (!music) return nullptr;
    return std::make_unique<SdlSource>(mix_, music);
  }

  std::unique_ptr<OutputStream> OpenSound(AudioDevice* device, std::unique_ptr<SampleSource> source,
                                          bool) override {
    if (!device || !source) return nullptr;
    // The cast relies on the source coming from this library's OpenSampleSource. The emptied
    // source is destroyed on return.
    return std::make_unique<SdlStream>(mix_, static_cast<SdlSource&>(*source).Take());
  }

 private:
  // The library stays loaded for the rest of the run: its audio thread may outlive a
  // closed device by a moment, and it is loaded once anyway.
  MixerEntries mix_;
};

}  // namespace

std::unique_ptr<AudioLibrary> BindSdlMixer(const char* libraryName) {
  void* library = dlopen(libraryName, RTLD_NOW | RTLD_LOCAL);
  if (!library) return nullptr;
  MixerEntries mix;
  if (!mix.Bind(library)) {
    // Nothing has been called yet, so the library can be unloaded here.
    dlclose(library);
    return nullptr;
  }
  return std::make_unique<SdlMixerLibrary>(mix);
}

}  // namespace audio
