/*
 * Presses a brush's grid of strengths into the paint layer, either painting or erasing. The
 * pointer becomes a view point, then the document cell of the brush's top left corner, and Stamp
 * walks the cells that survive clipping, hands each pixel and its strength to the painting or
 * erasing step, and marks the touched tiles dirty. Painting also keeps the chosen colour in a
 * second layer, which erasing leaves alone.
 */
#include "PaintStamp.h"

#include <algorithm>
#include <cmath>

namespace paint {

namespace {

// Clamping comes first because casting a float outside the int32_t range is undefined.
int32_t TruncToInt(float value) {
  constexpr float Limit = 2147483520.0f;  // the largest float below 2^31
  return static_cast<int32_t>(std::clamp(value, -Limit, Limit));
}

// The cells whose pixel lies in the document and in every layer the stamp reads or writes.
struct CellRange {
  int32_t i0, i1, j0, j1;  // i0 <= i < i1, j0 <= j < j1
};
CellRange ActingCells(const TBrush& brush, CellOrigin origin, const StampLayers& layers) {
  int32_t width = std::max(layers.DocWidth, 0), height = std::max(layers.DocHeight, 0);
  const TBuffor_Rysowania* paint = layers.Paint;
  // An unsized colours layer (a document from before it) is left out, not a limit.
  const TBuffor_Rysowania* colours = layers.Colours != nullptr && !layers.Colours->IsEmpty() ? layers.Colours : nullptr;
  for (const TBuffor_Rysowania* layer : {layers.Photo, paint, layers.Limit, colours}) {
    if (layer == nullptr) continue;
    // An empty layer counts as size 0, so no cell acts and no pixel of it is read.
    width = std::min(width, layer->IsEmpty() ? 0 : layer->Width);
    height = std::min(height, layer->IsEmpty() ? 0 : layer->Height);
  }
  // 64-bit: an origin far off the document must not overflow.
  const auto from = [](int64_t offset) { return static_cast<int32_t>(std::max<int64_t>(0, -offset)); };
  const auto to = [](int64_t offset, int32_t extent, int32_t cells) {
    return static_cast<int32_t>(std::clamp<int64_t>(extent - offset, 0, cells));
  };
  // A brush 10 wide at cx -3 keeps cells 3 to 9. At cx 95 on a width of 100 it keeps 0 to 4.
  // Wholly outside, the start is not below the end and the loops do not run.
  return {from(origin.cx), to(origin.cx, width, brush.Width), from(origin.cy), to(origin.cy, height, brush.Height)};
}

// The walk shared by painting and erasing. perPixel receives the paint pixel, its document
// position and the strength after the limit layer has scaled it.
template <typename PerPixel>
TileChange Stamp(const TBrush& brush, CellOrigin origin, const StampLayers& layers, PerPixel perPixel) {
  if (layers.Paint == nullptr || layers.Paint->IsEmpty()) return {};
  const CellRange cells = ActingCells(brush, origin, layers);
  for (int32_t j = cells.j0; j < cells.j1; ++j) {
    const int32_t y = origin.cy + j;
    const uint8_t* row = brush.BrushCells.data() + static_cast<size_t>(j) * brush.Width;
    for (int32_t i = cells.i0; i < cells.i1; ++i) {
      const int32_t x = origin.cx + i;
      uint32_t s = row[i];
      // The limit's alpha scales the strength: 0 stops it entirely, 128 turns 200 into 100, and
      // 255 turns 255 into 254 because the divisor is 256.
      if (layers.Limit != nullptr) s = (s * layers.Limit->Pixel(x, y)[3]) / 256u;
      perPixel(layers.Paint->Pixel(x, y), x, y, s);
    }
  }
  TileChange change{layers.Paint, StampTiles(brush, origin, *layers.Paint)};
  MarkTilesDirty(change);
  // The colours layer is written at the same pixels, so it shares the tile mask. It is marked here
  // because the returned change names only the paint layer.
  if (layers.Colours != nullptr && !layers.Colours->IsEmpty()) MarkTilesDirty({layers.Colours, change.Tiles});
  return change;
}

}  // namespace

// The result is still in view pixels. BrushOrigin does the division by zoom.
ViewPoint StampPointUnderPointer(const EditorState& state) {
  return {TruncToInt(static_cast<float>(state.Tools.MouseX) + static_cast<float>(state.View.ScrollX) -
                     state.View.ViewOffsetX),
          TruncToInt(static_cast<float>(state.Tools.MouseY) + static_cast<float>(state.View.ScrollY) -
                     state.View.ViewOffsetY)};
}

// Centres the brush on the point. Halves round to even in the default rounding mode: px 301 at
// zoom 2 is 150.5, hence 150, and a brush 9 wide starts at 150 - 4 = 146.
CellOrigin BrushOrigin(const TBrush& brush, ViewPoint point, float zoom) {
  const auto round = [](float value) { return TruncToInt(std::nearbyint(value)); };
  return {round(static_cast<float>(point.px) / zoom) - brush.Width / 2,
          round(static_cast<float>(point.py) / zoom) - brush.Height / 2};
}

// Collects the tiles under the brush's four corner cells. Corners off the layer's grid are
// dropped.
TileMask StampTiles(const TBrush& brush, CellOrigin origin, const TBuffor_Rysowania& layer) {
  TileMask tiles;
  constexpr int32_t Tile = TBuffor_Rysowania::TileSize;
  const int64_t xs[2] = {origin.cx, int64_t{origin.cx} + brush.Width - 1};
  const int64_t ys[2] = {origin.cy, int64_t{origin.cy} + brush.Height - 1};
  for (int64_t y : ys)
    for (int64_t x : xs) {
      // Division truncating toward zero, as the corners are taken; -255 .. -1 fall in tile 0.
      const int64_t tx = x / Tile, ty = y / Tile;
      if (tx >= 0 && tx < layer.TilesAcross && ty >= 0 && ty < layer.TilesDown)
        tiles.Add(static_cast<int32_t>(tx), static_cast<int32_t>(ty));
    }
  return tiles;
}

TileChange StampPaint(const TBrush& brush, CellOrigin origin, uint32_t paintColour, const StampLayers& layers) {
  if (layers.Photo == nullptr) return {};
  const int32_t paint[3] = {static_cast<int32_t>(paintColour & 0xFF), static_cast<int32_t>((paintColour >> 8) & 0xFF),
                            static_cast<int32_t>((paintColour >> 16) & 0xFF)};
  const TBuffor_Rysowania& photo = *layers.Photo;
  TBuffor_Rysowania* colours = layers.Colours != nullptr && !layers.Colours->IsEmpty() ? layers.Colours : nullptr;
  return Stamp(brush, origin, layers, [&](uint8_t* pixel, int32_t x, int32_t y, uint32_t s) {
    const uint8_t* source = photo.Pixel(x, y);
    const int32_t l = (source[0] + source[1] + source[2]) / 3;
    // Read before the alpha is raised below. A pixel with alpha 0 takes the new colour whole, so
    // whatever colour it held does not bleed in.
    const bool blends = pixel[3] != 0;
    for (int c = 0; c < 3; ++c) {
      // The photo's brightness shifts the paint colour: brightness 128 gives the colour unchanged,
      // and 100 turns a channel of 200 into 172.
      const uint32_t t = static_cast<uint32_t>(std::clamp(l + paint[c] - 128, 0, 255));
      // Weighted mean by strength: old 100, new 200 and s 51 give (204 * 100 + 51 * 200) / 255 =
      // 120.
      pixel[c] = static_cast<uint8_t>(blends ? ((255u - s) * pixel[c] + s * t) / 255u : t);
    }
    pixel[3] = static_cast<uint8_t>(std::min<uint32_t>(pixel[3] + s, 255u));
    if (colours == nullptr) return;
    uint8_t* chosen = colours->Pixel(x, y);
    // The same blend on the plain paint colour, without the photo's brightness.
    for (int c = 0; c < 3; ++c) {
      const uint32_t p = static_cast<uint32_t>(paint[c]);
      chosen[c] = static_cast<uint8_t>(blends ? ((255u - s) * chosen[c] + s * p) / 255u : p);
    }
    chosen[3] = 255;
  });
}

TileChange StampErase(const TBrush& brush, CellOrigin origin, const StampLayers& layers) {
  // Works on a copy, so the caller's set keeps its colours layer. With the pointer null that layer
  // neither limits the cells nor gets marked dirty.
  StampLayers erased = layers;
  erased.Colours = nullptr;  // what a pixel was painted with stays, as its colour does
  return Stamp(brush, origin, erased, [](uint8_t* pixel, int32_t, int32_t, uint32_t s) {
    // The comparison stops the unsigned subtraction from wrapping: alpha 40 less strength 60
    // becomes 0.
    pixel[3] = static_cast<uint8_t>(pixel[3] > s ? pixel[3] - s : 0u);
  });
}

StampLayers PaintLayers(EditorState& state) {
  // The mask limits the stamp only while the paint area is on. Otherwise the null pointer leaves
  // the strength unscaled.
  return {&state.Doc.PhotoLayer, &state.Doc.PaintLayer,
          state.Doc.PaintMaskActive ? &state.Doc.PaintMask : nullptr, state.Doc.DocWidth,
          state.Doc.DocHeight, &state.Doc.PaintColourLayer};
}

TileChange StampPaintAtPointer(EditorState& state, const TBrush& brush) {
  return StampPaint(brush, BrushOrigin(brush, StampPointUnderPointer(state), state.View.Zoom),
                    state.Doc.PaintColour.Colour, PaintLayers(state));
}

TileChange StampEraseAtPointer(EditorState& state, const TBrush& brush) {
  return StampErase(brush, BrushOrigin(brush, StampPointUnderPointer(state), state.View.Zoom), PaintLayers(state));
}

// A travel of 400 covers the full range: dy 100 takes 0.5 down to 0.25, and a negative dy raises
// it.
float DragOpacity(float opacity, float dy) { return std::clamp(opacity - dy / 400.0f, 0.0f, 1.0f); }

}  // namespace paint
