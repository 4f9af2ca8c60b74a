// Read-only ini files with the semantics the program's files were written for:
// section and key names compared without case, values trimmed, a missing file or key
// gives the empty text, nothing is ever written. Text is returned as UTF-8: a file that
// is valid UTF-8 is taken as it is, any other as Windows-1250 (Central European).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

class IniFile {
 public:
  // A file that is missing or unreadable gives an empty ini, not an error.
  static std::shared_ptr<IniFile> Open(const std::string& path);
  static std::shared_ptr<IniFile> FromBytes(std::string_view bytes);

  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view fallback = {}) const;
  bool HasSection(std::string_view section) const;

 private:
  // Lower-cased section -> lower-cased key -> value (first occurrence wins).
  std::map<std::string, std::map<std::string, std::string>> sections_;
};

// UTF-8 when the bytes are valid UTF-8, else Windows-1250 decoded to UTF-8.
std::string DecodeLegacyText(std::string_view bytes);
