/*
 * Empties or recolours whole paint and tint layers. The two clearing actions reset the outline
 * before filling, so no half-drawn polygon survives them, and each fill reports all tiles of its
 * layer, or an empty change for an empty layer.
 */
#include "PaintActions.h"

#include "OutlineTool.h"

namespace paint {

namespace {

TileChange FillLayer(TBuffor_Rysowania& layer, uint32_t value) {
  if (layer.IsEmpty()) return {};
  layer.Fill(value);
  return {&layer, TileMask::AllOf(layer)};
}

}  // namespace

std::array<TileChange, 2> ClearAllPaint(EditorState& state) {
  outline::ResetOutline(state);
  const TileChange mask = FillLayer(state.Doc.PaintMask, 0);
  const TileChange paint = FillLayer(state.Doc.PaintLayer, 0);
  state.Doc.PaintMaskActive = false;
  return {mask, paint};
}

TileChange ClearTint(EditorState& state) {
  outline::ResetOutline(state);
  state.Tools.ToolMode = model::ToolMode::ModeNone;
  return FillLayer(state.Doc.TintLayer, state.Doc.TintColour.Colour);
}

TileChange RecolourTint(EditorState& state) {
  TBuffor_Rysowania& tint = state.Doc.TintLayer;
  if (tint.IsEmpty()) return {};
  const uint32_t colour = state.Doc.TintColour.Colour;
  // The colour is unpacked from its low byte upwards: 0x00302010 passes 0x10, 0x20 and 0x30.
  tint.FillInterior(static_cast<uint8_t>(colour & 0xFF), static_cast<uint8_t>((colour >> 8) & 0xFF),
                    static_cast<uint8_t>((colour >> 16) & 0xFF));
  return {&tint, TileMask::AllOf(tint)};
}

}  // namespace paint
