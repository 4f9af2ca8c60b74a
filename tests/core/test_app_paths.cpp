// Where the program finds its folder and which language file it reads: both decided from
// what exists, so each case is a table row of existing paths.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "AppPaths.h"
#include "LanguageChoice.h"

namespace {

// The candidates are matched as exact strings, so the installed folder has to be asked for with
// its ".." unresolved, and the answer keeps both that spelling and a closing slash. With neither
// data folder present the program's own folder is still the answer.
TEST(ProgramFolder, DataBesideTheProgramFileWinsOverAnInstalledCopy) {
  const struct {
    std::set<std::string> folders;
    std::string expected;
  } cases[] = {
      {{"/opt/r/bin/data"}, "/opt/r/bin/"},
      {{"/opt/r/bin/data", "/opt/r/bin/../share/restyler/data"}, "/opt/r/bin/"},
      {{"/opt/r/bin/../share/restyler/data"}, "/opt/r/bin/../share/restyler/"},
      // An empty share/restyler is not a program folder.
      {{"/opt/r/bin/../share/restyler"}, "/opt/r/bin/"},
      {{}, "/opt/r/bin/"},
  };
  for (const auto& c : cases) {
    // Each row is a whole pretend file system: a path is a folder only if the row lists it, so the
    // disk is not consulted.
    const auto isFolder = [&](const std::string& path) { return c.folders.count(path) > 0; };
    EXPECT_EQ(ProgramFolderFor("/opt/r/bin/", isFolder), c.expected);
  }
}

// An empty variable counts as unset: with LC_ALL "" and LC_MESSAGES "pl_PL" the answer is "pl_PL",
// and "C" is left when all three are empty or null.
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
    // A null pointer plays a variable that is not set; a name other than the first two gets the
    // row's LANG value.
    const auto variable = [&](const std::string& name) -> const char* {
      return name == "LC_ALL" ? c.all : name == "LC_MESSAGES" ? c.messages : c.lang;
    };
    EXPECT_EQ(MessagesLocale(variable), c.expected) << c.expected;
  }
}

// The language is what precedes "_", "." or "@", in lower case: "PL_pl" asks for lang.pl.ini.
TEST(LanguageFile, TheLocalesFileIsUsedWhereItExistsElseLangIni) {
  const struct {
    const char* locale;
    std::set<std::string> files;
    const char* expected;
    // Empty wherever lang.ini is the answer, even when that file does not exist either.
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
    // Checked besides the name, so that a fallback to lang.ini cannot still report the locale's
    // language.
    EXPECT_EQ(choice.Language, c.language) << c.locale;
  }
}

}  // namespace
