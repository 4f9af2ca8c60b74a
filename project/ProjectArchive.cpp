/*
 * Turns a document into the bytes of a project file, a zip of PNG pictures and XML records, and
 * turns such a file back into a document. Saving takes two steps: BuildProject packs the pictures
 * side by side into an archive held in memory, and WriteProject puts that on disk, taking an empty
 * archive as the sign that packing failed. ReadProject goes the other way, from cheap checks to
 * costly ones: entry list, mimetype, records, sizes, and only then pixels. Layers are addressed
 * throughout by their place in LayerEntries, so that order ties the two directions together.
 */
#include "ProjectArchive.h"

#include <QSaveFile>
#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>

#include "LayerPng.h"
#include "SideBySide.h"
#include "ProjectChecks.h"
#include "ProjectXml.h"
#include "ZipArchive.h"

namespace project {

namespace {

inline constexpr int32_t SizeLimit = 2048;  // the layers' 8 x 8 tiles of 256

// The picture must already be Format_RGB888. Rows are fetched one by one because QImage pads each
// to a multiple of four bytes: a row 5 pixels wide holds 15 bytes but takes 16, and the padding
// must not reach the PNG.
QByteArray PngOf(const QImage& rgb888) {
  return EncodePng([&rgb888](int32_t y) { return rgb888.constScanLine(y); }, rgb888.width(),
                   rgb888.height(), 3);
}


// The search stops at the last entry without comparing it, so the result is a valid index even for
// a role that is not in the table, which gets the last one.
size_t IndexOf(LayerRole role) {
  size_t k = 0;
  while (k + 1 < LayerEntries.size() && LayerEntries[k].Role != role) ++k;
  return k;
}

// A file from before the paint colours were kept: whatever is painted was painted, as far
// as anyone can tell, in the paint colour the file names.
void RecallPaintColours(ProjectDocument& document) {
  const std::vector<uint8_t>& paint = document.Layers[IndexOf(LayerRole::Paint)];
  std::vector<uint8_t>& colours = document.Layers[IndexOf(LayerRole::PaintColours)];
  // Zeroed first, so pixels without paint stay transparent black.
  colours.assign(paint.size(), 0);
  // The low byte goes first, into the red place: 0x00332211 becomes the bytes 0x11, 0x22, 0x33,
  // then 255.
  const uint32_t c = document.PaintColour.Colour;
  const uint8_t chosen[4] = {static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c >> 16), 255};
  // Any alpha above zero gets the full opaque colour, even a faint edge of 1; how strongly it
  // covers stays in the paint layer's own alpha.
  for (size_t i = 0; i + 3 < paint.size(); i += 4)
    if (paint[i + 3] != 0) std::memcpy(&colours[i], chosen, 4);
}

// The photo's colours, opaque: what the merged picture shows when there is no capture.
QImage PhotoPicture(const ProjectDocument& document) {
  QImage picture(document.DocWidth, document.DocHeight, QImage::Format_RGB888);
  const size_t photo = IndexOf(LayerRole::Photo);
  for (int32_t y = 0; y < document.DocHeight; ++y) {
    uchar* to = picture.scanLine(y);
    const uint8_t* from = LayerRow(document, photo, y);
    // The alpha is dropped, not blended in, so colours stored under transparent pixels appear at
    // full strength.
    for (int32_t x = 0; x < document.DocWidth; ++x)
      for (int c = 0; c < 3; ++c) to[x * 3 + c] = from[x * 4 + c];
  }
  return picture;
}

// a x b / 255, rounded: an alpha cut down by another.
uint8_t Scaled(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); }

