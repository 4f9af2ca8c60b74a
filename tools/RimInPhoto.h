// The fit to a wheel's search: the rim around the click, found by the wheel finder in the
// accepted photo's own pixels. The paint and the placed parts over the photo would hide
// the rim being replaced; the photo's alpha (the body selection) is not looked at.
#pragma once

#include "WheelFitTool.h"

namespace tools {

WheelSearch RimInPhoto();

}  // namespace tools
