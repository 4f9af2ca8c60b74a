// The icon table: every skinned button of the program with its resource name, size,
// glyph, label and the states it comes in.
#pragma once

#include <QString>
#include <vector>

#include "ButtonPainter.h"

namespace art {

struct SkinSpec {
  QString resourceBase;  // "RES_EDITMAIN_MZ"; the state suffix follows after "_"
  ButtonFace face;
  std::vector<ButtonState> states;
};

std::vector<SkinSpec> AllSkins();

}  // namespace art
