// Which language file the program reads: decided from the environment and from what
// exists, so each case is a table row.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "LanguageChoice.h"

namespace {

TEST(LanguageFile, MessagesFollowLcAllThenLcMessagesThenLang) {
  const struct {
    const char* all;
    const char* messages;
    const char* lang;
    const char* expected;
  } cases[] = {
      {"pl_PL.UTF-8", "de_DE", "en_GB", "pl_PL.UTF-8"},
      {"", "pl_PL", "en_GB", "pl_PL"},
      {nullptr, nullptr, "pl_PL.UTF-8", "pl_PL.UTF-8"},
      {"", "", "", "C"},
      {nullptr, nullptr, nullptr, "C"},
  };
  for (const auto& c : cases) {
    const auto variable = [&](const std::string& name) -> const char* {
      return name == "LC_ALL" ? c.all : name == "LC_MESSAGES" ? c.messages : c.lang;
    };
    EXPECT_EQ(MessagesLocale(variable), c.expected) << c.expected;
  }
}

TEST(LanguageFile, TheLocalesFileIsUsedWhereItExistsElseLangIni) {
  const struct {
    const char* locale;
    std::set<std::string> files;
    const char* expected;
    const char* language;
  } cases[] = {
      {"pl_PL.UTF-8", {"lang.ini", "lang.pl.ini"}, "lang.pl.ini", "pl"},
      {"pl_PL.UTF-8", {"lang.pl.ini"}, "lang.pl.ini", "pl"},
      {"pl_PL.UTF-8", {"lang.ini"}, "lang.ini", ""},
      {"pl_PL.UTF-8", {}, "lang.ini", ""},
      {"pl", {"lang.ini", "lang.pl.ini"}, "lang.pl.ini", "pl"},
      {"PL_pl", {"lang.ini", "lang.pl.ini"}, "lang.pl.ini", "pl"},
      {"pl_PL@euro", {"lang.ini", "lang.pl.ini"}, "lang.pl.ini", "pl"},
      {"de_DE.UTF-8", {"lang.ini", "lang.pl.ini"}, "lang.ini", ""},
      {"de_DE.UTF-8", {"lang.pl.ini"}, "lang.ini", ""},
      {"en_GB.UTF-8", {"lang.ini", "lang.pl.ini"}, "lang.ini", ""},
      {"C", {"lang.ini", "lang.pl.ini", "lang.c.ini"}, "lang.ini", ""},
      {"POSIX", {"lang.ini", "lang.posix.ini"}, "lang.ini", ""},
      {"", {"lang.ini", "lang..ini"}, "lang.ini", ""},
      // A locale name is never a path.
      {"../x_PL", {"lang.ini", "lang.../x.ini"}, "lang.ini", ""},
      {"p/_PL", {"lang.ini", "lang.p/.ini"}, "lang.ini", ""},
  };
  for (const auto& c : cases) {
    const auto exists = [&](const std::string& name) { return c.files.count(name) > 0; };
    const LanguageChoice choice = ChooseLanguageFile(c.locale, exists);
    EXPECT_EQ(choice.FileName, c.expected) << c.locale;
    EXPECT_EQ(choice.Language, c.language) << c.locale;
  }
}

}  // namespace
