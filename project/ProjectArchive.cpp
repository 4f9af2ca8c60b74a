#include "ProjectArchive.h"

#include <QSaveFile>
#include <array>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

#include "LayerPng.h"
#include "ProjectChecks.h"
#include "ProjectXml.h"
#include "ZipArchive.h"

namespace project {

namespace {

inline constexpr int32_t SizeLimit = 2048;  // the layers' 8 x 8 tiles of 256

QByteArray PngOf(const QImage& rgb888) {
  return EncodePng([&rgb888](int32_t y) { return rgb888.constScanLine(y); }, rgb888.width(),
                   rgb888.height(), 3);
}


// The photo's colours, opaque: what the merged picture shows when there is no capture.
QImage PhotoPicture(const ProjectDocument& document) {
  QImage picture(document.Width, document.Height, QImage::Format_RGB888);
  size_t photo = 0;
  for (size_t k = 0; k < LayerEntries.size(); ++k)
    if (LayerEntries[k].Role == LayerRole::Photo) photo = k;
  for (int32_t y = 0; y < document.Height; ++y) {
    uchar* to = picture.scanLine(y);
    const uint8_t* from = LayerRow(document, photo, y);
    for (int32_t x = 0; x < document.Width; ++x)
      for (int c = 0; c < 3; ++c) to[x * 3 + c] = from[x * 4 + c];
  }
  return picture;
}

// The threads the pictures are packed or unpacked on: as many as there are cores, the
// caller's among them. More would only share the same cores and hold more pictures in
// memory at once.
size_t Workers(size_t tasks) {
  return std::min<size_t>(tasks, std::max(2u, std::thread::hardware_concurrency()));
}

// task(i, worker) for i = 0 .. count - 1 on Workers(count) threads; worker tells which.
void SideBySide(size_t count, const std::function<void(size_t, size_t)>& task) {
  std::atomic<size_t> next{0};
  const auto work = [&](size_t worker) {
    for (size_t i = next++; i < count; i = next++) task(i, worker);
  };
  std::vector<std::thread> helpers;
  for (size_t t = 1; t < Workers(count); ++t) helpers.emplace_back(work, t);
  work(0);
  for (std::thread& helper : helpers) helper.join();
}

ProjectError ErrorOf(ZipReader::Read read) {
  return read == ZipReader::Read::TooLarge ? ProjectError::TooLarge : ProjectError::Unreadable;
}

}  // namespace

bool SafeEntryName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
      name.find(':') != std::string::npos)
    return false;
  size_t start = 0;
  while (start <= name.size()) {
    const size_t end = std::min(name.find('/', start), name.size());
    if (name.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  return true;
}

QByteArray BuildProject(const ProjectDocument& document, const QImage& merged) {
  std::vector<ZipEntryOut> entries;
  entries.push_back({"mimetype", QByteArray(MimeType), false});
  entries.push_back({StackEntry, WriteStackXml(document), true});
  const QImage picture = (merged.isNull() ? PhotoPicture(document) : merged)
                             .convertToFormat(QImage::Format_RGB888);
  // The pictures are packed side by side: each is independent and most of the time.
  std::array<QByteArray, LayerEntries.size()> layers;
  QByteArray mergedPng, thumbnailPng;
  const std::unique_ptr<PngScratch[]> scratch(new PngScratch[Workers(LayerEntries.size() + 2)]);
  SideBySide(LayerEntries.size() + 2, [&](size_t task, size_t worker) {
    if (task == 0) {
      mergedPng = EncodePng([&picture](int32_t y) { return picture.constScanLine(y); }, picture.width(),
                            picture.height(), 3, &scratch[worker]);
    } else if (task <= LayerEntries.size()) {
      const size_t k = task - 1;
      layers[k] = EncodePng([&document, k](int32_t y) { return LayerRow(document, k, y); },
                            document.Width, document.Height, 4, &scratch[worker]);
    } else {
      thumbnailPng = PngOf(picture.scaled(ThumbnailSide, ThumbnailSide, Qt::KeepAspectRatio,
                                          Qt::SmoothTransformation)
                               .convertToFormat(QImage::Format_RGB888));
    }
  });
  for (size_t k = 0; k < LayerEntries.size(); ++k)
    entries.push_back({LayerEntries[k].Src, layers[k], false});
  entries.push_back({"Thumbnails/thumbnail.png", thumbnailPng, false});
  entries.push_back({"mergedimage.png", mergedPng, false});
  entries.push_back({OwnRecordEntry, WriteOwnRecord(document), true});
  for (size_t i = 0; i < document.OwnPictures.size(); ++i)
    if (!document.OwnPictures[i].isEmpty())
      entries.push_back({OwnPictureEntry(i), document.OwnPictures[i], false});
  for (const ZipEntryOut& entry : entries)
    if (entry.Data.isEmpty()) return {};
  return BuildZip(entries);
}

SaveResult WriteProject(const QString& path, const QByteArray& archive) {
  if (archive.isEmpty()) return {false, QStringLiteral("The project could not be packed.")};
  QSaveFile file(path);
  // Unbuffered: a small file kept in Qt's buffer meets a full disk only when it is
  // closed, where the failure is lost and commit puts an empty file in the old one's
  // place. Written straight through, the failure comes back here.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return {false, file.errorString()};
  if (file.write(archive) != archive.size()) {
    const QString reason = file.errorString();
    file.cancelWriting();
    return {false, reason};
  }
  if (!file.commit()) return {false, file.errorString()};
  return {true, {}};
}

LoadedProject ReadProject(const QString& path) {
  LoadedProject loaded;
  const auto fail = [&loaded](ProjectError error) {
    loaded.Error = error;
    loaded.Document = {};
    return loaded;
  };
  ZipReader zip;
  if (!zip.Open(path)) return fail(ProjectError::Unreadable);
  if (const ProjectError error = CheckEntries(zip.Entries()); error != ProjectError::None)
    return fail(error);

  QByteArray bytes;
  if (zip.Entries().empty() || zip.Entries()[0].Name != "mimetype")
    return fail(ProjectError::Foreign);
  if (zip.Extract(0, MaxRecordEntry, bytes) != ZipReader::Read::Ok || bytes != MimeType)
    return fail(ProjectError::Foreign);

  const std::optional<size_t> stackIndex = zip.Find(StackEntry);
  const std::optional<size_t> ownIndex = zip.Find(OwnRecordEntry);
  if (!stackIndex || !ownIndex) return fail(ProjectError::Foreign);
  if (const auto read = zip.Extract(*stackIndex, MaxRecordEntry, bytes); read != ZipReader::Read::Ok)
    return fail(ErrorOf(read));
  if (const ProjectError error = CheckRecordXml(bytes); error != ProjectError::None) return fail(error);
  const std::optional<Stack> stack = ParseStackXml(bytes);
  if (!stack) return fail(ProjectError::Foreign);
  if (const ProjectError error = CheckStack(*stack); error != ProjectError::None) return fail(error);
  std::vector<std::string> ownEntries;
  if (const auto read = zip.Extract(*ownIndex, MaxRecordEntry, bytes); read != ZipReader::Read::Ok)
    return fail(ErrorOf(read));
  ProjectDocument& document = loaded.Document;
  if (const ProjectError error = CheckRecordXml(bytes); error != ProjectError::None) return fail(error);
  if (!ParseOwnRecord(bytes, document, ownEntries)) return fail(ProjectError::Foreign);

  if (document.Width != stack->Width || document.Height != stack->Height ||
      document.Width > SizeLimit || document.Height > SizeLimit)
    return fail(ProjectError::WrongSize);
  if (const ProjectError error = CheckRecordValues(document, ownEntries); error != ProjectError::None)
    return fail(error);

  std::array<size_t, LayerEntries.size()> indices{};
  for (size_t k = 0; k < LayerEntries.size(); ++k) {
    const StackLayer* found = nullptr;
    for (const StackLayer& layer : stack->Layers)
      if (layer.Name == LayerEntries[k].Name) found = &layer;
    if (!found) return fail(ProjectError::MissingLayer);
    if (!SafeEntryName(found->Src)) return fail(ProjectError::UnsafePath);
    const std::optional<size_t> index = zip.Find(found->Src);
    if (!index) return fail(ProjectError::MissingLayer);
    indices[k] = *index;
  }
  // Unpacked one at a time (the archive is not shared between threads) and decoded side
  // by side: one layer is unpacked while another is decoded.
  std::mutex archive;
  std::array<ZipReader::Read, LayerEntries.size()> reads{};
  std::array<PngDecode, LayerEntries.size()> decoded{};
  SideBySide(LayerEntries.size(), [&](size_t k, size_t) {
    QByteArray packed;
    {
      const std::lock_guard<std::mutex> lock(archive);
      reads[k] = zip.Extract(indices[k], MaxPictureEntry, packed);
    }
    if (reads[k] == ZipReader::Read::Ok)
      decoded[k] = DecodeRgbaPng(packed, document.Width, document.Height, document.Layers[k]);
  });
  for (const ZipReader::Read read : reads)
    if (read != ZipReader::Read::Ok) return fail(ErrorOf(read));
  for (const PngDecode outcome : decoded) {
    if (outcome == PngDecode::WrongSize) return fail(ProjectError::WrongSize);
    if (outcome == PngDecode::Damaged) return fail(ProjectError::Unreadable);
  }

  document.OwnPictures.assign(document.Elements.size(), {});
  uint64_t ownBytes = 0;
  for (size_t i = 0; i < ownEntries.size(); ++i) {
    if (ownEntries[i].empty()) continue;
    const std::optional<size_t> index = zip.Find(ownEntries[i]);
    if (!index) return fail(ProjectError::MissingLayer);
    QByteArray& png = document.OwnPictures[i];
    const uint64_t limit = std::min(MaxPictureEntry, MaxOwnPicturesTotal - ownBytes);
    if (const auto read = zip.Extract(*index, limit, png); read != ZipReader::Read::Ok)
      return fail(ErrorOf(read));
    ownBytes += static_cast<uint64_t>(png.size());
    // Decoded later, when its texture is made: its stated size is checked now.
    const std::optional<std::pair<uint32_t, uint32_t>> size = PngSize(png);
    if (!size) return fail(ProjectError::Unreadable);
    if (size->first > MaxOwnPictureSide || size->second > MaxOwnPictureSide)
      return fail(ProjectError::TooLarge);
  }
  return loaded;
}

}  // namespace project
