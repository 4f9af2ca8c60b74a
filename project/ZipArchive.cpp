/*
 * Lists a zip archive's entries once when it is opened, then unpacks single entries into memory
 * under a size limit. Open must succeed first; the position of an entry in the list is also its
 * index in the archive, so what Find returns can go straight to Extract.
 */
#include "ZipArchive.h"

#include <zip.h>

#include <QFile>
#include <algorithm>
#include <cstdio>

namespace project {

ZipReader::~ZipReader() {
  // Closes the archive without writing anything back.
  if (archive_) zip_discard(archive_);
}

bool ZipReader::Open(const QString& path) {
  int error = 0;
  archive_ = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
  if (!archive_) return false;
  const zip_int64_t count = zip_get_num_entries(archive_, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive_, static_cast<zip_uint64_t>(i), 0, &stat) != 0 || !stat.name) return false;
    // An unstated size is kept as 0; Extract then starts with one byte and grows.
    entries_.push_back({stat.name, (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0,
                        (stat.valid & ZIP_STAT_COMP_METHOD) && stat.comp_method == ZIP_CM_STORE});
  }
  return true;
}

std::optional<size_t> ZipReader::Find(const std::string& name) const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].Name == name) return i;
  return std::nullopt;
}

ZipReader::Read ZipReader::Extract(size_t index, uint64_t limit, QByteArray& out) const {
  out.clear();
  if (!archive_ || index >= entries_.size()) return Read::Damaged;
  if (entries_[index].Size > limit) return Read::TooLarge;
  zip_file_t* file = zip_fopen_index(archive_, index, 0);
  if (!file) return Read::Damaged;
  // One byte beyond the stated size tells a lying header from an honest one.
  out.resize(static_cast<qsizetype>(entries_[index].Size + 1));
  uint64_t got = 0;
  Read result = Read::Ok;
  for (;;) {
    if (got == static_cast<uint64_t>(out.size())) {
      if (got > limit) {
        result = Read::TooLarge;
        break;
      }
      // Doubles, but never past one byte over the limit. With a limit of 100 and a stated size of
      // 60 the buffer goes from 61 to 101, and filling it proves the entry too large.
      out.resize(static_cast<qsizetype>(std::min<uint64_t>(got * 2, limit + 1)));
    }
    const zip_int64_t n = zip_fread(file, out.data() + got, static_cast<uint64_t>(out.size()) - got);
    if (n < 0) {
      result = Read::Damaged;
      break;
    }
    if (n == 0) break;
    got += static_cast<uint64_t>(n);
  }
  zip_fclose(file);
  if (result != Read::Ok) {
    out.clear();
    return result;
  }
  out.resize(static_cast<qsizetype>(got));
  return Read::Ok;
}

}  // namespace project