// The PNG of one layer of the stack. Each call has its own row buffer, so layers can be
// packed side by side.
QByteArray StackLayerPng(const ProjectDocument& document, const StackEntryOut& layer) {
  const int32_t width = document.DocWidth, height = document.DocHeight;
  const size_t photo = IndexOf(LayerRole::Photo), paint = IndexOf(LayerRole::Paint);
  // One row is refilled for each call of the lambdas below. That works because EncodePng keeps its
  // own copy of the row before and never looks back at an earlier pointer.
  std::vector<uint8_t> row;
  switch (layer.Source) {
    case LayerSource::Document:
      return EncodePng([&](int32_t y) { return LayerRow(document, layer.Index, y); }, width, height, 4);
    // Written with three channels; the alpha left out here travels in the PhotoAlpha picture, and
    // ReadProject joins the two again.
    case LayerSource::OpaquePhoto:
      row.resize(static_cast<size_t>(width) * 3);
      return EncodePng(
          [&](int32_t y) {
            const uint8_t* from = LayerRow(document, photo, y);
            for (int32_t x = 0; x < width; ++x) std::memcpy(&row[x * 3], from + x * 4, 3);
            return row.data();
          },
          width, height, 3);
    // Only every fourth byte is ever written, so the colour bytes keep their zeros and pack to
    // almost nothing.
    case LayerSource::PhotoAlpha:
      row.assign(static_cast<size_t>(width) * 4, 0);
      return EncodePng(
          [&](int32_t y) {
            const uint8_t* from = LayerRow(document, photo, y);
            for (int32_t x = 0; x < width; ++x) row[x * 4 + 3] = from[x * 4 + 3];
            return row.data();
          },
          width, height, 4);
    // Paint shows only as far as the photo above it is transparent. With a paint alpha of 200 and
    // a photo alpha of 55, the result is 200 x 200 / 255, rounded to 157; under an opaque photo it
    // is 0.
    case LayerSource::PaintedBody:
      row.resize(static_cast<size_t>(width) * 4);
      return EncodePng(
          [&](int32_t y) {
            const uint8_t *from = LayerRow(document, paint, y), *cover = LayerRow(document, photo, y);
            // Finished rows replace the colours only; the alpha below still comes from the paint
            // layer.
            const uint8_t* colours = document.FinishedPaintRows ? document.FinishedPaintRows(y) : from;
            for (int32_t x = 0; x < width; ++x) {
              std::memcpy(&row[x * 4], colours + x * 4, 3);
              row[x * 4 + 3] = Scaled(from[x * 4 + 3], 255 - cover[x * 4 + 3]);
            }
            return row.data();
          },
          width, height, 4);
    // This picture has its own size, not the document's, so document positions are worked out from
    // where it was placed. The conversion fixes the byte order, with alpha as the fourth byte.
    case LayerSource::Element: {
      const PlacedPicture& placed = document.ElementPictures[layer.Index];
      const QImage picture = placed.Picture.convertToFormat(QImage::Format_RGBA8888);
      const bool toBody = IsConfinedToBody(document.PlacedElements[layer.Index].Group);
      row.resize(static_cast<size_t>(picture.width()) * 4);
      return EncodePng(
          [&](int32_t y) {
            std::memcpy(row.data(), picture.constScanLine(y), row.size());
            if (!toBody) return row.data();
            // Off the document nothing shows; on it, only where the photo is the body.
            const int32_t docY = placed.Y + y;
            const uint8_t* cover = docY >= 0 && docY < height ? LayerRow(document, photo, docY) : nullptr;
            for (int32_t x = 0; x < picture.width(); ++x) {
              // With the picture placed at X = -10, its column 4 falls on document column -6:
              // outside is 255 and the pixel vanishes. Its column 10 falls on column 0, where the
              // photo's alpha decides.
              const int32_t docX = placed.X + x;
              const uint8_t outside = cover && docX >= 0 && docX < width ? cover[docX * 4 + 3] : 255;
              row[x * 4 + 3] = Scaled(row[x * 4 + 3], 255 - outside);
            }
            return row.data();
          },
          picture.width(), picture.height(), 4);
    }
    // Rows and columns are counted by the document's size, so LoweredBody must be at least that
    // large.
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
    // Both keep their alpha. The converted picture has to live until EncodePng returns, since the
    // row pointers lead into it.
    case LayerSource::LoweredBody:
    case LayerSource::CleanPlate: {
      const QImage& source = layer.Source == LayerSource::LoweredBody ? document.LoweredBody : document.CleanPlate;
      const QImage picture = source.convertToFormat(QImage::Format_RGBA8888);
      return EncodePng([&](int32_t y) { return picture.constScanLine(y); }, width, height, 4);
    }
  }
  // Reached only for a source without a case above; BuildProject then gives up on the empty
  // picture.
  return {};
}

// Meant for failed reads only: everything except TooLarge, even Ok, becomes Unreadable, so callers
// compare with Ok first.
ProjectError ErrorOf(ZipReader::Read read) {
  return read == ZipReader::Read::TooLarge ? ProjectError::TooLarge : ProjectError::Unreadable;
}

}  // namespace

