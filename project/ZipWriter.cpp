// The archive written by hand: the zip library copies every entry into its own buffer,
// checks it with zlib's slower checksum and copies the archive out again, which for
// twenty megabytes of layers was a tenth of a save. Here each entry is copied once,
// straight to its place.
#include <libdeflate.h>

#include <QDateTime>
#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "ZipArchive.h"

namespace project {

namespace {

struct FreeCompressor {
  void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

// Little-endian fields at `at`; returns where the next field starts.
uint8_t* Put16(uint8_t* at, uint32_t value) {
  at[0] = static_cast<uint8_t>(value), at[1] = static_cast<uint8_t>(value >> 8);
  return at + 2;
}
uint8_t* Put32(uint8_t* at, uint32_t value) { return Put16(Put16(at, value & 0xFFFF), value >> 16); }

constexpr uint32_t LocalHeaderSize = 30, CentralHeaderSize = 46, EndSize = 22;
constexpr uint16_t Stored = 0, Deflated = 8;
constexpr uint16_t NeededVersion = 20;                      // 2.0: deflate, folders
constexpr uint16_t MadeByUnix = 3 << 8 | NeededVersion;     // so that unzip applies the mode
constexpr uint32_t RegularFileMode = 0100644u << 16;
constexpr uint16_t Utf8Name = 1 << 11;

struct Packed {
  const QByteArray* Data;  // the entry's bytes as stored: given, or deflated into Own
  QByteArray Own;
  uint16_t Method = Stored;
  uint32_t Crc = 0, Size = 0, Offset = 0;
  uint16_t Flags = 0;
};

bool Ascii(const std::string& name) {
  for (const char c : name)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// The save's time in the two MS-DOS words every zip tool shows.
std::pair<uint16_t, uint16_t> DosTimeAndDate() {
  const QDateTime now = QDateTime::currentDateTime();
  const QDate date = now.date();
  const QTime time = now.time();
  const int year = std::clamp(date.year(), 1980, 2107);
  return {static_cast<uint16_t>(time.hour() << 11 | time.minute() << 5 | time.second() / 2),
          static_cast<uint16_t>((year - 1980) << 9 | date.month() << 5 | date.day())};
}

}  // namespace

QByteArray BuildZip(const std::vector<ZipEntryOut>& entries) {
  // Without the zip64 extension a count, a size or an offset must fit 16 and 32 bits.
  constexpr uint64_t Max32 = std::numeric_limits<uint32_t>::max();
  if (entries.size() >= 0xFFFF) return {};
  std::unique_ptr<libdeflate_compressor, FreeCompressor> compressor;
  std::vector<Packed> packed(entries.size());
  uint64_t at = 0, central = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    const ZipEntryOut& entry = entries[i];
    Packed& p = packed[i];
    if (entry.Name.empty() || entry.Name.size() >= 0xFFFF || static_cast<uint64_t>(entry.Data.size()) > Max32)
      return {};
    p.Data = &entry.Data;
    p.Size = static_cast<uint32_t>(entry.Data.size());
    p.Crc = static_cast<uint32_t>(libdeflate_crc32(0, entry.Data.constData(), entry.Data.size()));
    p.Flags = Ascii(entry.Name) ? 0 : Utf8Name;
    if (entry.Compress && !entry.Data.isEmpty()) {
      if (!compressor) compressor.reset(libdeflate_alloc_compressor(6));
      if (!compressor) return {};
      const size_t bound = libdeflate_deflate_compress_bound(compressor.get(), entry.Data.size());
      p.Own.resize(static_cast<qsizetype>(bound));
      const size_t size = libdeflate_deflate_compress(compressor.get(), entry.Data.constData(), entry.Data.size(),
                                                      p.Own.data(), bound);
      // Kept as it is where deflate does not make it smaller, as zip tools do.
      if (size > 0 && size < static_cast<size_t>(entry.Data.size())) {
        p.Own.resize(static_cast<qsizetype>(size));
        p.Data = &p.Own;
        p.Method = Deflated;
      } else {
        p.Own.clear();
      }
    }
    p.Offset = static_cast<uint32_t>(at);
    at += LocalHeaderSize + entry.Name.size() + static_cast<uint64_t>(p.Data->size());
    central += CentralHeaderSize + entry.Name.size();
    if (at > Max32) return {};
  }
  const uint64_t total = at + central + EndSize;
  if (total > Max32 || total > static_cast<uint64_t>(std::numeric_limits<qsizetype>::max())) return {};

  // Named apart, not bound: the lambda below captures them, which clang 14 refuses for
  // structured bindings.
  const std::pair<uint16_t, uint16_t> stamp = DosTimeAndDate();
  const uint16_t dosTime = stamp.first, dosDate = stamp.second;
  QByteArray archive(static_cast<qsizetype>(total), Qt::Uninitialized);
  auto* out = reinterpret_cast<uint8_t*>(archive.data());
  // The fields a local header and its central record share, from the version needed on.
  const auto common = [&](uint8_t* to, const Packed& p, const std::string& name) {
    to = Put16(to, NeededVersion);
    to = Put16(to, p.Flags);
    to = Put16(to, p.Method);
    to = Put16(to, dosTime);
    to = Put16(to, dosDate);
    to = Put32(to, p.Crc);
    to = Put32(to, static_cast<uint32_t>(p.Data->size()));
    to = Put32(to, p.Size);
    return Put16(to, static_cast<uint32_t>(name.size()));
  };
  uint8_t* to = out;
  for (size_t i = 0; i < entries.size(); ++i) {
    const Packed& p = packed[i];
    to = Put32(to, 0x04034b50);
    to = Put16(common(to, p, entries[i].Name), 0);  // no extra field
    std::memcpy(to, entries[i].Name.data(), entries[i].Name.size());
    to += entries[i].Name.size();
    if (!p.Data->isEmpty()) std::memcpy(to, p.Data->constData(), static_cast<size_t>(p.Data->size()));
    to += p.Data->size();
  }
  for (size_t i = 0; i < entries.size(); ++i) {
    const Packed& p = packed[i];
    to = Put32(to, 0x02014b50);
    to = Put16(to, MadeByUnix);
    to = common(to, p, entries[i].Name);
    to = Put16(to, 0);  // extra field
    to = Put16(to, 0);  // comment
    to = Put16(to, 0);  // disk
    to = Put16(to, 0);  // internal attributes
    to = Put32(to, RegularFileMode);
    to = Put32(to, p.Offset);
    std::memcpy(to, entries[i].Name.data(), entries[i].Name.size());
    to += entries[i].Name.size();
  }
  to = Put32(to, 0x06054b50);
  to = Put16(to, 0);  // this disk
  to = Put16(to, 0);  // the disk the directory starts on
  to = Put16(to, static_cast<uint32_t>(entries.size()));
  to = Put16(to, static_cast<uint32_t>(entries.size()));
  to = Put32(to, static_cast<uint32_t>(central));
  to = Put32(to, static_cast<uint32_t>(at));
  Put16(to, 0);  // comment
  return archive;
}

}  // namespace project
