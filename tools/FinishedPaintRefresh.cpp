/*
 * Rebuilds, ahead of a frame's upload, the picture of the paint under a finish other than Classic.
 * RefreshFinishedPaint works down a chain: photo colours give a lightness per pixel, the active
 * mask's alpha weights a measurement of that lightness, and both feed the painters that colour the
 * painted pixels. What moved in one stage decides how much of the next is redone, and the flag
 * `everything` widens the last one from touched tiles to the whole picture. Results, fingerprints
 * and noted revisions live together in state.Doc.Finished. UploadFrame keeps the order the calls
 * need: refresh, upload, note the revisions.
 */
#include "FinishedPaintRefresh.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

#include "FinishLook.h"
#include "SideBySide.h"
#include "SoftLightness.h"
#include "TileMask.h"

namespace finish {

namespace {

constexpr int32_t Tile = TBuffor_Rysowania::TileSize;
// A tile's index is ty * Grid + tx in Dirty and in the kept prints alike, so the row step stays
// Grid however few tiles a layer has across.
constexpr int32_t Grid = TBuffor_Rysowania::MaxTiles;

// These values index FinishedPaint's Seen, so a new source needs its case in SourceLayer and its
// place before SourceCount.
enum Source : size_t { Photo, Selection, PaintArea, Paint, Colours, SourceCount };

const TBuffor_Rysowania& SourceLayer(const EditorState& state, size_t source) {
  switch (source) {
    case Photo: return state.Doc.PhotoLayer;
    case Selection: return state.Doc.SelectionMask;
    case PaintArea: return state.Doc.PaintMask;
    case Paint: return state.Doc.PaintLayer;
    default: return state.Doc.PaintColourLayer;
  }
}

// The tiles of `layer` changed since `seen`: its dirty tiles, or all of them when its
// textures changed without this code seeing the change.
TileMask Changed(const TBuffor_Rysowania& layer, uint64_t seen) {
  if (layer.IsEmpty()) return {};
  if (layer.Revision != seen) return TileMask::AllOf(layer);
  TileMask tiles;
  for (int32_t ty = 0; ty < layer.TilesDown; ++ty)
    for (int32_t tx = 0; tx < layer.TilesAcross; ++tx)
      if (layer.Dirty[ty * Grid + tx] != 0) tiles.Add(tx, ty);
  return tiles;
}

struct Span {
  int32_t x0, x1, y0, y1;  // x0 <= x < x1, y0 <= y < y1
};
// Cut off at the document's edge, because layers may be padded beyond it. A tile wholly outside
// gets an end below its start, and loops over it do nothing.
Span DocumentPart(int32_t tx, int32_t ty, int32_t width, int32_t height) {
  return {tx * Tile, std::min(width, (tx + 1) * Tile), ty * Tile, std::min(height, (ty + 1) * Tile)};
}

std::vector<std::pair<int32_t, int32_t>> TilesOf(TileMask mask) {
  std::vector<std::pair<int32_t, int32_t>> tiles;
  for (int32_t ty = 0; ty < Grid; ++ty)
    for (int32_t tx = 0; tx < Grid; ++tx)
      if (mask.Has(tx, ty)) tiles.emplace_back(tx, ty);
  return tiles;
}

// FNV-1a over the words of a tile's pixels, with only the bytes `keep` selects.
uint64_t Fingerprint(const TBuffor_Rysowania& layer, Span part, uint32_t keep) {
  uint64_t hash = 0xCBF29CE484222325ull;
  for (int32_t y = part.y0; y < part.y1; ++y)
    for (int32_t x = part.x0; x < part.x1; ++x) {
      uint32_t word;
      std::memcpy(&word, layer.Pixel(x, y), 4);
      // Multiplying after each word makes the print depend on order, so two different pixels that
      // swap places change it too.
      hash = (hash ^ (word & keep)) * 0x100000001B3ull;
    }
  return hash;
}
constexpr uint32_t ColourBytes = 0x00FFFFFFu, AlphaByte = 0xFF000000u;  // little-endian RGBA

// Tiles of `changed` whose fingerprint moved; the prints are brought up to date.
TileMask Moved(const TBuffor_Rysowania& layer, TileMask changed, uint32_t keep, std::array<uint64_t, 64>& prints,
               int32_t width, int32_t height) {
  TileMask moved;
  for (const auto& [tx, ty] : TilesOf(changed)) {
    const uint64_t print = Fingerprint(layer, DocumentPart(tx, ty, width, height), keep);
    uint64_t& kept = prints[ty * Grid + tx];
    if (print != kept) moved.Add(tx, ty);
    // Storing the print here means a change is reported once only: the caller has to act on the
    // returned tiles, as the next call no longer sees them as moved.
    kept = print;
  }
  return moved;
}

void MakeLightness(EditorState& state, TileMask tiles) {
  FinishedPaint& made = state.Doc.Finished;
  const int32_t width = made.Width, height = made.Height;
  const auto list = TilesOf(tiles);
  // Tiles do not overlap, so the workers write separate elements of Lightness and need no lock.
  SideBySide(list.size(), [&](size_t i, size_t) {
    const Span part = DocumentPart(list[i].first, list[i].second, width, height);
    for (int32_t y = part.y0; y < part.y1; ++y)
      for (int32_t x = part.x0; x < part.x1; ++x) {
        const uint8_t* p = state.Doc.PhotoLayer.Pixel(x, y);
        made.Lightness[static_cast<size_t>(y) * width + x] = colour::LightnessCode(colour::OkLightnessOfBytes(p[0], p[1], p[2]));
      }
  });
}

// The area's alpha per pixel; the whole picture when the area is empty (nothing outlined).
std::vector<uint8_t> AreaWeights(const EditorState& state) {
  const FinishedPaint& made = state.Doc.Finished;
  const TBuffor_Rysowania& area = state.Doc.PaintMaskActive ? state.Doc.PaintMask : state.Doc.SelectionMask;
  std::vector<uint8_t> weights(static_cast<size_t>(made.Width) * made.Height, 255);
  // A mask that does not cover the document cannot be read for every pixel, so it counts as no
  // outline and all weights stay 255.
  if (area.IsEmpty() || area.Width < made.Width || area.Height < made.Height) return weights;
  bool any = false;
  for (int32_t y = 0; y < made.Height; ++y)
    for (int32_t x = 0; x < made.Width; ++x) {
      const uint8_t a = area.Pixel(x, y)[3];
      weights[static_cast<size_t>(y) * made.Width + x] = a;
      any = any || a != 0;
    }
  // A mask that exists but is clear everywhere also means the whole picture. This keeps the total
  // weight in MeasureArea above zero.
  if (!any) std::fill(weights.begin(), weights.end(), uint8_t{255});
  return weights;
}

// Each pixel counts by its mask alpha, so one at 51 has a fifth of the say of one at 255.
// Lightness is read back from its stored code, the same value MakeTiles later hands to the
// painters.
colour::AreaLightness MeasureArea(const FinishedPaint& made, const std::vector<uint8_t>& weights) {
  std::vector<uint64_t> histogram(colour::LightnessBins, 0);
  double weight = 0, sum = 0, sum2 = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    const uint8_t w = weights[i];
    if (w == 0) continue;
    const float L = colour::LightnessOfCode(made.Lightness[i]);
    histogram[colour::LightnessBin(L)] += w;
    weight += w;
    sum += w * static_cast<double>(L);
    sum2 += w * static_cast<double>(L) * L;
  }
  return colour::LightnessOf(histogram, weight, sum, sum2);
}

// Compared exactly, without tolerance: pixels are kept only if the painters would be built from
// identical figures.
bool SameArea(const colour::AreaLightness& a, const colour::AreaLightness& b) {
  return a.Median == b.Median && a.Deviation == b.Deviation && a.Shadow == b.Shadow && a.Highlight == b.Highlight &&
         a.Specular == b.Specular && a.Top == b.Top && a.Percentiles == b.Percentiles;
}

// The colours a thread has met, each prepared once: preparing one samples its hue's
// gamut and works out its stretches over the area.
class PainterCache {
 public:
  PainterCache(PaintFinish finish, const colour::AreaLightness& area) : finish_(finish), area_(area) {}
  const colour::FinishPainter& Of(uint32_t rgb) {
    // Neighbouring pixels mostly share a colour, so the last painter is tried before the map. The
    // null test matters because key 0 is a real colour, black, and also lastKey_'s starting value.
    if (last_ != nullptr && rgb == lastKey_) return *last_;
    auto& slot = painters_[rgb];
    if (!slot)
      slot = std::make_unique<colour::FinishPainter>(
          finish_, area_,
          colour::ChosenColour(static_cast<uint8_t>(rgb), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb >> 16)));
    lastKey_ = rgb;
    last_ = slot.get();
    return *slot;
  }

