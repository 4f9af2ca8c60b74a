#include "FuzzTargets.h"

#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "IniFile.h"
#include "LayerPng.h"
#include "PhotoOrientation.h"
#include "PictureCodecs.h"
#include "ProjectArchive.h"
#include "ProjectXml.h"
#include "SdlMixerAudio.h"
#include "StickerPicture.h"

namespace fuzz {
namespace {

// The picture, project and music readers take a file name: each input is written to a
// file of a private folder (in memory where /dev/shm exists), the same name every time.
class InputFolder {
 public:
  InputFolder() {
    const char* base = QDir(QStringLiteral("/dev/shm")).exists() ? "/dev/shm" : nullptr;
    if (!base) base = std::getenv("TMPDIR");
    std::string pattern = std::string(base ? base : "/tmp") + "/restyler-fuzz-XXXXXX";
    if (mkdtemp(pattern.data())) folder_ = QString::fromStdString(pattern);
  }
  ~InputFolder() {
    if (!folder_.isEmpty()) QDir(folder_).removeRecursively();
  }
  QString Write(const char* name, const uint8_t* data, size_t size) const {
    const QString path = folder_ + u'/' + QLatin1String(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    if (file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) !=
        static_cast<qint64>(size))
      std::abort();
    return path;
  }

 private:
  QString folder_;
};

const InputFolder& Folder() {
  static const InputFolder folder;
  return folder;
}

// A picture that is said to have loaded must be one: of the promised format and size.
void CheckLoaded(const LoadedPicture& loaded, bool alphaAllowed) {
  if (loaded.Error != PictureError::None) {
    if (!loaded.Picture.isNull()) std::abort();
    return;
  }
  const QImage& picture = loaded.Picture;
  if (picture.isNull()) std::abort();
  const bool rgb = picture.format() == QImage::Format_RGB888;
  const bool rgba = alphaAllowed && picture.format() == QImage::Format_RGBA8888;
  if (!rgb && !rgba) std::abort();
  if (int64_t{picture.width()} * picture.height() > MaxPicturePixels) std::abort();
}

}  // namespace

int Jpeg(const uint8_t* data, size_t size) {
  const QString path = Folder().Write("input.jpg", data, size);
  // The orientation is read from any file, decodable or not.
  const Orientation orientation = ExifOrientationOf(path);
  if (static_cast<int>(orientation) < 1 || static_cast<int>(orientation) > 8) std::abort();
  CheckLoaded(LoadPicture(path), false);
  return 0;
}

int Png(const uint8_t* data, size_t size) {
  const QString path = Folder().Write("input.png", data, size);
  // Both ways a PNG is read: flattened for a photo, kept transparent for a sticker.
  if (size % 2)
    CheckLoaded(LoadPictureKeepingAlpha(path), true);
  else
    CheckLoaded(LoadPicture(path), false);
  return 0;
}

int Bmp(const uint8_t* data, size_t size) {
  CheckLoaded(LoadPicture(Folder().Write("input.bmp", data, size)), false);
  return 0;
}

int Sticker(const uint8_t* data, size_t size) {
  // The first byte chooses the kind the dropped file is named as.
  if (size < 1) return 0;
  static const char* const names[] = {"sticker.png", "sticker.jpg", "sticker.bmp"};
  const LoadedSticker loaded = LoadSticker(Folder().Write(names[data[0] % 3], data + 1, size - 1));
  if (loaded.Refusal.Error == PictureError::None) {
    const QImage& texture = loaded.Sticker.Texture;
    if (texture.isNull() || texture.width() > MaxStickerSide || texture.height() > MaxStickerSide)
      std::abort();
  }
  return 0;
}

int Project(const uint8_t* data, size_t size) {
  const project::LoadedProject loaded = project::ReadProject(Folder().Write("input.ora", data, size));
  if (loaded.Error == project::ProjectError::None) {
    const project::ProjectDocument& document = loaded.Document;
    const size_t bytes = static_cast<size_t>(document.DocWidth) * static_cast<size_t>(document.DocHeight) * 4;
    for (const std::vector<uint8_t>& layer : document.Layers)
      if (layer.size() != bytes) std::abort();
    if (document.OwnPictures.size() != document.PlacedElements.size()) std::abort();
  }
  return 0;
}

int ProjectXml(const uint8_t* data, size_t size) {
  const QByteArray xml = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  (void)project::ParseStackXml(xml);
  project::ProjectDocument document;
  std::vector<std::string> ownPictures;
  if (project::ParseOwnRecord(xml, document, ownPictures) &&
      ownPictures.size() != document.PlacedElements.size())
    std::abort();
  return 0;
}

int LayerPng(const uint8_t* data, size_t size) {
  // The size a layer must have comes from the document; taking it from the header, where
  // it is a document's, lets the decoder go past its size check.
  int32_t width = 8, height = 8;
  if (size >= 24) {
    const auto be32 = [data](size_t at) {
      return static_cast<uint32_t>(data[at]) << 24 | static_cast<uint32_t>(data[at + 1]) << 16 |
             static_cast<uint32_t>(data[at + 2]) << 8 | data[at + 3];
    };
    const uint32_t w = be32(16), h = be32(20);
    if (w >= 1 && w <= 2048 && h >= 1 && h <= 2048) {
      width = static_cast<int32_t>(w);
      height = static_cast<int32_t>(h);
    }
  }
  std::vector<uint8_t> rgba;
  const QByteArray png = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  if (project::DecodeRgbaPng(png, width, height, rgba) == project::PngDecode::Ok &&
      rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
    std::abort();
  return 0;
}

int Ini(const uint8_t* data, size_t size) {
  // A language file is opened by name and read a key at a time, as the program does.
  const std::shared_ptr<IniFile> ini = IniFile::Open(Folder().Write("lang.ini", data, size).toStdString());
  if (!ini) std::abort();
  for (const char* key : {"Tooltip1", "Msg1", "", "=", " strings "})
    (void)ini->ReadString("Strings", key);
  (void)ini->HasSection("strings");
  // The same bytes through the in-memory route, which must agree with the file.
  const std::shared_ptr<IniFile> same =
      IniFile::FromBytes(std::string_view(reinterpret_cast<const char*>(data), size));
  if (same->ReadString("Strings", "Msg1") != ini->ReadString("Strings", "Msg1")) std::abort();
  return 0;
}

int Music(const uint8_t* data, size_t size) {
  // The player's own check before it plays: the file exists, and the decoder library,
  // chosen by the file's content, opens it. One device for the whole run, as the program has.
  static const std::unique_ptr<audio::AudioLibrary> library = [] {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return audio::BindSdlMixer();
  }();
  static const std::unique_ptr<audio::AudioDevice> device =
      library ? library->OpenDevice("", "") : nullptr;
  if (!device) return 0;
  const std::string path = Folder().Write("track.mp3", data, size).toStdString();
  (void)library->OpenSound(device.get(), library->OpenSampleSource(path), true);
  return 0;
}

}  // namespace fuzz
