// The user's choices that outlive a run (which paint finish, which heal, ...): a small
// store of named values, kept in an ini file of the program's own in the user's
// configuration folder. Without a file it keeps the values for the run only, which is
// what tests and a folder that cannot be written get.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

class UserSettings {
 public:
  // Only for the run.
  UserSettings() = default;
  // Read from `path` now and written back there after every change. A missing or
  // unreadable file starts empty; a file that cannot be written keeps the run's values.
  explicit UserSettings(std::string path);

  std::optional<std::string> Value(std::string_view name) const;
  std::string Text(std::string_view name, std::string_view fallback) const;
  int Number(std::string_view name, int fallback) const;
  bool Flag(std::string_view name, bool fallback) const;

  void SetText(std::string_view name, std::string_view value);
  void SetNumber(std::string_view name, int value);
  void SetFlag(std::string_view name, bool value);

  const std::string& Path() const { return path_; }

 private:
  void Write() const;

  std::string path_;
  std::map<std::string, std::string, std::less<>> values_;
};

// $XDG_CONFIG_HOME/restyler/settings.ini, else ~/.config/restyler/settings.ini; empty
// when neither variable is set.
std::string UserSettingsPath(const char* xdgConfigHome, const char* home);
