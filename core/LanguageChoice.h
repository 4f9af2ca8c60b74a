// Which language file the program reads: the one for the user's locale where the
// program folder has it, else "lang.ini".
#pragma once

#include <functional>
#include <string>

// The language of a POSIX locale name in lower case: "pl_PL.UTF-8" -> "pl", "de" -> "de".
// Empty for names that name no language ("C", "POSIX", "") and for anything that is not
// two or three plain letters, so a locale name never becomes a path of its own.
std::string LocaleLanguage(const std::string& localeName);

// The locale that names the language of messages, by POSIX precedence: LC_ALL, then
// LC_MESSAGES, then LANG, the first that is set and not empty; "C" when none is.
// `variable` reads one environment variable, nullptr when unset.
std::string MessagesLocale(const std::function<const char*(const char* name)>& variable);

struct LanguageChoice {
  std::string FileName;  // "lang.ini" or "lang.<language>.ini"
  std::string Language;  // the file's language; empty for "lang.ini"
};

// "lang.<language>.ini" when the locale names a language and `exists` finds that file
// beside lang.ini (whether lang.ini is there or not); "lang.ini" otherwise.
LanguageChoice ChooseLanguageFile(const std::string& localeName,
                                  const std::function<bool(const std::string& fileName)>& exists);
