/*
 * Keeps the clean plate in step with the two lowering layers by fingerprint instead of change
 * flags. RefreshPlate hashes the body's colours and the surroundings' alpha, stops if the result
 * equals the one stored with the plate, and otherwise marks the hole, has FillBehind fill it and
 * stores the new fingerprint. PlatePicture copies out the plate as last made, so a refresh has to
 * come first.
 */
#include "LoweringPlate.h"

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "CleanPlate.h"
#include "LayerTiles.h"

namespace lowering {

namespace {

// The body's softened edge lies up to seven rows inside the surroundings' edge and its own
// antialiased edge a row further: room to spare below the whole lowering.
constexpr int32_t EdgeRows = 16;

// The exact size match is what lets the loops below index both layers' rows by document
// coordinates without further checks.
bool Prepared(const DocumentState& document) {
  const auto documentSized = [&](const TBuffor_Rysowania& layer) {
    return !layer.IsEmpty() && layer.Width == document.DocWidth && layer.Height == document.DocHeight;
  };
  return document.LowerAmount >= 0.0f && document.DocWidth > 0 && document.DocHeight > 0 &&
         documentSized(document.SnapshotLayer) && documentSized(document.SurroundLayer);
}

// Bytes from one row to the next, one pixel more than the padded width: 1024 gives 4100.
// FillBehind receives only the first row's address and this step, so a layer's rows must lie
// evenly spaced in one block.
ptrdiff_t Stride(const TBuffor_Rysowania& layer) { return static_cast<ptrdiff_t>(layer.PaddedWidth + 1) * 4; }

}  // namespace

int32_t PlateReach(int32_t docHeight) {
  // A fifth of the height, rounded up, plus the margin: 1001 rows give 201 + 16 = 217.
  return static_cast<int32_t>(std::ceil(static_cast<double>(docHeight) / 5.0)) + EdgeRows;
}

uint64_t PlateSource(const DocumentState& document) {
  if (!Prepared(document)) return 0;
  // Two pixels a word: the body layer's red, green and blue with the surroundings' alpha.
  constexpr uint64_t ColourBytes = 0x00FFFFFF00FFFFFFull;
  // Four lanes, so that the multiplications of neighbouring words overlap.
  std::array<uint64_t, 4> lanes{0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull,
                                static_cast<uint64_t>(document.DocWidth) << 32 | static_cast<uint32_t>(document.DocHeight)};
  const auto mix = [](uint64_t& lane, uint64_t word) {
    lane = (lane ^ word) * 0xFF51AFD7ED558CCDull;
    // Multiplication carries differences only upwards; the shift brings them back into the low
    // bits.
    lane ^= lane >> 29;
  };
  const size_t rowBytes = static_cast<size_t>(document.DocWidth) * 4;
  for (int32_t y = 0; y < document.DocHeight; ++y) {
    const uint8_t* body = document.SnapshotLayer.Rows[y].data();
    const uint8_t* around = document.SurroundLayer.Rows[y].data();
    size_t k = 0;
    for (; k + 8 <= rowBytes; k += 8) {
      uint64_t colours = 0, alphas = 0;
      std::memcpy(&colours, body + k, 8);
      std::memcpy(&alphas, around + k, 8);
      mix(lanes[(k / 8) % 4], (colours & ColourBytes) | (alphas & ~ColourBytes));
    }
    // An odd width leaves one pixel over. At width 5, two words go to lanes 0 and 1 and the last
    // pixel to lane 3.
    if (k < rowBytes) {
      uint32_t colour = 0, alpha = 0;
      std::memcpy(&colour, body + k, 4);
      std::memcpy(&alpha, around + k, 4);
      mix(lanes[3], (colour & 0x00FFFFFFu) | (alpha & 0xFF000000u));
    }
  }
  uint64_t source = 0;
  for (uint64_t lane : lanes) mix(source, lane);
  // 0 is kept for "not prepared", so a hash that happens to be 0 becomes 1.
  return source == 0 ? 1 : source;
}

void RefreshPlate(DocumentState& document) {
  const uint64_t source = PlateSource(document);
  // Without a prepared lowering the old plate and its fingerprint are left as they are.
  if (source == 0 || source == document.CleanPlateSource) return;
  const int32_t w = document.DocWidth, h = document.DocHeight;
  TBuffor_Rysowania& plate = document.CleanPlate;
  if (plate.IsEmpty() || plate.Width != w || plate.Height != h) plate.SetSize(w, h);
  // To invent: wherever the surroundings let the layer under them show.
  std::vector<uint8_t> hole(static_cast<size_t>(w) * h);
  for (int32_t y = 0; y < h; ++y) {
    const uint8_t* around = document.SurroundLayer.Rows[y].data();
    // Partly covered pixels count as hole too: alpha 254 gives 1, only 255 gives 0.
    for (int32_t x = 0; x < w; ++x) hole[static_cast<size_t>(y) * w + x] = around[4 * x + 3] < 255;
  }
  const TBuffor_Rysowania& body = document.SnapshotLayer;
  vision::FillBehind({{body.Rows[0].data(), w, h, Stride(body)}, hole.data(), PlateReach(h)},
                     {plate.Rows[0].data(), w, h, Stride(plate)});
  model::MarkAllTilesDirty(plate);
  document.CleanPlateSource = source;
}

QImage PlatePicture(const DocumentState& document) {
  const TBuffor_Rysowania& plate = document.CleanPlate;
  if (document.CleanPlateSource == 0 || plate.IsEmpty() || plate.Width != document.DocWidth ||
      plate.Height != document.DocHeight)
    return {};
  QImage picture(plate.Width, plate.Height, QImage::Format_RGBA8888);
  for (int32_t y = 0; y < plate.Height; ++y)
    std::memcpy(picture.scanLine(y), plate.Rows[y].data(), static_cast<size_t>(plate.Width) * 4);
  return picture;
}

}  // namespace lowering
