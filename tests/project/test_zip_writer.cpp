// The archive the project is written in, read back by the zip library itself with its
// strictest checks: every entry's bytes, how it is kept, its checksum and the central
// directory must agree, or other editors would refuse the file.
#include <gtest/gtest.h>
#include <zip.h>

#include <QFile>
#include <QTemporaryDir>
#include <random>

#include "ZipArchive.h"

using project::BuildZip;
using project::ZipEntryOut;

namespace {

QByteArray Noise(qsizetype size) {
  std::mt19937 random(5);
  QByteArray bytes(size, Qt::Uninitialized);
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

struct ReadBack {
  std::string Name;
  QByteArray Data;
  uint16_t Method;
  uint32_t Crc;
};

// Every entry as the zip library reads it from `archive`, opened with its consistency
// checks; empty when it refuses the archive.
std::vector<ReadBack> ReadWithLibzip(const QByteArray& archive) {
  QTemporaryDir dir;
  const QString path = dir.filePath("a.zip");
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(archive) != archive.size()) return {};
  file.close();
  int error = 0;
  zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (!zip) return {};
  std::vector<ReadBack> entries;
  for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &stat) != 0) break;
    QByteArray data(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
    zip_file_t* entry = zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0);
    // The library checks the checksum when the last byte has been read.
    const bool read = entry && zip_fread(entry, data.data(), stat.size) == static_cast<zip_int64_t>(stat.size) &&
                      zip_fread(entry, data.data(), 0) == 0;
    if (entry) zip_fclose(entry);
    if (!read) break;
    entries.push_back({stat.name, data, stat.comp_method, stat.crc});
  }
  zip_discard(zip);
  return entries;
}

}  // namespace

TEST(ZipWriter, EveryEntryComesBackWhole) {
  const QByteArray xml = QByteArray("<stack>") + QByteArray(4000, 'x') + "</stack>";
  const std::vector<ZipEntryOut> entries = {
      {"mimetype", "image/openraster", false},
      {"stack.xml", xml, true},
      {"data/noise.png", Noise(70000), false},
      // Asked to be packed, but deflate cannot make it smaller: kept as it is.
      {"data/packed.bin", Noise(3000), true},
      {"empty", QByteArray(), true},
      {"data/\xC5\xBC\xC3\xB3\xC5\x82w.png", "zolw", false},  // a name beyond ASCII
  };
  const std::vector<ReadBack> back = ReadWithLibzip(BuildZip(entries));
  ASSERT_EQ(back.size(), entries.size());
  const uint16_t methods[] = {ZIP_CM_STORE, ZIP_CM_DEFLATE, ZIP_CM_STORE, ZIP_CM_STORE, ZIP_CM_STORE, ZIP_CM_STORE};
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(back[i].Name, entries[i].Name) << i;
    EXPECT_EQ(back[i].Data, entries[i].Data) << entries[i].Name;
    EXPECT_EQ(back[i].Method, methods[i]) << entries[i].Name;
  }
}

TEST(ZipWriter, AnArchiveBeyondTheClassicLimitsIsRefusedNotCut) {
  std::vector<ZipEntryOut> many(0xFFFF, {"x", "1", false});
  EXPECT_TRUE(BuildZip(many).isEmpty());
  EXPECT_TRUE(BuildZip({{std::string(0x10000, 'n'), "1", false}}).isEmpty());
  EXPECT_TRUE(BuildZip({{"", "1", false}}).isEmpty());
}
