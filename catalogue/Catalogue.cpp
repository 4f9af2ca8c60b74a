#include "Catalogue.h"

#include <QImageReader>
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <string_view>

#include "AppPaths.h"
#include "IniFile.h"
#include "zmienne.h"

namespace catalogue {

namespace {

// An integer key as the platform's ini reader gives it: the fallback when the key is
// missing or its value is not a whole decimal number.
int32_t ReadInt(const IniFile& ini, std::string_view section, const std::string& key,
                int32_t fallback) {
  const std::string text = ini.ReadString(section, key);
  int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  return (text.empty() || error != std::errc{} || at != end) ? fallback : value;
}

// The folder holding the file at `path`, ending with '/'.
std::string FolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? std::string("./") : folder + '/';
}

// Reads one group's list and thumbnails into `group`; false at the first thumbnail that
// cannot be read, leaving the failing picture and those after it as they are.
bool LoadGroup(CatalogueGroup& group, const std::string& dir, const PngReader& read) {
  const auto list = IniFile::Open(DataPath(dir, group.Name + "\\data.ini"));
  const int32_t count = std::max(ReadInt(*list, "data", "NbPics", 0), 0);
  group.PictureCount = count;
  group.FirstVisible = 0;
  // Pictures not reached keep empty values: no name, no sizes, no thumbnail.
  group.Pictures.assign(count, CataloguePicture{{}, 0, 0, 0, 0, false, -1, -1, {}});
  for (int32_t j = 1; j <= count; ++j) {
    CataloguePicture& picture = group.Pictures[j - 1];
    const std::string key = "pic" + std::to_string(j);
    picture.Name = list->ReadString("pics", key);
    picture.Width = ReadInt(*list, "pics", key + "w", 512);
    picture.Height = ReadInt(*list, "pics", key + "h", 512);
    picture.RimDiameter = std::max(ReadInt(*list, "pics", key + "rim", 0), 0);
    picture.Loaded = false;
    std::optional<QImage> thumbnail =
        read(DataPath(dir, group.Name + "\\small\\" + picture.Name + "m.png"));
    if (!thumbnail) return false;
    picture.Thumbnail = std::move(*thumbnail);
  }
  return true;
}

std::string PicturePath(const std::string& appDir, const std::string& group,
                        const char* folder, const std::string& picture) {
  return DataPath(appDir, "data\\" + group + "\\" + folder + "\\" + picture + ".png");
}

TextureLoad Failure(const std::string& path) {
  return {std::filesystem::is_regular_file(path) ? TextureLoad::Unreadable : TextureLoad::Missing,
          path};
}

}  // namespace

std::optional<QImage> ReadPngFile(const std::string& path) {
  QImageReader reader(QString::fromStdString(path), "png");
  reader.setAutoDetectImageFormat(false);
  QImage picture = reader.read();
  if (picture.isNull()) return std::nullopt;
  return picture;
}

void LoadCatalogue(std::vector<CatalogueGroup>& catalogue, const std::string& path,
                   const PngReader& read) {
  const auto groups = IniFile::Open(path);
  const int32_t count = std::max(ReadInt(*groups, "data", "NbGroups", 0), 0);
  catalogue.assign(count, CatalogueGroup{});
  const std::string dir = FolderOf(path);
  for (int32_t i = 1; i <= count; ++i) {
    CatalogueGroup& group = catalogue[i - 1];
    group.Name = groups->ReadString("groups", "group" + std::to_string(i));
    if (!LoadGroup(group, dir, read)) return;
  }
}

CataloguePicture* PictureAt(std::vector<CatalogueGroup>& catalogue, int32_t group,
                            int32_t picture) {
  const auto& constant = catalogue;
  return const_cast<CataloguePicture*>(PictureAt(constant, group, picture));
}

const CataloguePicture* PictureAt(const std::vector<CatalogueGroup>& catalogue, int32_t group,
                                  int32_t picture) {
  if (group < 0 || group >= static_cast<int32_t>(catalogue.size())) return nullptr;
  const CatalogueGroup& g = catalogue[group];
  // A group cut short by a failed read holds fewer records than its count says.
  const int32_t count = std::min(g.PictureCount, static_cast<int32_t>(g.Pictures.size()));
  if (picture < 0 || picture >= count) return nullptr;
  return &g.Pictures[picture];
}

TextureLoad LoadPictureTextures(std::vector<CatalogueGroup>& catalogue, const std::string& appDir,
                                int32_t group, int32_t picture, bool withGrey,
                                const TextureMaker& make, const PngReader& read) {
  CataloguePicture* entry = PictureAt(catalogue, group, picture);
  if (entry == nullptr) return {TextureLoad::NoPicture, {}};
  if (entry->Loaded) return {};
  const std::string& groupName = catalogue[group].Name;
  // Both files are read before any texture is made, so a missing grey variant leaves no
  // orphaned texture behind for the retry to duplicate.
  const std::string bigPath = PicturePath(appDir, groupName, "big", entry->Name);
  const std::optional<QImage> big = read(bigPath);
  if (!big) return Failure(bigPath);
  std::optional<QImage> grey;
  if (withGrey) {
    const std::string greyPath = PicturePath(appDir, groupName, "gray", entry->Name);
    grey = read(greyPath);
    if (!grey) return Failure(greyPath);
  }
  entry->BigWidth = big->width();
  entry->BigHeight = big->height();
  entry->Texture = make(*big);
  entry->GreyTexture = grey ? make(*grey) : entry->Texture;
  entry->Loaded = true;
  return {};
}

TextureLoad LoadPictureTextures(EditorState& state, int32_t group, int32_t picture,
                                const TextureMaker& make, const PngReader& read) {
  return LoadPictureTextures(state.Catalogue, state.AppDir, group, picture,
                             state.Tools.CurrentGroup == "NAKLEJKI", make, read);
}

}  // namespace catalogue
