#include "dbuff.h"

#include <QImage>
#include <algorithm>
#include <bit>
#include <cstring>

namespace {

constexpr int32_t Tile = TBuffor_Rysowania::TileSize;
constexpr int32_t TileRowBytes = Tile * 4;
constexpr int32_t MaxSide = Tile * TBuffor_Rysowania::MaxTiles;
constexpr size_t PlaneBytes = static_cast<size_t>(LayerUnit::PlaneRows) * LayerUnit::PlaneStride;

int32_t PaddedToTiles(int32_t size) { return ((size + Tile - 1) / Tile) * Tile; }

void CopyRowToPlane(uint8_t* plane, const uint8_t* row, int32_t y, int32_t width) {
  std::memcpy(plane + static_cast<size_t>(y) * LayerUnit::PlaneStride, row, static_cast<size_t>(width) * 4);
}

// Truncating division by a fixed divisor as a multiply and a shift, exact for every
// numerator up to the given maximum: with m = floor(2^k / d) + 1 the error of n * m / 2^k
// against n / d stays below 1 / d while n * d < 2^k, so the floor is the quotient.
// A hardware division per pixel costs more than the rest of a box pass.
class ExactDivider {
 public:
  ExactDivider(uint32_t divisor, uint32_t maxNumerator) {
    const uint64_t bound = static_cast<uint64_t>(maxNumerator) * divisor;
    while (shift_ < 63 && (uint64_t{1} << shift_) <= bound) ++shift_;
    multiplier_ = (uint64_t{1} << shift_) / divisor + 1;
  }
  // n * m < (maxNumerator / divisor + 1) * 2^k: within 64 bits for every box that fits a layer.
  uint32_t operator()(uint32_t n) const { return static_cast<uint32_t>((n * multiplier_) >> shift_); }

 private:
  int shift_ = 1;
  uint64_t multiplier_ = 0;
};

// Alpha of the pixel whose four bytes start at `pixel` (red, green, blue, alpha in memory:
// alpha is the high byte of the little-endian word). A whole-word load keeps the column
// loop free of byte gathers.
inline uint32_t AlphaOf(const uint8_t* pixel) {
  static_assert(std::endian::native == std::endian::little);
  uint32_t word;
  std::memcpy(&word, pixel, 4);
  return word >> 24;
}

// One box pass of the erode-and-feather: every pixel at least `half` away from each edge
// gets the mean alpha (truncated) of the (2 half + 1)-square around it, read from the
// plane. Column sums slide down the rows and the window sum slides along each row, so a
// pixel costs a few additions and one division whatever the box size; the sums are
// exact, so the result equals summing every box directly.
void BoxAlphaPass(TBuffor_Rysowania& layer, const uint8_t* plane, int32_t half) {
  const int32_t width = layer.Width, height = layer.Height;
  if (half < 0 || half > (std::min(width, height) - 1) / 2) return;  // the box does not fit
  const int32_t side = 2 * half + 1;
  const uint32_t area = static_cast<uint32_t>(side) * static_cast<uint32_t>(side);
  const ExactDivider mean(area, area * 255);
  const auto planeRow = [plane](int32_t y) { return plane + static_cast<size_t>(y) * LayerUnit::PlaneStride; };

  // At most 2047 * 2047 * 255 per window: uint32 never overflows. The column sums run in
  // blocks of a fixed length so the compiler turns them into vector code; the columns of
  // the last block past Width (still inside a plane row) are summed but never read.
  constexpr int32_t Block = 16;
  static_assert(MaxSide % Block == 0 && MaxSide * 4 <= LayerUnit::PlaneStride);
  const int32_t blocks = (width + Block - 1) / Block;
  std::array<uint32_t, MaxSide> columns{};
  for (int32_t y = 0; y < side; ++y) {
    const uint8_t* row = planeRow(y);
    for (int32_t b = 0; b < blocks; ++b)
      for (int32_t i = 0; i < Block; ++i) columns[b * Block + i] += AlphaOf(row + (b * Block + i) * 4);
  }

  for (int32_t y = half; y <= height - half - 1; ++y) {
    if (y > half) {
      const uint8_t* entering = planeRow(y + half);
      const uint8_t* leaving = planeRow(y - half - 1);
      for (int32_t b = 0; b < blocks; ++b)
        for (int32_t i = 0; i < Block; ++i) {
          const int32_t x = b * Block + i;
          columns[x] += AlphaOf(entering + x * 4) - AlphaOf(leaving + x * 4);
        }
    }
    uint32_t window = 0;
    for (int32_t x = 0; x < side; ++x) window += columns[x];
    uint8_t* row = layer.Rows[y].data();
    for (int32_t x = half;; ++x) {
      row[x * 4 + 3] = static_cast<uint8_t>(mean(window));
      if (x + half + 1 >= width) break;
      window += columns[x + half + 1] - columns[x - half];
    }
  }
}

}  // namespace

