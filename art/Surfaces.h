// The building blocks of the backdrops and pickers: brushed ground, recessed trays,
// raised plates, engraved captions, amber read-outs and the program's wordmark.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

#include "Palette.h"

namespace art {

// Brushed graphite: a vertical gradient whose rows vary a little, as if ground along the
// width. The variation follows the seed, so every build draws the same picture.
void FillBrushed(QImage& image, const QRect& area, const QColor& top, const QColor& bottom,
                 quint32 seed, int streak = 3);

// A soft light pool, as of a studio lamp, laid over what is already drawn.
void DrawLightPool(QPainter& painter, const QRectF& area, const QPointF& centre, qreal radius,
                   int alpha);

// The ground of a picture panel: a dark studio wall under a soft lamp, which the photo
// being edited sits on.
void FillStudioGround(QPainter& painter, const QRectF& rect);

// A narrow slot a slider's knob runs in, with a tick every `step` pixels along it.
void DrawSliderSlot(QPainter& painter, const QRectF& slot, bool vertical, qreal step);

// A tray sunk into the ground: dark inside, shadowed under its top edge, lit along its lower lip.
void DrawTray(QPainter& painter, const QRectF& rect, qreal radius, const QColor& fill = tone::Tray);

// A raised plate of brushed metal with a dark rim and a lit top edge.
void DrawPlate(QPainter& painter, const QRectF& rect, qreal radius,
               const QColor& top = tone::GroundHigh, const QColor& bottom = tone::Ground);

// A caption stamped into the metal: dim ink with a faint light edge below.
void DrawEngraved(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
                  int flags, const QColor& ink = tone::InkDim);

// An amber read-out; the program writes its black digits on top.
void DrawReadout(QPainter& painter, const QRectF& rect);

// A thin accent rule that fades out at both ends.
void DrawAccentRule(QPainter& painter, const QRectF& rect);

// The program's name as a wordmark: three slanted speed bars in the accent and the name
// leaning forward. Returns the width it takes at that cap height.
qreal WordmarkWidth(qreal capHeight);
void DrawWordmark(QPainter& painter, const QPointF& topLeft, qreal capHeight,
                  const QColor& ink = tone::Ink);

}  // namespace art
