// One document layer: RGBA rows in memory, mirrored on the card as up to 8 x 8 tiles of
// 256 x 256. Tools change Rows directly and either mark the tiles they touched dirty or
// upload everything; the compositor draws the tile textures.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "LayerRows.h"

class QImage;

// Where tiles live on the card. The program's GL start-up installs the GL textures; the
// pixel tests use a recording fake, so nothing but the upload needs a context.
class TileTextures {
 public:
  virtual ~TileTextures() = default;
  // A new texture for one tile: nearest filtering, clamped, transparent black until
  // its first upload (which follows every SetSize at once).
  virtual int32_t Create() = 0;
  // Replaces the whole image of `texture` with `scratch` (256 x 256 x 4 bytes).
  virtual void Upload(int32_t texture, const uint8_t* scratch) = 0;
  virtual void Delete(int32_t texture) = 0;
};

// What all layers share: the one work plane and where the last SetSize's padded size is
// kept (the editor state's LayerPaddedWidth and LayerPaddedHeight).
struct LayerUnit {
  static constexpr int32_t PlaneStride = 2049 * 4;  // bytes per plane row
  static constexpr int32_t PlaneRows = 2049;
  std::vector<uint8_t> ScratchPlane;  // 2049 rows of PlaneStride bytes, allocated on first use
  int32_t* LayerPaddedWidth = nullptr;
  int32_t* LayerPaddedHeight = nullptr;
  TileTextures* Tiles = nullptr;  // none: the layers keep pixels only, no textures
};

class TBuffor_Rysowania {
 public:
  static constexpr int32_t TileSize = 256;
  static constexpr int32_t MaxTiles = 8;

  // Create: no pixels, no textures.
  explicit TBuffor_Rysowania(LayerUnit& unit);
  ~TBuffor_Rysowania();
  TBuffor_Rysowania(const TBuffor_Rysowania&) = delete;
  TBuffor_Rysowania& operator=(const TBuffor_Rysowania&) = delete;

  // Sizes are held within 0..2048 (the 8 x 8 grid); callers stay inside it anyway.
  void SetSize(int32_t width, int32_t height);
  void Release();
  bool IsEmpty() const { return PaddedWidth < 0; }

  void CopyAlpha(const TBuffor_Rysowania& source);
  void CopyInverseAlpha(const TBuffor_Rysowania& source);
  void FillInterior(uint8_t red, uint8_t green, uint8_t blue);
  void MarkTileDirty(int32_t tx, int32_t ty);
  void UploadTiles(bool onlyDirty);
  void Fill(uint32_t value);
  void CopyToPlane();
  void MirrorHorizontally();
  // r < 0 changes nothing.
  void ErodeFeatherAlpha(int32_t r);
  // bitmap: any QImage; its pixels are read as 24-bit colour.
  void LoadFromBitmap(const QImage& bitmap, bool resize);

  // Pixel (x, y): Rows[y][x * 4 + 0..3] = red, green, blue, alpha.
  uint8_t* Pixel(int32_t x, int32_t y) { return Rows[y].data() + x * 4; }
  const uint8_t* Pixel(int32_t x, int32_t y) const { return Rows[y].data() + x * 4; }

  // Column-major: tile (tx, ty) is entry tx * 8 + ty; -1 = no texture.
  std::array<int32_t, MaxTiles * MaxTiles> Textures;
  // Row-major: tile (tx, ty) is entry ty * 8 + tx.
  std::array<uint8_t, MaxTiles * MaxTiles> Dirty;
  // PaddedHeight + 1 rows of (PaddedWidth + 1) * 4 bytes; Rows[y].data() is row y.
  LayerRows Rows;
  std::vector<uint8_t> Scratch;  // one tile, 256 rows of 1024 bytes, top row first
  int32_t Width = -1, Height = -1;
  int32_t PaddedHeight = -1, PaddedWidth = -1;
  int32_t TilesAcross = 0, TilesDown = 0;
  // Changes whenever the textures may show something else: sized, released or uploaded.
  // What the compositor draws is the textures, so this tells the render tick whether a
  // layer can look different since its last frame.
  uint64_t Revision = 0;

 private:
  TileTextures& Tiles() const;

  LayerUnit& unit_;
};
