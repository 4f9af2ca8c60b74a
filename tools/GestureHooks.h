// How a panel gesture that edits the document tells the window about it, so the window
// can make the whole gesture, press to release, one undo step. The tools call them in
// order: Begin once, Touch before every write (with the tiles about to change; layer
// tiles only), End once when the gesture stops. All are optional.
#pragma once

#include <functional>

#include "TileMask.h"

namespace tools {

struct GestureHooks {
  std::function<void()> Begin;
  std::function<void(TBuffor_Rysowania& layer, TileMask tiles)> Touch;
  std::function<void()> End;
};

}  // namespace tools
