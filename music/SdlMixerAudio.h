// The audio layer over SDL2_mixer, bound at run time: without the library (or with one
// that lacks an entry point) there is no audio layer at all and the program runs silent.
// One music stream plays at a time, which is all the player asks.
#pragma once

#include <memory>

#include "AudioLayer.h"

namespace audio {

inline constexpr const char* SdlMixerLibraryName = "libSDL2_mixer-2.0.so.0";

// Null when the library cannot be loaded or misses an entry point.
std::unique_ptr<AudioLibrary> BindSdlMixer(const char* libraryName = SdlMixerLibraryName);

}  // namespace audio