// Accepts relative names with forward slashes and no part that is exactly "..". So "data/../x" is
// refused, while "a..b" passes because whole parts are compared.
bool SafeEntryName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
      name.find(':') != std::string::npos)
    return false;
  size_t start = 0;
  while (start <= name.size()) {
    // Without a further slash find gives npos, which min turns into the end of the name. "data/.."
    // is thus cut into 0 to 4 and 5 to 7, and the second part is refused.
    const size_t end = std::min(name.find('/', start), name.size());
    if (name.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  return true;
}

QByteArray BuildProject(const ProjectDocument& document, const QImage& merged) {
  std::vector<ZipEntryOut> entries;
  // Must stay the first entry: ReadProject rejects a file whose entry 0 has another name.
  entries.push_back({"mimetype", QByteArray(MimeType), false});
  entries.push_back({StackEntry, WriteStackXml(document), true});
  // The pointers collected below lead into this layout, so it must outlive the packing and stay
  // unchanged.
  const StackLayout layout = LayoutOf(document);
  std::vector<const StackEntryOut*> layers;
  for (const auto* part : {&layout.Lowering, &layout.Picture, &layout.Working})
    for (const StackEntryOut& layer : *part) layers.push_back(&layer);
  // Autosave passes a null picture and so gets the photo's colours here.
  const QImage picture = (merged.isNull() ? PhotoPicture(document) : merged)
                             .convertToFormat(QImage::Format_RGB888);
  // The pictures are packed side by side: each is independent and most of the time.
  std::vector<QByteArray> packed(layers.size());
  QByteArray mergedPng, thumbnailPng;
  const size_t tasks = layers.size() + 2;
  // Task 0 is the merged picture, the last one the thumbnail, and those between are the layers
  // shifted by one: 5 layers make 7 tasks, with layer 0 in task 1. Each task writes only its own
  // result, so no lock is needed.
  SideBySide(tasks, [&](size_t task, size_t) {
    if (task == 0) {
      mergedPng = PngOf(picture);
    } else if (task <= layers.size()) {
      packed[task - 1] = StackLayerPng(document, *layers[task - 1]);
    } else {
      // Smooth scaling may hand back another pixel format, and PngOf reads three bytes a pixel,
      // hence the second conversion.
      thumbnailPng = PngOf(picture.scaled(ThumbnailSide, ThumbnailSide, Qt::KeepAspectRatio,
                                          Qt::SmoothTransformation)
                               .convertToFormat(QImage::Format_RGB888));
    }
  });
  for (size_t i = 0; i < layers.size(); ++i) entries.push_back({layers[i]->Src, packed[i], false});
  entries.push_back({"Thumbnails/thumbnail.png", thumbnailPng, false});
  entries.push_back({"mergedimage.png", mergedPng, false});
  entries.push_back({OwnRecordEntry, WriteOwnRecord(document), true});
  // Elements without a picture of their own are skipped, as the check below would take their empty
  // data for a failed packing.
  for (size_t i = 0; i < document.OwnPictures.size(); ++i)
    if (!document.OwnPictures[i].isEmpty())
      entries.push_back({OwnPictureEntry(i), document.OwnPictures[i], false});
  // One picture that could not be packed fails the whole project, rather than leaving a file with
  // a hole in it.
  for (const ZipEntryOut& entry : entries)
    if (entry.Data.isEmpty()) return {};
  return BuildZip(entries);
}

// QSaveFile writes to a temporary file and renames it over the old one in commit, so until then a
// failure leaves the earlier project as it was.
SaveResult WriteProject(const QString& path, const QByteArray& archive) {
  if (archive.isEmpty()) return {false, QStringLiteral("The project could not be packed.")};
  QSaveFile file(path);
  // Unbuffered: a small file kept in Qt's buffer meets a full disk only when it is
  // closed, where the failure is lost and commit puts an empty file in the old one's
  // place. Written straight through, the failure comes back here.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return {false, file.errorString()};
  if (file.write(archive) != archive.size()) {
    // Taken before cancelWriting, which sets an error text of its own.
    const QString reason = file.errorString();
    file.cancelWriting();
    return {false, reason};
  }
  if (!file.commit()) return {false, file.errorString()};
  return {true, {}};
}

LoadedProject ReadProject(const QString& path) {
  LoadedProject loaded;
  // Empties the document on every failure, so the caller never sees a half-read one.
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
  // An archive without either record, such as a drawing from another program, counts as foreign
  // and not as damaged.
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
  int version = 0;
  if (!ParseOwnRecord(bytes, document, ownEntries, &version)) return fail(ProjectError::Foreign);

  // The two records must agree on the size, and the limit is applied before any layer is unpacked:
  // 2048 x 2048 x 4 bytes is 16 MB for each.
  if (document.DocWidth != stack->Width || document.DocHeight != stack->Height ||
      document.DocWidth > SizeLimit || document.DocHeight > SizeLimit)
    return fail(ProjectError::WrongSize);
  if (const ProjectError error = CheckRecordValues(document, ownEntries); error != ProjectError::None)
    return fail(error);

  // Since version 2 the photo layer is opaque and its alpha lies apart.
  const bool alphaApart = version >= 2;
  // Indexed like LayerEntries, then the photo's alpha; a layer the file's version does
  // not hold yet is made from the others below.
  std::vector<const char*> names;
  // Layers newer than the file get a null name instead of being left out, so positions still match
  // LayerEntries.
  for (const LayerEntry& entry : LayerEntries) names.push_back(entry.Since <= version ? entry.Name : nullptr);
  if (alphaApart) names.push_back(PhotoAlphaName);
  // The last layer of a name counts: the working layers lie at the bottom of the stack.
  std::vector<size_t> indices(names.size());
  for (size_t k = 0; k < names.size(); ++k) {
    if (names[k] == nullptr) continue;
    const StackLayer* found = nullptr;
    for (const StackLayer& layer : stack->Layers)
      if (layer.Name == names[k]) found = &layer;
    if (!found) return fail(ProjectError::MissingLayer);
    if (!SafeEntryName(found->Src)) return fail(ProjectError::UnsafePath);
    const std::optional<size_t> index = zip.Find(found->Src);
    if (!index) return fail(ProjectError::MissingLayer);
    indices[k] = *index;
  }
  // Unpacked one at a time (the archive is not shared between threads) and decoded side
  // by side: one layer is unpacked while another is decoded.
  std::vector<uint8_t> photoAlpha;
  // The index just past the table is the photo's alpha. Every task gets a different vector, so
  // decoding needs no lock.
  const auto into = [&](size_t k) -> std::vector<uint8_t>& {
    return k < LayerEntries.size() ? document.Layers[k] : photoAlpha;
  };
  std::mutex archive;
  std::vector<ZipReader::Read> reads(names.size(), ZipReader::Read::Ok);
  std::vector<PngDecode> decoded(names.size(), PngDecode::Ok);
  SideBySide(names.size(), [&](size_t k, size_t) {
    if (names[k] == nullptr) return;
    QByteArray packed;
    {
      const std::lock_guard<std::mutex> lock(archive);
      reads[k] = zip.Extract(indices[k], MaxPictureEntry, packed);
    }
    if (reads[k] == ZipReader::Read::Ok)
      decoded[k] = DecodeRgbaPng(packed, document.DocWidth, document.DocHeight, into(k));
  });
  // Judged only after all tasks are done and in table order, so the error reported does not depend
  // on which thread finished first.
  for (const ZipReader::Read read : reads)
    if (read != ZipReader::Read::Ok) return fail(ErrorOf(read));
  for (const PngDecode outcome : decoded) {
    if (outcome == PngDecode::WrongSize) return fail(ProjectError::WrongSize);
    if (outcome == PngDecode::Damaged) return fail(ProjectError::Unreadable);
  }
  if (alphaApart) {
    std::vector<uint8_t>& photo = document.Layers[IndexOf(LayerRole::Photo)];
    // Replaces the 255 that decoding gave the opaque photo. Both vectors have the same length,
    // having been decoded at the document's size.
    for (size_t i = 3; i < photo.size(); i += 4) photo[i] = photoAlpha[i];
  }
  // Has to wait until the paint layer is decoded, because its alpha tells which pixels to colour.
  if (names[IndexOf(LayerRole::PaintColours)] == nullptr) RecallPaintColours(document);

  // Sized by the placed elements but filled by position in ownEntries, which therefore must not be
  // the longer list.
  document.OwnPictures.assign(document.PlacedElements.size(), {});
  uint64_t ownBytes = 0;
  for (size_t i = 0; i < ownEntries.size(); ++i) {
    if (ownEntries[i].empty()) continue;
    const std::optional<size_t> index = zip.Find(ownEntries[i]);
    if (!index) return fail(ProjectError::MissingLayer);
    QByteArray& png = document.OwnPictures[i];
    // A picture may use no more than what the earlier ones left of the total: with 10 MB left, 10
    // MB is its limit even if MaxPictureEntry is higher.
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
