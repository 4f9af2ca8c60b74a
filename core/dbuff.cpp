#include "dbuff.h"

TBuffor_Rysowania::TBuffor_Rysowania() {
  Textures.fill(-1);
  Dirty.fill(0);
}

void TBuffor_Rysowania::Release() {
  Rows.clear();
  Rows.shrink_to_fit();
  Textures.fill(-1);
  Dirty.fill(0);
  Width = Height = -1;
  PaddedWidth = PaddedHeight = -1;
  TilesAcross = TilesDown = 0;
}
