#include "ProjectArchive.h"

#include <QSaveFile>
#include <array>
#include <cstring>
#include <future>

#include "LayerPng.h"
#include "ProjectXml.h"
#include "ZipArchive.h"

namespace project {

namespace {

inline constexpr int32_t SizeLimit = 2048;  // the layers' 8 x 8 tiles of 256

QByteArray PngOf(const QImage& rgb888) {
  return EncodePng([&rgb888](int32_t y) { return rgb888.constScanLine(y); }, rgb888.width(),
                   rgb888.height(), 3);
}


size_t IndexOf(LayerRole role) {
  size_t k = 0;
  while (k + 1 < LayerEntries.size() && LayerEntries[k].Role != role) ++k;
  return k;
}

// The photo's colours, opaque: what the merged picture shows when there is no capture.
QImage PhotoPicture(const ProjectDocument& document) {
  QImage picture(document.Width, document.Height, QImage::Format_RGB888);
  const size_t photo = IndexOf(LayerRole::Photo);
  for (int32_t y = 0; y < document.Height; ++y) {
    uchar* to = picture.scanLine(y);
    const uint8_t* from = LayerRow(document, photo, y);
    for (int32_t x = 0; x < document.Width; ++x)
      for (int c = 0; c < 3; ++c) to[x * 3 + c] = from[x * 4 + c];
  }
  return picture;
}

// a x b / 255, rounded: an alpha cut down by another.
uint8_t Scaled(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); }

// The PNG of one layer of the stack. Each call has its own row buffer, so layers can be
// packed side by side.
QByteArray StackLayerPng(const ProjectDocument& document, const StackEntryOut& layer) {
  const int32_t width = document.Width, height = document.Height;
  const size_t photo = IndexOf(LayerRole::Photo), paint = IndexOf(LayerRole::Paint);
  std::vector<uint8_t> row;
  switch (layer.Source) {
    case LayerSource::Document:
      return EncodePng([&](int32_t y) { return LayerRow(document, layer.Index, y); }, width, height, 4);
    case LayerSource::OpaquePhoto:
      row.resize(static_cast<size_t>(width) * 3);
      return EncodePng(
          [&](int32_t y) {
            const uint8_t* from = LayerRow(document, photo, y);
            for (int32_t x = 0; x < width; ++x) std::memcpy(&row[x * 3], from + x * 4, 3);
            return row.data();
          },
          width, height, 3);
    case LayerSource::PhotoAlpha:
      row.assign(static_cast<size_t>(width) * 4, 0);
      return EncodePng(
          [&](int32_t y) {
            const uint8_t* from = LayerRow(document, photo, y);
            for (int32_t x = 0; x < width; ++x) row[x * 4 + 3] = from[x * 4 + 3];
            return row.data();
          },
          width, height, 4);
    case LayerSource::PaintedBody:
      row.resize(static_cast<size_t>(width) * 4);
      return EncodePng(
          [&](int32_t y) {
            const uint8_t *from = LayerRow(document, paint, y), *cover = LayerRow(document, photo, y);
            for (int32_t x = 0; x < width; ++x) {
              std::memcpy(&row[x * 4], from + x * 4, 3);
              row[x * 4 + 3] = Scaled(from[x * 4 + 3], 255 - cover[x * 4 + 3]);
            }
            return row.data();
          },
          width, height, 4);
    case LayerSource::Element: {
      const PlacedPicture& placed = document.ElementPictures[layer.Index];
      const QImage picture = placed.Picture.convertToFormat(QImage::Format_RGBA8888);
      const bool toBody = IsConfinedToBody(document.Elements[layer.Index].Group);
      row.resize(static_cast<size_t>(picture.width()) * 4);
      return EncodePng(
          [&](int32_t y) {
            std::memcpy(row.data(), picture.constScanLine(y), row.size());
            if (!toBody) return row.data();
            // Off the document nothing shows; on it, only where the photo is the body.
            const int32_t docY = placed.Y + y;
            const uint8_t* cover = docY >= 0 && docY < height ? LayerRow(document, photo, docY) : nullptr;
            for (int32_t x = 0; x < picture.width(); ++x) {
              const int32_t docX = placed.X + x;
              const uint8_t outside = cover && docX >= 0 && docX < width ? cover[docX * 4 + 3] : 255;
              row[x * 4 + 3] = Scaled(row[x * 4 + 3], 255 - outside);
            }
            return row.data();
          },
          picture.width(), picture.height(), 4);
    }
    case LayerSource::LoweredPicture: {
      const QImage opaque = document.LoweredBody.convertToFormat(QImage::Format_RGBA8888);
      row.resize(static_cast<size_t>(width) * 3);
      return EncodePng(
          [&](int32_t y) {
            const uchar* from = opaque.constScanLine(y);
            for (int32_t x = 0; x < width; ++x) std::memcpy(&row[x * 3], from + x * 4, 3);
            return row.data();
          },
          width, height, 3);
    }
    case LayerSource::LoweredBody: {
      const QImage body = document.LoweredBody.convertToFormat(QImage::Format_RGBA8888);
      return EncodePng([&](int32_t y) { return body.constScanLine(y); }, width, height, 4);
    }
  }
  return {};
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
  const StackLayout layout = LayoutOf(document);
  std::vector<const StackEntryOut*> layers;
  for (const auto* part : {&layout.Lowering, &layout.Picture, &layout.Working})
    for (const StackEntryOut& layer : *part) layers.push_back(&layer);
  // The pictures are packed side by side: each is independent and most of the time.
  std::vector<std::future<QByteArray>> packed;
  for (const StackEntryOut* layer : layers)
    packed.push_back(std::async(std::launch::async, [&document, layer] { return StackLayerPng(document, *layer); }));
  const QImage picture = (merged.isNull() ? PhotoPicture(document) : merged)
                             .convertToFormat(QImage::Format_RGB888);
  std::future<QByteArray> mergedPng = std::async(std::launch::async, [&picture] { return PngOf(picture); });
  const QImage thumbnail =
      picture.scaled(ThumbnailSide, ThumbnailSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)
          .convertToFormat(QImage::Format_RGB888);
  for (size_t i = 0; i < layers.size(); ++i) entries.push_back({layers[i]->Src, packed[i].get(), false});
  entries.push_back({"Thumbnails/thumbnail.png", PngOf(thumbnail), false});
  entries.push_back({"mergedimage.png", mergedPng.get(), false});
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
  if (!file.open(QIODevice::WriteOnly)) return {false, file.errorString()};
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
  for (const ZipEntryInfo& entry : zip.Entries())
    if (!SafeEntryName(entry.Name)) return fail(ProjectError::UnsafePath);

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
  const std::optional<Stack> stack = ParseStackXml(bytes);
  if (!stack) return fail(ProjectError::Foreign);
  std::vector<std::string> ownEntries;
  if (const auto read = zip.Extract(*ownIndex, MaxRecordEntry, bytes); read != ZipReader::Read::Ok)
    return fail(ErrorOf(read));
  ProjectDocument& document = loaded.Document;
  int version = 0;
  if (!ParseOwnRecord(bytes, document, ownEntries, &version)) return fail(ProjectError::Foreign);

  if (document.Width != stack->Width || document.Height != stack->Height ||
      document.Width > SizeLimit || document.Height > SizeLimit)
    return fail(ProjectError::WrongSize);

  // Unpacked one by one (the archive is not shared between threads), decoded side by side.
  // The last layer of a name counts: the working layers lie at the bottom of the stack.
  const auto unpack = [&](const char* name, QByteArray& into) {
    const StackLayer* found = nullptr;
    for (const StackLayer& layer : stack->Layers)
      if (layer.Name == name) found = &layer;
    if (!found) return ProjectError::MissingLayer;
    if (!SafeEntryName(found->Src)) return ProjectError::UnsafePath;
    const std::optional<size_t> index = zip.Find(found->Src);
    if (!index) return ProjectError::MissingLayer;
    const auto read = zip.Extract(*index, MaxPictureEntry, into);
    return read == ZipReader::Read::Ok ? ProjectError::None : ErrorOf(read);
  };
  std::array<QByteArray, LayerEntries.size()> packed;
  for (size_t k = 0; k < LayerEntries.size(); ++k)
    if (const ProjectError error = unpack(LayerEntries[k].Name, packed[k]); error != ProjectError::None)
      return fail(error);
  // Since version 2 the photo layer is opaque and its alpha lies apart.
  const bool alphaApart = version >= 2;
  QByteArray packedAlpha;
  if (alphaApart)
    if (const ProjectError error = unpack(PhotoAlphaName, packedAlpha); error != ProjectError::None)
      return fail(error);
  std::vector<uint8_t> photoAlpha;
  std::vector<std::future<PngDecode>> decoded;
  for (size_t k = 0; k < LayerEntries.size(); ++k)
    decoded.push_back(std::async(std::launch::async, [&, k] {
      return DecodeRgbaPng(packed[k], document.Width, document.Height, document.Layers[k]);
    }));
  if (alphaApart)
    decoded.push_back(std::async(std::launch::async, [&] {
      return DecodeRgbaPng(packedAlpha, document.Width, document.Height, photoAlpha);
    }));
  ProjectError layerError = ProjectError::None;
  for (std::future<PngDecode>& result : decoded) {
    const PngDecode outcome = result.get();
    if (layerError != ProjectError::None) continue;
    if (outcome == PngDecode::WrongSize) layerError = ProjectError::WrongSize;
    if (outcome == PngDecode::Damaged) layerError = ProjectError::Unreadable;
  }
  if (layerError != ProjectError::None) return fail(layerError);
  if (alphaApart) {
    std::vector<uint8_t>& photo = document.Layers[IndexOf(LayerRole::Photo)];
    for (size_t i = 3; i < photo.size(); i += 4) photo[i] = photoAlpha[i];
  }

  document.OwnPictures.assign(document.Elements.size(), {});
  for (size_t i = 0; i < ownEntries.size(); ++i) {
    if (ownEntries[i].empty()) continue;
    if (!SafeEntryName(ownEntries[i])) return fail(ProjectError::UnsafePath);
    const std::optional<size_t> index = zip.Find(ownEntries[i]);
    if (!index) return fail(ProjectError::MissingLayer);
    if (const auto read = zip.Extract(*index, MaxPictureEntry, document.OwnPictures[i]);
        read != ZipReader::Read::Ok)
      return fail(ErrorOf(read));
  }
  return loaded;
}

}  // namespace project
