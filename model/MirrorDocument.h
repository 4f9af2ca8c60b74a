// The photo group's mirror: the whole document turned left-right, every layer and every
// placed element, as one undo step. The busy picture and the tile upload are the
// window's: every tile of every layer is left dirty.
#pragma once

#include <string_view>

#include "EditTransaction.h"
#include "zmienne.h"

namespace model {

inline constexpr std::string_view MirrorDocumentStep = "MirrorDocument";

// Mirrors the element's corners about x = axis. Trims and captions (group 3) move to the
// mirrored place but keep their reading direction: each corner takes the mirrored X of
// its left-right partner. Every other element is shown mirrored.
void MirrorElement(PlacedElement& element, float axis);

// Every layer left-right, in the order the mirror goes through them, all tiles dirty.
void MirrorLayers(EditorState& state);

// Nothing happens without a document; returns whether the document was mirrored.
bool MirrorDocument(EditorState& state, EditTransaction& edits);

}  // namespace model
