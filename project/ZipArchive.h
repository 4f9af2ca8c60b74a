// The one place the zip library is used: an archive built in memory, and an archive
// read entry by entry with a bound on what an entry may unpack to.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct zip;  // the library's archive handle

namespace project {

struct ZipEntryOut {
  std::string Name;
  QByteArray Data;
  bool Compress = true;  // false: stored as it is (the mimetype, pictures already packed)
};

// The whole archive, entries in the given order; empty when the library failed.
QByteArray BuildZip(const std::vector<ZipEntryOut>& entries);

struct ZipEntryInfo {
  std::string Name;
  uint64_t Size = 0;  // as the archive states it
  bool Stored = false;
};

class ZipReader {
 public:
  ~ZipReader();
  // False when the file is not a zip archive that the library can open.
  bool Open(const QString& path);
  const std::vector<ZipEntryInfo>& Entries() const { return entries_; }
  std::optional<size_t> Find(const std::string& name) const;
  enum class Read { Ok, Damaged, TooLarge };
  // Unpacks entry `index`, refusing once more than `limit` bytes come out, whatever the
  // archive states.
  Read Extract(size_t index, uint64_t limit, QByteArray& out) const;

 private:
  ::zip* archive_ = nullptr;
  std::vector<ZipEntryInfo> entries_;
};

}  // namespace project
