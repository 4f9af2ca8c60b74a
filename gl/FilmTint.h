// The tint layer as window film of a grade: the glass under it passes the grade of its
// light, counted in linear light, tinted by the layer's colour. The designed tint lays
// its colour over the glass in sRGB values, which darkens dark and light glass by
// different fractions; a film must not. Fixed-function blending cannot take a power of
// what is already drawn, so the picture under the tint is copied off the target and a
// small fragment program draws the filmed glass from it.
#pragma once

#include "ViewTransform.h"
#include "zmienne.h"

// Draws state.Doc.TintLayer at the grade 1 - TintOpacity, with the current modelview
// transform; blending is off when it returns. False, with nothing drawn, when the
// context has no fragment programs.
bool DrawFilmTint(const model::ViewTransform& view, const EditorState& state);
