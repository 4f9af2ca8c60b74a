// The work of a lowering or final-view preparation without the window around it: the
// ordinary composition captured and taken into the body and surroundings layers, both
// then sent whole to the card. The window adds the busy sign and the palette.
#pragma once

#include <string>

#include "zmienne.h"

class GLSurface;

// `group` is the group being entered ("OBNI" or "KONIEC"); CurrentGroup holds it after.
// The capture draws in the picture panel's context, `surface`.
void PrepareLoweringLayers(EditorState& state, GLSurface* surface, const std::string& group);
