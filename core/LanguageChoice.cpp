/*
 * Turns a locale name into a language file name: LocaleLanguage cuts out the language, and
 * ChooseLanguageFile asks the caller's `exists` about that file before it settles for lang.ini.
 */
#include "LanguageChoice.h"

std::string LocaleLanguage(const std::string& localeName) {
  std::string language;
  for (char c : localeName) {
    if (c == '_' || c == '-' || c == '.' || c == '@') break;
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // One foreign character rejects the whole name, not just the rest: "p1_PL" gives empty, so no
    // digit or slash reaches the file name.
    if (c < 'a' || c > 'z') return {};
    language += c;
  }
  if (language.size() < 2 || language.size() > 3) return {};
  return language;
}

std::string MessagesLocale(const std::function<const char*(const char* name)>& variable) {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = variable(name); value && *value) return value;
  return "C";
}

LanguageChoice ChooseLanguageFile(const std::string& localeName,
                                  const std::function<bool(const std::string& fileName)>& exists) {
  const std::string language = LocaleLanguage(localeName);
  if (!language.empty()) {
    const std::string own = "lang." + language + ".ini";
    if (exists(own)) return {own, language};
  }
  return {"lang.ini", {}};
}
