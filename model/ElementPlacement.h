// Where a new element lands and how it is appended. A catalogue picture and a caption
// both start as a quad half the size of their useful area on screen, centred on the
// middle of the view, showing the useful area centred in their full picture.
#pragma once

#include <cstdint>

#include "zmienne.h"

namespace model {

// The picture's useful area (width x height) and its full size (fullWidth x fullHeight),
// placed with the state's ScrollX, ScrollY, ViewWidth, ViewHeight and Zoom. Corners 0
// and 1 are the lower edge on screen; v = 0 is the picture's bottom row.
ElementQuad NewElementCorners(const EditorState& state, double width, double height,
                              double fullWidth, double fullHeight);

// A new element of the active element group: fully opaque, in the default element
// colour, with the picture's textures and the corners above.
PlacedElement NewElement(const EditorState& state, int32_t texture, int32_t greyTexture,
                         const ElementQuad& corners);

// Appends after the last live element (PlacedLast + 1) and makes it the last.
void AppendElement(EditorState& state, const PlacedElement& element);

}  // namespace model
