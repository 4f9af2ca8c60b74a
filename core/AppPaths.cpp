/*
 * Finds the folder the program's data is read from and joins relative paths onto it.
 */
#include "AppPaths.h"

#include <filesystem>
#include <system_error>

std::string ProgramFolderFor(const std::string& exeFolder,
                             const std::function<bool(const std::string& path)>& isFolder) {
  // Data beside the program file wins over an installed copy; with neither present the program's
  // own folder is returned.
  if (isFolder(exeFolder + "data")) return exeFolder;
  const std::string installed = exeFolder + "../share/restyler/";
  if (isFolder(installed + "data")) return installed;
  return exeFolder;
}

std::string ProgramFolder() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "./";
  std::string dir = exe.parent_path().string();
  if (dir.empty() || dir.back() != '/') dir += '/';
  return ProgramFolderFor(dir, [](const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
  });
}

std::string DataPath(const std::string& appDir, const std::string& relative) {
  std::string joined = appDir + relative;
  std::string out;
  out.reserve(joined.size());
  for (char c : joined) {
    char d = (c == '\\') ? '/' : c;
    // Looks at the output, not the input, so mixed runs fold too: "./" with "\data" gives
    // "./data".
    if (d == '/' && !out.empty() && out.back() == '/') continue;
    out += d;
  }
  return out;
}
