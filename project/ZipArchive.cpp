/*
 * Packs named byte arrays into a zip held in memory and reads entries back from a zip file, both
 * through libzip. BuildZip returns the finished archive, or an empty array on failure.
 * ZipReader::Open lists the entries once; Find turns a name into an index in that list, and
 * Extract unpacks the entry under a limit set by the caller.
 */
#include "ZipArchive.h"

#include <zip.h>

#include <QFile>
#include <algorithm>
#include <cstdio>

namespace project {

QByteArray BuildZip(const std::vector<ZipEntryOut>& entries) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_error_fini(&error);
  if (!buffer) return {};
  zip_source_keep(buffer);  // the archive's close must leave us the bytes
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, nullptr);
  if (!archive) {
    zip_source_free(buffer);
    return {};
  }
  bool ok = true;
  for (const ZipEntryOut& entry : entries) {
    // The last argument, 0, leaves the bytes with the entry. libzip reads them only in zip_close,
    // so `entries` must stay unchanged until then.
    zip_source_t* data =
        zip_source_buffer(archive, entry.Data.constData(), static_cast<zip_uint64_t>(entry.Data.size()), 0);
    const zip_int64_t index =
        data ? zip_file_add(archive, entry.Name.c_str(), data, ZIP_FL_ENC_UTF_8) : -1;
    // Only a successful add takes over the data source; after a failure it is still ours to free.
    if (index < 0) {
      if (data) zip_source_free(data);
      ok = false;
      break;
    }
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                             entry.Compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 1);
  }
  // zip_close does the actual writing and frees the archive only on success, so a failed close
  // still needs zip_discard.
  if (!ok || zip_close(archive) != 0) {
    zip_discard(archive);
    zip_source_free(buffer);
    return {};
  }
  QByteArray bytes;
  if (zip_source_open(buffer) == 0) {
    zip_source_seek(buffer, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(buffer);
    zip_source_seek(buffer, 0, SEEK_SET);
    if (size > 0) {
      bytes.resize(static_cast<qsizetype>(size));
      if (zip_source_read(buffer, bytes.data(), static_cast<zip_uint64_t>(size)) != size) bytes.clear();
    }
    zip_source_close(buffer);
  }
  zip_source_free(buffer);
  return bytes;
}

ZipReader::~ZipReader() {
  if (archive_) zip_discard(archive_);
}

// Call once per reader, as entries_ is appended to. After a failure while listing, the archive
// stays open until the destructor.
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
  // Names must match exactly, and the first of several equal ones wins.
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
  // With a limit of 100, an entry stating 10 bytes but holding 50 gets buffers of 11, 22, 44 and
  // 88 and succeeds. One holding 500 grows on to 101, fills it and ends as TooLarge, so memory
  // stays bounded by limit + 1.
  for (;;) {
    if (got == static_cast<uint64_t>(out.size())) {
      if (got > limit) {
        result = Read::TooLarge;
        break;
      }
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
