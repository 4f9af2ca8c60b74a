/*
 * Resolves a layer role to the document's own layer, by reference, so writes through it reach the
 * document.
 */
#include "DocumentState.h"

TBuffor_Rysowania& DocumentState::Layer(LayerRole role) {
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
  // Reached only by a value outside the enum's eight roles.
  return PhotoLayer;
}
