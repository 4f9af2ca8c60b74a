// A caption's picture: the typed text drawn black on white into a 512 x 512 bitmap, as
// large as it fits, centred. The bitmap's blue byte becomes the caption's alpha, so the
// white ground turns transparent. Measuring and drawing take the same font at the same
// size on the same bitmap, so the text drawn is the text measured.
#pragma once

#include <QImage>
#include <QString>

namespace caption {

inline constexpr int MaskSide = 512;
// What the search measures with when nothing else is said: the usual screen density.
inline constexpr double DefaultPixelsPerInch = 96.0;

// The typed text with a space either side: a margin left and right of the letters.
QString CaptionString(const QString& typed);
// Whether a caption of the typed text shows anything: empty or blank text would place an
// element nobody can see or pick out.
bool HasVisibleText(const QString& typed);

struct CaptionFit {
  int PointSize = 1;  // the largest size whose text still fits, at least 1
  int Width = 0;      // the text's extent at that size, in bitmap pixels
  int Height = 0;
};

// Tries sizes 2, 3, ... points (at pixelsPerInch) until the text is wider or higher
// than the bitmap, and keeps the last one that fitted.
CaptionFit FitCaption(const QString& text, const QString& family,
                      double pixelsPerInch = DefaultPixelsPerInch);

// The 512 x 512, 24-bit bitmap: white ground, the text in black at fit.PointSize with its
// extent's top-left at 256 - Width/2, 256 - Height/2 (halves truncated).
QImage RenderCaptionMask(const QString& text, const QString& family, const CaptionFit& fit,
                         double pixelsPerInch = DefaultPixelsPerInch);

}  // namespace caption
