// Reading the element catalogue: the group list, each group's picture list and the
// thumbnails at start-up; the full pictures only when a picture is first placed. The
// reading is plain file work; making textures is handed to the caller, which owns the
// GL context, so all of this runs headless under test.
#pragma once

#include <QImage>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "CatalogueRecords.h"

struct EditorState;

namespace catalogue {

// A PNG file with its alpha channel; none when the file is missing or not a readable PNG.
// The format is fixed by the name, never sniffed from the content.
using PngReader = std::function<std::optional<QImage>(const std::string& path)>;
std::optional<QImage> ReadPngFile(const std::string& path);

// Reads the whole catalogue from the group list file at `path`, replacing `catalogue`.
// A missing list gives no groups. The first picture whose thumbnail cannot be read ends
// the reading silently: what came before stays, everything after keeps its empty values.
void LoadCatalogue(std::vector<CatalogueGroup>& catalogue, const std::string& path,
                   const PngReader& read = ReadPngFile);

// The picture at (group, picture), or null when the catalogue has no such picture.
CataloguePicture* PictureAt(std::vector<CatalogueGroup>& catalogue, int32_t group,
                            int32_t picture);
const CataloguePicture* PictureAt(const std::vector<CatalogueGroup>& catalogue, int32_t group,
                                  int32_t picture);

// Makes a texture of a decoded picture; the GL side passes TextureFromGraphic.
using TextureMaker = std::function<int32_t(const QImage& picture)>;

struct TextureLoad {
  enum Outcome { Loaded, NoPicture, Missing, Unreadable } Result = Loaded;
  std::string Path;  // the file that failed
};

// Makes sure the picture's textures exist. The full picture comes from
// data\<group>\big\<picture>.png under appDir; with `withGrey` (the sticker tool group)
// its grey variant from data\<group>\gray\ too, otherwise GreyTexture is Texture. A
// loaded picture is not read again. On failure nothing changes and no texture is made,
// so the next placement reads the files again.
TextureLoad LoadPictureTextures(std::vector<CatalogueGroup>& catalogue, const std::string& appDir,
                                int32_t group, int32_t picture, bool withGrey,
                                const TextureMaker& make, const PngReader& read = ReadPngFile);
// The same for the editor's catalogue, reading grey variants in the sticker tool group.
TextureLoad LoadPictureTextures(EditorState& state, int32_t group, int32_t picture,
                                const TextureMaker& make, const PngReader& read = ReadPngFile);

}  // namespace catalogue