 private:
  PaintFinish finish_;
  // Held by reference: the measured area must outlive the cache and stay unchanged while tiles are
  // being made.
  const colour::AreaLightness& area_;
  std::unordered_map<uint32_t, std::unique_ptr<colour::FinishPainter>> painters_;
  uint32_t lastKey_ = 0;
  const colour::FinishPainter* last_ = nullptr;
};

// Makes the tiles' pixels whose sources differ from what they were made from, or all of
// their pixels when `all`.
void MakeTiles(EditorState& state, TileMask tiles, bool all) {
  FinishedPaint& made = state.Doc.Finished;
  const int32_t width = made.Width, height = made.Height;
  const bool soft = colour::FinishScatters(state.Doc.Finish);
  const uint32_t fallback = state.Doc.PaintColour.Colour & 0xFFFFFFu;
  const bool colours = !state.Doc.PaintColourLayer.IsEmpty() && state.Doc.PaintColourLayer.Width >= width &&
                       state.Doc.PaintColourLayer.Height >= height;
  const auto list = TilesOf(tiles);
  std::vector<PainterCache> caches;
  // One cache for each worker, since Of changes its map and last painter without a lock. They live
  // for this call only, so a new finish or area never meets old painters.
  for (size_t w = 0; w < Workers(list.size()); ++w) caches.emplace_back(state.Doc.Finish, made.Area);
  SideBySide(list.size(), [&](size_t i, size_t worker) {
    PainterCache& cache = caches[worker];
    const Span part = DocumentPart(list[i].first, list[i].second, width, height);
    for (int32_t y = part.y0; y < part.y1; ++y)
      for (int32_t x = part.x0; x < part.x1; ++x) {
        const uint8_t alpha = state.Doc.PaintLayer.Pixel(x, y)[3];
        // A pixel the colours layer never saw (paint from outside it) takes the paint colour.
        uint32_t rgb = fallback;
        if (colours) {
          const uint8_t* chosen = state.Doc.PaintColourLayer.Pixel(x, y);
          if (chosen[3] != 0) rgb = chosen[0] | (uint32_t{chosen[1]} << 8) | (uint32_t{chosen[2]} << 16);
        }
        const size_t at = static_cast<size_t>(y) * width + x;
        // The key packs all that the paint itself contributes: bytes 10, 20, 30 at alpha 128 give
        // 0x801E140A. Unpainted pixels share key 0, which no painted pixel can have because its
        // alpha byte is not zero.
        const uint32_t from = alpha == 0 ? 0 : rgb | (uint32_t{alpha} << 24);
        // The key says nothing of lightness, area or finish, so when one of those changes the
        // caller must pass `all`, or old pixels would be kept.
        if (!all && made.MadeFrom[at] == from) continue;
        made.MadeFrom[at] = from;
        uint8_t* out = made.Picture.Pixel(x, y);
        if (alpha == 0) {
          std::memset(out, 0, 4);
          continue;
        }
        const float L = colour::LightnessOfCode(made.Lightness[at]);
        // The softened lightness is read only for finishes that scatter; for others it may be out
        // of date or not made yet.
        const float softL = soft ? colour::LightnessOfCode(made.SoftLightness[at]) : L;
        const colour::Rgb8 c = cache.Of(rgb).Pixel(L, softL, x, y);
        out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = alpha;
      }
  });
  // Marked after the workers are done, from one thread. A listed tile is marked even if all its
  // pixels were skipped.
  for (const auto& [tx, ty] : list) made.Picture.MarkTileDirty(tx, ty);
}

}  // namespace

