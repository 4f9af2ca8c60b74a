// Zip archives: one built in memory (ZipWriter.cpp, by hand), and one read entry by entry
// with a bound on what an entry may unpack to (ZipArchive.cpp, the one place the zip
// library is used).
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

// The whole archive, entries in the given order, names as given; empty when an entry
// or the whole would need the zip64 extension.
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
