/*
 * Loads name=value lines into a map at construction, answers typed lookups from that map, and
 * rewrites the whole file when a setter really changes a value. The number and flag setters go
 * through SetText, so its name check and no-change test cover them too. Write escapes values and
 * the constructor unescapes them, so the two helpers must stay inverse.
 */
#include "UserSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <charconv>
#include <fstream>
#include <sstream>

namespace {

// One "name=value" a line; the names are ours, so nothing needs quoting but the line end.
std::string Escape(std::string_view text) {
  std::string out;
  for (char c : text) {
    // Doubled so that a literal backslash followed by n does not read back as a line end.
    if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else out += c;
  }
  return out;
}

std::string Unescape(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // A backslash takes the next character with it; one at the very end has no partner and is kept
    // as it is.
    if (text[i] == '\\' && i + 1 < text.size()) {
      out += text[i + 1] == 'n' ? '\n' : text[i + 1];
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

UserSettings::UserSettings(std::string path) : path_(std::move(path)) {
  std::ifstream in(path_);
  std::string line;
  // A settings file is a few lines; anything larger is not ours and is not read further.
  size_t budget = 64 * 1024;
  while (std::getline(in, line) && budget >= line.size()) {
    budget -= line.size();
    const size_t eq = line.find('=');
    // Only the first '=' splits the line, so a value may contain more of them; a repeated name
    // keeps its last value.
    if (eq == std::string::npos || eq == 0 || line[0] == '[' || line[0] == ';') continue;
    values_[line.substr(0, eq)] = Unescape(std::string_view(line).substr(eq + 1));
  }
}

std::optional<std::string> UserSettings::Value(std::string_view name) const {
  const auto found = values_.find(name);
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

std::string UserSettings::Text(std::string_view name, std::string_view fallback) const {
  return Value(name).value_or(std::string(fallback));
}

int UserSettings::Number(std::string_view name, int fallback) const {
  const std::optional<std::string> text = Value(name);
  if (!text) return fallback;
  int value = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  // The whole text must parse: "12px", an empty value or one too big for int gives the fallback.
  return error == std::errc() && end == text->data() + text->size() ? value : fallback;
}

bool UserSettings::Flag(std::string_view name, bool fallback) const {
  const std::optional<std::string> text = Value(name);
  // An absent value equals neither literal, so it drops through to the fallback.
  if (text == "1" || text == "true") return true;
  if (text == "0" || text == "false") return false;
  return fallback;
}

void UserSettings::SetText(std::string_view name, std::string_view value) {
  const std::string key(name);
  // Such names would split wrongly or be skipped when the file is read back, so they are not
  // stored at all.
  if (key.empty() || key.find_first_of("=\n[;") != std::string::npos) return;
  const auto found = values_.find(key);
  if (found != values_.end() && found->second == value) return;
  values_[key] = std::string(value);
  Write();
}

void UserSettings::SetNumber(std::string_view name, int value) { SetText(name, std::to_string(value)); }

void UserSettings::SetFlag(std::string_view name, bool value) { SetText(name, value ? "1" : "0"); }

void UserSettings::Write() const {
  if (path_.empty()) return;
  const QString path = QString::fromStdString(path_);
  QDir().mkpath(QFileInfo(path).absolutePath());
  std::ostringstream text;
  text << "[Restyler]\n";
  for (const auto& [name, value] : values_) text << name << '=' << Escape(value) << '\n';
  // Replaced whole, so a crash while writing never leaves half a file.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return;
  const std::string bytes = text.str();
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  file.commit();
}

std::string UserSettingsPath(const char* xdgConfigHome, const char* home) {
  // A relative XDG path is passed over in favour of the home folder.
  if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/') return std::string(xdgConfigHome) + "/restyler/settings.ini";
  if (home != nullptr && home[0] != '\0') return std::string(home) + "/.config/restyler/settings.ini";
  return {};
}