bool ShowsFinishedPaint(const EditorState& state) {
  return state.Doc.Finished.Shows(state.Doc.Finish, state.Doc.DocWidth, state.Doc.DocHeight);
}

void RefreshFinishedPaint(EditorState& state) {
  FinishedPaint& made = state.Doc.Finished;
  const int32_t width = state.Doc.DocWidth, height = state.Doc.DocHeight;
  const bool sourcesHold = [&] {
    for (size_t k = 0; k < SourceCount; ++k) {
      // Only the photo and the paint are required. Without a usable mask, AreaWeights takes the
      // whole picture as the area.
      const TBuffor_Rysowania& layer = SourceLayer(state, k);
      // The colours layer may be missing: its pixels then take the paint colour.
      if (k == Colours || k == Selection || k == PaintArea) continue;
      if (layer.IsEmpty() || layer.Width < width || layer.Height < height) return false;
    }
    return true;
  }();
  if (state.Doc.Finish == PaintFinish::Classic || width <= 0 || height <= 0 || !sourcesHold) {
    // The buffers stay, but the next refresh that can run no longer relies on noted revisions: it
    // checks the photo and mask tiles by fingerprint and makes every pixel again.
    made.Valid = false;
    return;
  }

  bool everything = !made.Valid || made.MadeFor != state.Doc.Finish;
  if (made.Width != width || made.Height != height || made.Picture.IsEmpty() ||
      made.Picture.Width != width || made.Picture.Height != height) {
    made.Width = width;
    made.Height = height;
    made.Picture.SetSize(width, height);
    made.Lightness.assign(static_cast<size_t>(width) * height, 0);
    made.MadeFrom.assign(static_cast<size_t>(width) * height, 0);
    made.SoftValid = false;
    made.Measured = false;
    // The prints must go together with the lightness just zeroed. If they stayed, an unchanged
    // photo would match them and its lightness would remain 0.
    made.PhotoPrint.fill(0);
    made.AreaPrint.fill(0);
    made.Valid = false;
    everything = true;
  }

  // The photo's colours: their lightness is kept per pixel. Without a picture made since
  // the sources last changed every tile is looked at, but only the ones whose colours
  // differ from when their lightness was taken are measured again.
  const TileMask photoChanged = made.Valid ? Changed(state.Doc.PhotoLayer, made.Seen[Photo]) : TileMask::AllOf(state.Doc.PhotoLayer);
  // Only colour bytes are compared, so a change to the photo's alpha alone costs no new lightness.
  // This has to come before the measuring below, which reads Lightness.
  const TileMask recoloured = Moved(state.Doc.PhotoLayer, photoChanged, ColourBytes, made.PhotoPrint, width, height);
  MakeLightness(state, recoloured);
  // New lightness under unchanged paint: what the pixels were made from no longer says.
  if (!recoloured.Empty()) everything = true;

  // The area and what is measured on it.
  const TBuffor_Rysowania& area = state.Doc.PaintMaskActive ? state.Doc.PaintMask : state.Doc.SelectionMask;
  const size_t areaSource = state.Doc.PaintMaskActive ? PaintArea : Selection;
  const bool otherArea = made.MaskActive != state.Doc.PaintMaskActive;
  const TileMask areaChanged = made.Valid && !otherArea ? Changed(area, made.Seen[areaSource]) : TileMask::AllOf(area);
  // Moved stands first on purpose: with otherArea in front, the short circuit would skip it and
  // leave the prints of the mask used before.
  const bool reshaped = !Moved(area, areaChanged, AlphaByte, made.AreaPrint, width, height).Empty() || otherArea;
  const bool remeasure = !made.Measured || reshaped || !recoloured.Empty();
  const bool wantsSoft = colour::FinishScatters(state.Doc.Finish);
  // The second case is a switch to a scattering finish with nothing else changed: the measurement
  // holds and only the softened lightness is made.
  if (remeasure || (wantsSoft && !made.SoftValid)) {
    const std::vector<uint8_t> weights = AreaWeights(state);
    if (remeasure) {
      const colour::AreaLightness measured = MeasureArea(made, weights);
      // An edited mask can measure the same as before. A finish that does not scatter then keeps
      // its pixels.
      if (!made.Measured || !SameArea(measured, made.Area)) everything = true;
      made.Area = measured;
      made.Measured = true;
      // Cleared even if this finish does not scatter, so that a later one that does will not use
      // softening from the old lightness or weights.
      made.SoftValid = false;
    }
    if (wantsSoft) {
      made.SoftLightness = colour::SoftenLightness(made.Lightness, weights, width, height,
                                                   colour::SofteningRadius(width, height));
      made.SoftValid = true;
      // Softened lightness is not part of a pixel's MadeFrom key, so comparing keys would miss
      // this change.
      everything = true;
    }
  }
  made.MaskActive = state.Doc.PaintMaskActive;

  TileMask tiles = Changed(state.Doc.PaintLayer, made.Seen[Paint]);
  tiles |= Changed(state.Doc.PaintColourLayer, made.Seen[Colours]);
  // Replaces the two layers' changed tiles, which rest on revisions that mean nothing while the
  // picture is not valid.
  if (everything) tiles = TileMask::AllOf(made.Picture);
  MakeTiles(state, tiles, everything);
  made.MadeFor = state.Doc.Finish;
  made.Valid = true;
}

void NoteUploaded(EditorState& state) {
  FinishedPaint& made = state.Doc.Finished;
  // Seen describes the sources of a valid picture; with none there is nothing for the revisions to
  // belong to.
  if (!made.Valid) return;
  for (size_t k = 0; k < SourceCount; ++k) made.Seen[k] = SourceLayer(state, k).Revision;
}

void UploadFrame(EditorState& state) {
  // First, because it reads the layers' dirty flags and marks the finished tiles that the upload
  // below is to send.
  RefreshFinishedPaint(state);
  for (LayerRole role : LayerCreationOrder) state.Doc.Layer(role).UploadTiles(true);
  state.Doc.Finished.Picture.UploadTiles(true);
  NoteUploaded(state);
}

}  // namespace finish
