// The box tools' search: the car, or the glass, inside the box, found by the silhouette
// finder on a copy of the photo. The finder runs as the shell's long work, on a worker
// while the window stays alive; without that offer it runs where it is called.
#pragma once

#include "FindBoxTool.h"
#include "ToolContext.h"

namespace tools {

ShapeSearch SilhouetteSearch(const ShellOffers& shell);

}  // namespace tools
