// What the paint finishes derive from the document between frames: the finished paint
// that the compositor draws in place of the paint layer when a finish other than CLASSIC
// is chosen, and what it is computed from. None of it is document data: the render tick
// rebuilds it from the layers wherever they changed, so undo, a reopened project or a
// mirrored document need nothing of their own here.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "FinishLook.h"
#include "PaintFinish.h"
#include "dbuff.h"

struct FinishedPaint {
  explicit FinishedPaint(LayerUnit& unit) : Picture(unit) {}

  // Made for `finish` on a document of this size, so it is what that finish shows.
  bool Shows(PaintFinish finish, int32_t width, int32_t height) const {
    return finish != PaintFinish::Classic && Valid && MadeFor == finish && !Picture.IsEmpty() && Width == width &&
           Height == height;
  }

  // The finished colours, with the paint layer's alpha; sized like the paint layer.
  TBuffor_Rysowania Picture;
  // The photo's OKLab lightness per document pixel (colour::LightnessCode), and the same
  // softened over the paint area (colour::SoftenLightness); empty until a finish is used.
  std::vector<uint16_t> Lightness, SoftLightness;
  colour::AreaLightness Area;
  // Per document pixel, what its finished colour was made from: the paint colour it was
  // painted with and the paint's alpha (0 where nothing is painted). A changed tile is
  // made again only where these differ, which is where the stamps went.
  std::vector<uint32_t> MadeFrom;

  // What the picture was last made from: every layer it reads, by the revision its
  // textures had once that frame's changes were on the card, and the choices it follows.
  // Valid false: nothing made yet, or made for other choices; everything is made again.
  bool Valid = false;
  bool Measured = false;   // Area holds the area's statistics
  bool SoftValid = false;  // SoftLightness is softened over that area
  PaintFinish MadeFor = PaintFinish::Classic;
  bool MaskActive = false;
  int32_t Width = -1, Height = -1;
  std::array<uint64_t, 5> Seen{};  // photo, selection, paint area, paint, paint colours
  // Per tile, a fingerprint of the photo's colours and of the area's alpha: the photo's
  // alpha and a repainted selection of the same outline change nothing here.
  std::array<uint64_t, 64> PhotoPrint{}, AreaPrint{};
};
