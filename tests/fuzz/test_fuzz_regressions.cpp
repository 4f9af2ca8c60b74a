// Every input the fuzzers ever found a fault with, fed again to the reader that failed on
// it, in the normal build and under ASan and UBSan: a crash, leak or undefined behaviour
// that comes back fails here. tests/fuzz_regressions/<target>/ holds one file per finding.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cstdio>
#include <ostream>

#include "FuzzTargets.h"

// The third-party leaks the readers meet, as in scripts/sanitizers/lsan.supp: SDL's
// refused-file tag texts, and the D-Bus connection SDL opens when a display is there. The
// test's own list, because ctest hands a test only the first of its environment settings.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libSDL2-2.0.so\nleak:libdbus-1.so\n";
}

namespace fuzz {
// gtest names the reader in a failure's parameter.
void PrintTo(const Target& target, std::ostream* out) { *out << target.Name; }
}  // namespace fuzz

namespace {

class Replay : public ::testing::TestWithParam<fuzz::Target> {};

TEST_P(Replay, EveryKeptFindingIsReadWithoutFault) {
  const fuzz::Target target = GetParam();
  const QDir folder(QStringLiteral(RESTYLER_SOURCE_DIR "/tests/fuzz_regressions/") + target.Name);
  const QStringList names = folder.entryList(QDir::Files, QDir::Name);
  for (const QString& name : names) {
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    const QByteArray bytes = file.readAll();
    // Said before the reader runs: a crash leaves no gtest message, only this line.
    std::fprintf(stderr, "replaying %s/%s\n", target.Name, name.toUtf8().constData());
    std::fflush(stderr);
    EXPECT_EQ(target.Run(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size())), 0)
        << name.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Readers, Replay, ::testing::ValuesIn(fuzz::Targets),
                         [](const ::testing::TestParamInfo<fuzz::Target>& info) {
                           return std::string(info.param.Name);
                         });

}  // namespace
