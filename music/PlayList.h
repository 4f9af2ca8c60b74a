// The music files the player knows: those of a folder, and the pattern of the choose-files
// dialog. One list of kinds serves both.
#pragma once

#include <string>
#include <vector>

namespace music {

// Lower case, without the dot.
inline constexpr const char* MusicExtensions[] = {"mp3", "ogg", "flac"};

// Full paths of the entries of `folder` whose names end in a music extension, in any
// letter case, sorted by name byte by byte so every machine plays them in the same order.
// A missing folder lists nothing.
std::vector<std::string> ListMusicFolder(const std::string& folder);

// "*.mp3;*.ogg;*.flac|*.mp3;*.ogg;*.flac": description|pattern, as the file dialogs take it.
std::string MusicFileFilter();

}  // namespace music