TBuffor_Rysowania::TBuffor_Rysowania(LayerUnit& unit)
    : Scratch(static_cast<size_t>(TileRowBytes) * Tile, 0), unit_(unit) {
  Textures.fill(-1);
  Dirty.fill(0);
}

// Textures are not deleted here: layers outlive the GL context at program end, and
// "X2" releases them while the context is still current.
TBuffor_Rysowania::~TBuffor_Rysowania() = default;

namespace {

// Until a card is there to hold them, a layer's tiles are nowhere: -1, no texture.
class NoTileTextures : public TileTextures {
 public:
  int32_t Create() override { return -1; }
  void Upload(int32_t, const uint8_t*) override {}
  void Delete(int32_t) override {}
};

}  // namespace

TileTextures& TBuffor_Rysowania::Tiles() const {
  static NoTileTextures none;
  return unit_.Tiles != nullptr ? *unit_.Tiles : none;
}

void TBuffor_Rysowania::SetSize(int32_t width, int32_t height) {
  Release();
  // The grid holds at most 8 x 8 tiles; a larger or negative size cannot be held.
  Height = std::clamp(height, 0, MaxSide);
  Width = std::clamp(width, 0, MaxSide);
  PaddedHeight = PaddedToTiles(Height);
  PaddedWidth = PaddedToTiles(Width);
  if (unit_.LayerPaddedHeight != nullptr) *unit_.LayerPaddedHeight = PaddedHeight;
  if (unit_.LayerPaddedWidth != nullptr) *unit_.LayerPaddedWidth = PaddedWidth;
  TilesAcross = PaddedWidth / Tile;
  TilesDown = PaddedHeight / Tile;
  ++Revision;
  Rows = LayerRows(static_cast<size_t>(PaddedHeight) + 1, static_cast<size_t>(PaddedWidth + 1) * 4);
  for (int32_t tx = 0; tx < TilesAcross; ++tx)
    for (int32_t ty = 0; ty < TilesDown; ++ty)
      Textures[tx * MaxTiles + ty] = Tiles().Create();
}

void TBuffor_Rysowania::Release() {
  Rows = LayerRows();
  PaddedHeight = -1;
  PaddedWidth = -1;
  for (int32_t& texture : Textures) {
    if (texture == -1) continue;
    Tiles().Delete(texture);
    texture = -1;
    ++Revision;
  }
}

void TBuffor_Rysowania::CopyAlpha(const TBuffor_Rysowania& source) {
  if (IsEmpty() || source.IsEmpty()) return;
  const int32_t width = std::min(Width, source.Width), height = std::min(Height, source.Height);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) Pixel(x, y)[3] = source.Pixel(x, y)[3];
}

void TBuffor_Rysowania::CopyInverseAlpha(const TBuffor_Rysowania& source) {
  if (IsEmpty() || source.IsEmpty()) return;
  const int32_t width = std::min(Width, source.Width), height = std::min(Height, source.Height);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) Pixel(x, y)[3] = 255 - source.Pixel(x, y)[3];
}

void TBuffor_Rysowania::FillInterior(uint8_t red, uint8_t green, uint8_t blue) {
  if (IsEmpty()) return;
  for (int32_t y = 1; y <= Height - 2; ++y)
    for (int32_t x = 1; x <= Width - 2; ++x) {
      uint8_t* pixel = Pixel(x, y);
      pixel[0] = red;
      pixel[1] = green;
      pixel[2] = blue;
    }
}

