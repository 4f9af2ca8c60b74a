// A sample photo made a document in memory, its car's traced outline the body selection
// (the paint area, as no paint area is drawn), and the whole body painted in one colour
// by the paint stamp itself; then the paint as the chosen finish shows it, over the photo
// as the compositor lays it there at full opacity.
#pragma once

#include <QImage>
#include <QString>
#include <algorithm>
#include <cstring>

#include "FinishedPaintRefresh.h"
#include "MemoryDocument.h"
#include "PaintStamp.h"
#include "TracedOutline.h"

struct PaintedPhoto {
  MemoryDocument doc;
  QImage mask;  // the outline, 0 .. 255 coverage

  // False when the photo or the outline cannot be read (the shared photos are missing).
  bool Load(const QString& photoPath, const QString& outlinePath, uint32_t colour) {
    const QImage photo = QImage(photoPath).convertToFormat(QImage::Format_RGB888);
    if (photo.isNull()) return false;
    mask = hand_traced::TracedMask(outlinePath, photo.size());
    if (mask.isNull()) return false;
    EditorState& s = doc.state;
    doc.Open(photo.width(), photo.height());
    for (int32_t y = 0; y < photo.height(); ++y)
      for (int32_t x = 0; x < photo.width(); ++x) {
        const uint8_t a = mask.constScanLine(y)[x];
        std::memcpy(s.Doc.PhotoLayer.Pixel(x, y), photo.constScanLine(y) + 3 * x, 3);
        s.Doc.PhotoLayer.Pixel(x, y)[3] = static_cast<uint8_t>(255 - a);
        s.Doc.SelectionMask.Pixel(x, y)[3] = a;
      }
    s.Doc.PaintOpacity = 1.0f;
    s.Doc.PaintColour.Colour = colour;
    // One stamp of a single full cell on every pixel, its strength cut by the outline:
    // the paint a careful brush would leave.
    TBrush dab;
    dab.Width = dab.Height = 1;
    dab.BrushCells = {255};
    paint::StampLayers layers = paint::PaintLayers(s);
    layers.Limit = &s.Doc.SelectionMask;
    for (int32_t y = 0; y < photo.height(); ++y)
      for (int32_t x = 0; x < photo.width(); ++x)
        if (mask.constScanLine(y)[x] != 0) paint::StampPaint(dab, {x, y}, colour, layers);
    return true;
  }

  // The photo with the paint of `finish` over it, as an RGB picture of the document.
  QImage Painted(PaintFinish finish) {
    EditorState& s = doc.state;
    s.Doc.Finish = finish;
    finish::UploadFrame(s);
    const TBuffor_Rysowania& paint = finish::ShowsFinishedPaint(s) ? s.Doc.Finished.Picture : s.Doc.PaintLayer;
    QImage out(s.Doc.DocWidth, s.Doc.DocHeight, QImage::Format_RGB888);
    for (int32_t y = 0; y < s.Doc.DocHeight; ++y)
      for (int32_t x = 0; x < s.Doc.DocWidth; ++x) {
        const uint8_t *over = paint.Pixel(x, y), *under = s.Doc.PhotoLayer.Pixel(x, y);
        for (int c = 0; c < 3; ++c)
          out.scanLine(y)[3 * x + c] = static_cast<uint8_t>((over[c] * over[3] + under[c] * (255 - over[3]) + 127) / 255);
      }
    return out;
  }
};
