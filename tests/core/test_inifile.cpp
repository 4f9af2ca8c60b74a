// The read-only ini reader: names without case, trimmed values, first occurrence wins,
// empty text for whatever is missing, and legacy Central European text decoded to UTF-8.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "IniFile.h"

namespace {

// Lines end in CRLF and LF alike, as files edited on both systems do.
constexpr std::string_view kLangFile =
    "; a comment = not a key\r\n"
    "# another = not a key\n"
    "Orphan=before any section\r\n"
    "[Strings]\r\n"
    "Pytanie = Question?  \r\n"
    "WYJSCIE=Exit\r\n"
    "Empty=\r\n"
    "Blad=first\n"
    "blad=second\n"
    "a line without an equals sign\n"
    "\t Indented\t=\tyes \n"
    "Formula=a=b\r\n"
    ";Commented=hidden\n"
    "[ Other ]\n"
    "Pytanie=other section\n";

struct Lookup {
  const char* section;
  const char* key;
  const char* expected;  // with fallback "<none>"
};

TEST(IniFile, LooksUpNamesWithoutCaseAndTrimsValues) {
  const auto ini = IniFile::FromBytes(kLangFile);
  const Lookup cases[] = {
      {"Strings", "Pytanie", "Question?"},
      {"STRINGS", "pytanie", "Question?"},
      {"strings", "Wyjscie", "Exit"},         // no '\r' left from the CRLF
      {"Strings", "Empty", ""},               // present but empty: not the fallback
      {"Strings", "Blad", "first"},           // the first of two spellings wins
      {"Strings", "Indented", "yes"},
      {"Strings", "Formula", "a=b"},          // only the first '=' separates
      {"Strings", "Commented", "<none>"},
      {"Strings", "a line without an equals sign", "<none>"},
      {"Strings", "Missing", "<none>"},
      {"Other", "PYTANIE", "other section"},  // blanks inside the brackets do not count
      {"Missing", "Pytanie", "<none>"},
      {"", "Orphan", "<none>"},               // keys before any section are never found
  };
  for (const Lookup& c : cases)
    EXPECT_EQ(ini->ReadString(c.section, c.key, "<none>"), c.expected)
        << "[" << c.section << "] " << c.key;
  EXPECT_EQ(ini->ReadString("Strings", "Missing"), "");
  EXPECT_TRUE(ini->HasSection("OTHER"));
  EXPECT_FALSE(ini->HasSection("Missing"));
}

TEST(IniFile, SkipsAUtf8ByteOrderMarkBeforeTheFirstSection) {
  const auto ini = IniFile::FromBytes("\xEF\xBB\xBF[Strings]\nOK=Zatwierd\xC5\xBA\n");
  EXPECT_EQ(ini->ReadString("Strings", "OK"), "Zatwierd\u017A");
}

class IniFileOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::path(::testing::TempDir()) /
          ("inifile_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::string Write(const std::string& name, std::string_view bytes) {
    const auto path = dir / name;
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    return path.string();
  }

  std::filesystem::path dir;
};

TEST_F(IniFileOnDisk, ReadsAFileAndGivesEmptyTextsForAMissingOneOrAFolder) {
  const auto ini = IniFile::Open(Write("lang.ini", "[Strings]\r\nWyjscie=Wyj\x9c\x63ie\r\n"));
  EXPECT_EQ(ini->ReadString("Strings", "Wyjscie"), "Wyj\u015Bcie");

  for (const std::string& path : {(dir / "missing.ini").string(), dir.string()}) {
    const auto empty = IniFile::Open(path);
    ASSERT_NE(empty, nullptr) << path;
    EXPECT_FALSE(empty->HasSection("Strings")) << path;
    EXPECT_EQ(empty->ReadString("Strings", "Wyjscie", "fallback"), "fallback") << path;
  }
}

TEST_F(IniFileOnDisk, NeverWritesTheFile) {
  const std::string bytes = "[Strings]\nA=1\n";
  const std::string path = Write("lang.ini", bytes);
  const auto ini = IniFile::Open(path);
  EXPECT_EQ(ini->ReadString("Strings", "B", "default"), "default");
  std::ifstream in(path, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
}

// Text that is not valid UTF-8 is Windows-1250, the code page the language files were
// written in; valid UTF-8 passes untouched.
TEST(DecodeLegacyText, DecodesWindows1250AndKeepsValidUtf8) {
  struct Case {
    std::string_view bytes, utf8;
  };
  const Case cases[] = {
      {"Wyj\x9c\x63ie", "Wyj\u015Bcie"},
      {"\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF", "\u0105\u0107\u0119\u0142\u0144\u00F3\u015B\u017A\u017C"},
      {"\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF", "\u0104\u0106\u0118\u0141\u0143\u00D3\u015A\u0179\u017B"},
      {"\x80 \x84\x93\x94 \x96", "\u20AC \u201E\u201C\u201D \u2013"},
      {"\x81\x83\x88\x90\x98", "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},  // undefined in the code page
      {"Wyj\u015Bcie \u20AC \U0001F600", "Wyj\u015Bcie \u20AC \U0001F600"},  // valid UTF-8
      {"plain ASCII", "plain ASCII"},
      // Not UTF-8 after all: overlong, surrogate, truncated, beyond U+10FFFF.
      {"\xC0\xAF", "\u0154\u017B"},
      {"\xED\xA0\x80", "\u00ED\u00A0\u20AC"},
      {"ok\xC5", "ok\u0139"},
      {"\xF5\x80\x80\x80", "\u0151\u20AC\u20AC\u20AC"},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeLegacyText(c.bytes), c.utf8) << c.bytes;
}

TEST(IniFile, AFileWithOneLegacyByteIsDecodedWholeAsWindows1250) {
  // "Zamknij" is ASCII either way; the stray 0x9C makes the whole file legacy text.
  const auto ini = IniFile::FromBytes("[Strings]\nPytanie=Pytanie\nWyjscie=Wyj\x9c\x63ie\n");
  EXPECT_EQ(ini->ReadString("strings", "WYJSCIE"), "Wyj\u015Bcie");
  EXPECT_EQ(ini->ReadString("strings", "pytanie"), "Pytanie");
}

TEST(IniFile, SurvivesBinaryGarbageAndEndlessLines) {
  std::mt19937 random(1234);
  std::string garbage(1 << 20, '\0');
  for (char& c : garbage) c = static_cast<char>(random());
  garbage += "\n[Strings]\nKey=value\n";
  const auto ini = IniFile::FromBytes(garbage);
  EXPECT_EQ(ini->ReadString("Strings", "Key"), "value");

  const std::string endless = "[Strings]\nLong=" + std::string(4 << 20, 'x');
  EXPECT_EQ(IniFile::FromBytes(endless)->ReadString("Strings", "Long").size(), 4u << 20);

  const std::string unterminated = "[Strings\nKey=v\n[\n=\n[]";
  EXPECT_EQ(IniFile::FromBytes(unterminated)->ReadString("Strings", "Key"), "v");
}

}  // namespace