void TBuffor_Rysowania::MarkTileDirty(int32_t tx, int32_t ty) {
  if (tx < 0 || tx > TilesAcross - 1 || ty < 0 || ty > TilesDown - 1) return;
  Dirty[ty * MaxTiles + tx] = 1;
}

void TBuffor_Rysowania::UploadTiles(bool onlyDirty) {
  if (IsEmpty()) return;  // Release keeps the tile counts, but there is nothing to send
  for (int32_t ty = 0; ty < TilesDown; ++ty)
    for (int32_t tx = 0; tx < TilesAcross; ++tx) {
      uint8_t& dirty = Dirty[ty * MaxTiles + tx];
      if (!dirty && onlyDirty) continue;
      dirty = 0;
      for (int32_t k = 0; k < Tile; ++k)
        std::memcpy(Scratch.data() + k * TileRowBytes, Rows[ty * Tile + k].data() + tx * TileRowBytes,
                    TileRowBytes);
      Tiles().Upload(Textures[tx * MaxTiles + ty], Scratch.data());
      ++Revision;
    }
}

void TBuffor_Rysowania::Fill(uint32_t value) {
  if (IsEmpty()) return;
  const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                            static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
  for (int32_t y = 0; y < Height; ++y) {
    uint8_t* row = Rows[y].data();
    for (int32_t x = 0; x < Width; ++x) std::memcpy(row + x * 4, bytes, 4);
  }
}

void TBuffor_Rysowania::CopyToPlane() {
  if (IsEmpty()) return;
  // Allocated here, once, by the first operation that works on the plane.
  if (unit_.ScratchPlane.size() < PlaneBytes) unit_.ScratchPlane.resize(PlaneBytes, 0);
  for (int32_t y = 0; y < Height; ++y) CopyRowToPlane(unit_.ScratchPlane.data(), Rows[y].data(), y, Width);
}

void TBuffor_Rysowania::MirrorHorizontally() {
  if (IsEmpty()) return;
  for (int32_t y = 0; y < Height; ++y) {
    uint8_t* row = Rows[y].data();
    for (int32_t x = 0; x <= (Width - 1) / 2; ++x)
      std::swap_ranges(row + x * 4, row + x * 4 + 4, row + (Width - 1 - x) * 4);
  }
}

void TBuffor_Rysowania::ErodeFeatherAlpha(int32_t r) {
  if (IsEmpty() || r < 0) return;
  CopyToPlane();
  BoxAlphaPass(*this, unit_.ScratchPlane.data(), r + 1);
  // The threshold and the second copy to the plane go row by row while the row is in cache.
  const int32_t width = Width, height = Height;
  for (int32_t y = 0; y < height; ++y) {
    uint8_t* row = Rows[y].data();
    const auto threshold = [row](int32_t x) {
      uint32_t pixel;
      std::memcpy(&pixel, row + x * 4, 4);
      pixel = (pixel >> 24) < 250 ? pixel & 0x00FFFFFFu : pixel;
      std::memcpy(row + x * 4, &pixel, 4);
    };
    int32_t x = 0;
    for (; x + 15 < width; x += 16)
      for (int32_t i = 0; i < 16; ++i) threshold(x + i);
    for (; x < width; ++x) threshold(x);
    CopyRowToPlane(unit_.ScratchPlane.data(), row, y, width);
  }
  BoxAlphaPass(*this, unit_.ScratchPlane.data(), r);
}

void TBuffor_Rysowania::LoadFromBitmap(const QImage& bitmap, bool resize) {
  if (resize) SetSize(bitmap.width(), bitmap.height());
  if (IsEmpty()) return;
  const QImage colours =
      bitmap.format() == QImage::Format_RGB888 ? bitmap : bitmap.convertToFormat(QImage::Format_RGB888);
  const int32_t width = std::min(Width, colours.width()), height = std::min(Height, colours.height());
  for (int32_t y = 0; y < height; ++y) {
    const uchar* source = colours.constScanLine(y);
    uint8_t* row = Rows[y].data();
    // Colour only: the alpha is the zero SetSize left, or whatever the layer held.
    for (int32_t x = 0; x < width; ++x) std::memcpy(row + x * 4, source + x * 3, 3);
  }
}
