#include "dbuff.h"

#include <QImage>

namespace {
class NoTextures : public TileTextures {
 public:
  int32_t Create(const uint8_t*) override { return -1; }
  void Upload(int32_t, const uint8_t*) override {}
  void Delete(int32_t) override {}
};
}  // namespace

TileTextures& GLTileTextures() {
  static NoTextures none;
  return none;
}

TBuffor_Rysowania::TBuffor_Rysowania(LayerUnit& unit) : unit_(unit) {
  Textures.fill(-1);
  Dirty.fill(0);
}
TBuffor_Rysowania::~TBuffor_Rysowania() = default;
void TBuffor_Rysowania::SetSize(int32_t, int32_t) {}
void TBuffor_Rysowania::Release() {
  Rows.clear();
  PaddedWidth = PaddedHeight = -1;
}
void TBuffor_Rysowania::CopyAlpha(const TBuffor_Rysowania&) {}
void TBuffor_Rysowania::CopyInverseAlpha(const TBuffor_Rysowania&) {}
void TBuffor_Rysowania::FillInterior(uint8_t, uint8_t, uint8_t) {}
void TBuffor_Rysowania::MarkTileDirty(int32_t, int32_t) {}
void TBuffor_Rysowania::UploadTiles(bool) {}
void TBuffor_Rysowania::Fill(uint32_t) {}
void TBuffor_Rysowania::CopyToPlane() {}
void TBuffor_Rysowania::MirrorHorizontally() {}
void TBuffor_Rysowania::ErodeFeatherAlpha(int32_t) {}
void TBuffor_Rysowania::LoadFromBitmap(const QImage&, bool) {}
