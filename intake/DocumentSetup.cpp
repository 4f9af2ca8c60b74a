#include "DocumentSetup.h"

#include <algorithm>
#include <cmath>

#include "HugePages.h"
#include "ViewTransform.h"
#include "zmienne.h"

namespace DocumentSetup {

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
  if (source.isNull() || half.isNull()) return {};
  for (int32_t y = 0; y < half.height(); ++y) {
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
  state.DocWidth = photo.width();
  state.DocHeight = photo.height();

  state.SelectionMask.SetSize(state.DocWidth, state.DocHeight);
  state.SelectionMask.UploadTiles(false);

  // The photo's alpha is the inverse of the (empty) selection: opaque everywhere.
  state.PhotoLayer.LoadFromBitmap(photo, true);
  state.PhotoLayer.CopyInverseAlpha(state.SelectionMask);
  state.PhotoLayer.UploadTiles(false);

  state.TintColour = state.StartColour;
  state.TintLayer.SetSize(state.DocWidth, state.DocHeight);
  state.TintLayer.Fill(state.TintColour.Colour);
  state.TintLayer.UploadTiles(false);

  for (TBuffor_Rysowania* empty :
       {&state.PaintMask, &state.SnapshotLayer, &state.SurroundLayer, &state.PaintLayer, &state.PaintColourLayer}) {
    empty->SetSize(state.DocWidth, state.DocHeight);
    empty->UploadTiles(false);
  }
  state.PaintColour = state.StartColour;

  state.Zoom = FitZoom({state.DocWidth, state.DocHeight}, panel);
  state.FitZoom = state.Zoom;
  state.ScrollRangeX = ScrollRange(state.DocWidth, state.Zoom, panel.Width);
  state.ScrollRangeY = ScrollRange(state.DocHeight, state.Zoom, panel.Height);
}

}  // namespace DocumentSetup
