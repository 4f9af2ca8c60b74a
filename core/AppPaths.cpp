#include "AppPaths.h"

#include <filesystem>
#include <system_error>

std::string ProgramFolder() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "./";
  std::string dir = exe.parent_path().string();
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

std::string DataPath(const std::string& appDir, const std::string& relative) {
  std::string joined = appDir + relative;
  std::string out;
  out.reserve(joined.size());
  for (char c : joined) {
    char d = (c == '\\') ? '/' : c;
    if (d == '/' && !out.empty() && out.back() == '/') continue;
    out += d;
  }
  return out;
}
