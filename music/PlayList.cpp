/*
 * Filters a folder's names by extension, sorts them and joins each to the folder; the dialog's
 * pattern is built from the same extensions.
 */
#include "PlayList.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace music {
namespace {

bool HasMusicExtension(const std::string& name) {
  const auto dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  std::string extension = name.substr(dot + 1);
  // std::tolower needs a value that fits unsigned char; a plain char above 127 may be negative.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return std::ranges::find(MusicExtensions, extension) != std::end(MusicExtensions);
}

}  // namespace

std::vector<std::string> ListMusicFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  std::vector<std::string> names;
  std::error_code error;
  // Errors land in the code instead of being thrown; a failure midway ends the loop and keeps the
  // names found so far.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (HasMusicExtension(name)) names.push_back(name);
  }
  std::ranges::sort(names);
  std::vector<std::string> paths;
  paths.reserve(names.size());
  for (const std::string& name : names) paths.push_back((fs::path(folder) / name).string());
  return paths;
}

std::string MusicFileFilter() {
  std::string patterns;
  for (const char* extension : MusicExtensions) {
    if (!patterns.empty()) patterns += ';';
    patterns += std::string("*.") + extension;
  }
  return patterns + '|' + patterns;
}

}  // namespace music
