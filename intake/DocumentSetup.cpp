/*
 * Brings a picture down to the layer limit by repeated halving, then builds the document's layers
 * and view from it. The reduction comes first, because AcceptPhoto sizes the layers to the photo
 * it is given and does not check the limit. StartPhoto and ResetPhotoSettings change only the file
 * name and per-photo state.
 */
#include "DocumentSetup.h"

#include <algorithm>
#include <cmath>

#include "HugePages.h"
#include "ViewTransform.h"
#include "zmienne.h"

namespace DocumentSetup {

// One side over the limit halves both: 5000 x 3000 becomes 2500 x 1500, then 1250 x 750.
PictureSize ReducedSize(PictureSize size) {
  while (size.Width > SizeLimit || size.Height > SizeLimit) {
    size.Width = std::max(1, size.Width / 2);
    size.Height = std::max(1, size.Height / 2);
  }
  return size;
}

QImage HalvedNearest(const QImage& picture) {
  const QImage source = picture.format() == QImage::Format_RGB888
                            ? picture
                            : picture.convertToFormat(QImage::Format_RGB888);
  const int32_t w = source.width(), h = source.height();
  QImage half = huge_pages::Picture(std::max(1, w / 2), std::max(1, h / 2), QImage::Format_RGB888);
  // A null source has no row to read, yet the line above still asks for a 1 x 1 half, so both
  // images are checked.
  if (source.isNull() || half.isNull()) return {};
  for (int32_t y = 0; y < half.height(); ++y) {
    // Five rows give a half of two, read from rows 0 and 2; the odd last row is dropped.
    const uchar* from = source.constScanLine(std::min(2 * y, h - 1));
    uchar* to = half.scanLine(y);
    for (int32_t x = 0; x < half.width(); ++x) {
      const uchar* p = from + std::min(2 * x, w - 1) * 3;
      to[x * 3] = p[0];
      to[x * 3 + 1] = p[1];
      to[x * 3 + 2] = p[2];
    }
  }
  return half;
}

QImage ReducedToLimit(const QImage& picture) {
  QImage reduced = picture;
  // Two rounds keep every fourth pixel of every fourth row. A halving that fails ends the loop,
  // and the null picture is returned.
  while (!reduced.isNull() && (reduced.width() > SizeLimit || reduced.height() > SizeLimit))
    reduced = HalvedNearest(reduced);
  return reduced;
}

float FitZoom(PictureSize document, PictureSize panel) {
  return model::ViewTransform::FitZoomFor(document.Width, document.Height, panel.Width,
                                          panel.Height);
}

int32_t ScrollRange(int32_t documentLength, float zoom, int32_t panelLength) {
  return model::ViewTransform::ScrollRangeFor(documentLength, zoom, panelLength);
}

void AcceptPhoto(EditorState& state, const QImage& photo, PictureSize panel) {
  state.Doc.DocWidth = photo.width();
  state.Doc.DocHeight = photo.height();

  // Sized before the photo is loaded, because CopyInverseAlpha below reads this mask.
  state.Doc.SelectionMask.SetSize(state.Doc.DocWidth, state.Doc.DocHeight);
  state.Doc.SelectionMask.UploadTiles(false);

  // The photo's alpha is the inverse of the (empty) selection: opaque everywhere.
  state.Doc.PhotoLayer.LoadFromBitmap(photo, true);
  state.Doc.PhotoLayer.CopyInverseAlpha(state.Doc.SelectionMask);
  // Uploaded only now, so that the tiles carry the alpha just written.
  state.Doc.PhotoLayer.UploadTiles(false);

  state.Doc.TintColour = state.StartColour;
  state.Doc.TintLayer.SetSize(state.Doc.DocWidth, state.Doc.DocHeight);
  state.Doc.TintLayer.Fill(state.Doc.TintColour.Colour);
  state.Doc.TintLayer.UploadTiles(false);

  for (TBuffor_Rysowania* empty :
       {&state.Doc.PaintMask, &state.Doc.SnapshotLayer, &state.Doc.SurroundLayer, &state.Doc.PaintLayer,
        &state.Doc.PaintColourLayer}) {
    empty->SetSize(state.Doc.DocWidth, state.Doc.DocHeight);
    empty->UploadTiles(false);
  }
  state.Doc.PaintColour = state.StartColour;

  // Both scroll ranges below are computed from this zoom, so it is set first.
  state.View.Zoom = FitZoom({state.Doc.DocWidth, state.Doc.DocHeight}, panel);
  state.View.FitZoom = state.View.Zoom;
  state.View.ScrollRangeX = ScrollRange(state.Doc.DocWidth, state.View.Zoom, panel.Width);
  state.View.ScrollRangeY = ScrollRange(state.Doc.DocHeight, state.View.Zoom, panel.Height);
}

void StartPhoto(EditorState& state, const std::string& fileName) {
  state.PictureFileName = fileName;
  state.Doc.PlacedLast = -1;
}

// Pixels, tiles and the view stay as they are, so unlike AcceptPhoto this needs no current GL
// context.
void ResetPhotoSettings(EditorState& state) {
  state.Doc.TintOpacity = 0.7f;
  state.Doc.PaintOpacity = 1.0f;
  state.Doc.LowerAmount = -1.0f;
  state.Doc.PaintMaskActive = false;
  state.Tools.ToolMode = model::ToolMode::ModeNone;
}

}  // namespace DocumentSetup
