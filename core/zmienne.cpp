#include "zmienne.h"

TBuffor_Rysowania& EditorState::Layer(LayerRole role) {
  switch (role) {
    case LayerRole::Photo: return PhotoLayer;
    case LayerRole::Selection: return SelectionMask;
    case LayerRole::Snapshot: return SnapshotLayer;
    case LayerRole::Surround: return SurroundLayer;
    case LayerRole::Tint: return TintLayer;
    case LayerRole::PaintMask: return PaintMask;
    case LayerRole::Paint: return PaintLayer;
    case LayerRole::PaintColours: return PaintColourLayer;
  }
  return PhotoLayer;
}

std::vector<uint8_t>& EditorState::OutlineScratch() {
  if (outlineScratch_.empty()) outlineScratch_.assign(static_cast<size_t>(2048) * 2048, 0);
  return outlineScratch_;
}

void SetColourTemplates(EditorState& state) {
  state.StartColour = StartColourTemplate;
  state.ElementColourDefault = ElementColourDefaultTemplate;
}

PointF DocumentToPanel(const EditorState& s, float docX, float docY) {
  return {docX * s.Zoom + s.ViewOffsetX - static_cast<float>(s.ScrollX),
          docY * s.Zoom + s.ViewOffsetY - static_cast<float>(s.ScrollY)};
}

PointF PanelToDocument(const EditorState& s, float panelX, float panelY) {
  return {(panelX + static_cast<float>(s.ScrollX) - s.ViewOffsetX) / s.Zoom,
          (panelY + static_cast<float>(s.ScrollY) - s.ViewOffsetY) / s.Zoom};
}
