// A new element from a catalogue picture: half the picture's useful area on screen at
// any zoom, in the middle of the part of the document the view shows, mapped onto the
// useful area centred in the full picture. Appending keeps the list's rule: entries 0 .. PlacedLast are live, the array
// never shrinks.
#pragma once

#include "zmienne.h"

namespace catalogue {

// Corner 0 bottom-left, 1 bottom-right, 2 top-right, 3 top-left on screen; v = 0 is the
// picture's bottom row. The picture must be loaded (its full size known).
ElementQuad PlacementQuad(const EditorState& state, const CataloguePicture& picture);

// White, opaque, in the active element group, with the picture's textures, in the
// photo's light.
PlacedElement NewElement(const EditorState& state, const CataloguePicture& picture);

void AppendElement(EditorState& state, const PlacedElement& element);

}  // namespace catalogue
