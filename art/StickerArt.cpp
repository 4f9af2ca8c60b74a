// Stickers: flat vinyl decals with a thin keyline and the faint gloss of the film. The
// program can tint them through their grey variants, so each reads well in any colour.
#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>

#include "CatalogueArt.h"
#include "ElementKit.h"
#include "ElementPaths.h"
#include "Palette.h"

namespace art {
namespace {

// Film on paint: the fill, a keyline around it and a soft sheen across the upper part.
void Decal(QPainter& p, const QPainterPath& shape, const QBrush& fill, const QColor& keyline,
           qreal keyWidth) {
  p.save();
  // The stroke is centred on the outline and twice as wide as wanted, because the fill that
  // follows covers its inner half: keyWidth 4.5 means a 9-wide pen with 4.5 left showing. Zero has
  // to be skipped, since Qt draws a pen of width 0 as a one-pixel line.
  if (keyWidth > 0) p.strokePath(shape, QPen(keyline, keyWidth * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.fillPath(shape, fill);
  // The sheen is stretched over the shape's own bounds, so small and large decals get the same
  // gloss. It is filled through the shape and does not touch the keyline outside it.
  const QRectF b = shape.boundingRect();
  QLinearGradient sheen(b.topLeft(), b.bottomLeft());
  sheen.setColorAt(0, QColor(255, 255, 255, 70));
  sheen.setColorAt(0.45, QColor(255, 255, 255, 0));
  sheen.setColorAt(1, QColor(0, 0, 0, 30));
  p.fillPath(shape, sheen);
  p.restore();
}

// The colours of one flame set: core at the front, middle behind it and outer at the tips, with
// edge as the keyline. The inner flames reuse core and middle.
struct FlameColours {
  QColor edge, outer, middle, core;
};

// Hot-rod flames licking backwards from a rounded front: tongues that start wide and
// overlapping, fan out a little and curl as they thin to a point; a second, hotter set
// sits inside.
QPainterPath Tongues(const QRectF& a, qreal scale) {
  static const qreal kRows[][4] = {
      // height share, length share, wave, phase
      {0.18, 0.62, 0.10, 0.4}, {0.34, 0.92, 0.13, 1.9}, {0.50, 0.76, 0.10, 0.9},
      {0.66, 1.00, 0.12, 2.6}, {0.82, 0.58, 0.09, 1.3}};
  const qreal h = a.height() * scale;
  QPainterPath flames;
  // The rounded front reaches from 0.5 to 23.5 per cent of the width. The tongues start at 14 per
  // cent, inside it, so the union comes out as one connected shape.
  flames.addEllipse(QPointF(a.left() + a.width() * 0.12, a.center().y()), a.width() * 0.115, h * 0.44);
  for (const auto& row : kRows) {
    const qreal y = a.center().y() + (row[0] - 0.5) * h * 0.9;
    // Tongues above the middle drift up and those below drift down. The one at share 0.50 gets
    // zero and runs straight back.
    const qreal fan = (row[0] - 0.5) * h * 0.25;
    // At scale 1 the share counts in full, and the tongue with share 1.00 ends exactly at the
    // right edge: 0.14 + 0.86 of the width. At scale 0.5 lengths shrink to 0.65, less than the
    // thickness does, so the inner flames look slimmer.
    const qreal length = a.width() * row[1] * (0.3 + 0.7 * scale);
    const qreal wave = a.height() * row[2];
    const qreal phase = row[3];
    // Uniting removes the outlines between overlapping tongues; with separate paths the keyline
    // would cut through the flames.
    flames = flames.united(Tapered(
        [=](qreal t) {
          // The wave is multiplied by a power of t, so it is zero at the root and grows towards
          // the tip. The root stays attached to the front and just the end curls. The width
          // function reaches zero at t = 1, which makes the point.
          return QPointF(a.left() + a.width() * 0.14 + length * (1 - 0.14) * t,
                         y + fan * t + wave * std::sin(t * M_PI * 1.7 + phase) * std::pow(t, 1.3));
        },
        0, 0, 64, [=](qreal t) { return h * 0.3 * std::pow(1 - t, 1.1) * (1 + 0.35 * std::sin(t * M_PI)); }));
  }
  return flames;
}

ElementArt Flames(const QString& name, FlameColours c) {
  // The drawing function is stored and runs after this call has returned, so it keeps its own copy
  // of the colours.
  return {name, QSize(512, 256), QSize(500, 220), [c](QPainter& p, const QRectF& a) {
            // Leaves 6 units free all round, as the keyline reaches 4.5 beyond the shape.
            const QRectF inner = a.adjusted(6, 6, -6, -6);
            QLinearGradient heat(inner.topLeft(), inner.topRight());
            heat.setColorAt(0, c.core);
            heat.setColorAt(0.35, c.middle);
            heat.setColorAt(1, c.outer);
            Decal(p, Tongues(inner, 1.0), heat, c.edge, 4.5);
            QLinearGradient hot(inner.topLeft(), inner.topRight());
            hot.setColorAt(0, Faded(c.core, 255));
            hot.setColorAt(1, Faded(c.middle, 255));
            // The hot set starts 3 per cent further in and its box ends 20 per cent sooner, so the
            // outer flames show around it. It has key width 0 and therefore no outline.
            Decal(p, Tongues(inner.adjusted(inner.width() * 0.03, 0, -inner.width() * 0.2, 0), 0.5), hot, c.middle, 0);
          }};
}

ElementArt TwinStripes() {
  return {"twinstripes", QSize(512, 128), QSize(500, 100), [](QPainter& p, const QRectF& a) {
            // Shares of the height: the bars fill 12 to 44 and 56 to 88 per cent, evenly about the
            // middle.
            for (qreal y : {0.12, 0.56}) {
              QPainterPath bar;
              bar.addRect(QRectF(a.left() + 4, a.top() + a.height() * y, a.width() - 8, a.height() * 0.32));
              Decal(p, bar, QColor(0xf4, 0xf5, 0xf7), QColor(0x20, 0x22, 0x26), 2);
            }
            // Pinstripes at 4 to 7 and 93 to 96 per cent, each 5 per cent clear of the bar next to
            // it.
            for (qreal y : {0.04, 0.93}) {
              QPainterPath pin;
              pin.addRect(QRectF(a.left() + 4, a.top() + a.height() * y, a.width() - 8, a.height() * 0.03));
              Decal(p, pin, tone::Accent, tone::Accent, 0);
            }
          }};
}

ElementArt SpeedSlashes() {
  return {"speedslashes", QSize(512, 128), QSize(500, 110), [](QPainter& p, const QRectF& a) {
            const qreal lean = a.height() * 0.55;
            // The lower corners lie further left by lean, so the first slash starts that far in
            // and its bottom left corner lands 4 units inside the area.
            qreal x = a.left() + lean + 4;
            for (int i = 0; i < 5; ++i) {
              // Widths fall from 26 to 8 per cent of the area in steps of 4.5. A seventh slash
              // would get a negative width, so the count cannot grow freely.
              const qreal width = a.width() * (0.26 - 0.045 * i);
              QPolygonF slash;
              slash << QPointF(x, a.top() + 4) << QPointF(x + width, a.top() + 4)
                    << QPointF(x + width - lean, a.bottom() - 4) << QPointF(x - lean, a.bottom() - 4);
              QPainterPath path;
              path.addPolygon(slash);
              path.closeSubpath();
              Decal(p, path, QColor(0x18, 0x1a, 0x1e), QColor(0xe8, 0xea, 0xee), 2);
              x += width + a.width() * 0.035;
            }
          }};
}

// Sharp swooshes mirrored about the middle, each a tapered curve with a hooked tip.
QPainterPath TribalHalf(const QRectF& a, bool hooks) {
  // Builds the right half; Tribal mirrors it. Points are given from the centre in shares of the
  // half width and half height, with negative y upwards.
  const QPointF m = a.center();
  const qreal w = a.width() / 2, h = a.height() / 2;
  // A blade: pointed at both ends, widest a third of the way along.
  auto blade = [](qreal width) {
    // The sine brings the width to zero at both ends, and the second factor falls from 1.25 to
    // 0.5, which puts the weight nearer the root. The width is captured by value because the
    // returned function outlives this call.
    return [width](qreal t) { return width * std::pow(std::sin(M_PI * t), 0.7) * (1.25 - 0.75 * t); };
  };
  QPainterPath half = Tapered(Cubic(m + QPointF(0.02 * w, 0.05 * h), m + QPointF(0.3 * w, -1.0 * h),
                                    m + QPointF(0.7 * w, -0.1 * h), m + QPointF(0.98 * w, -0.8 * h)),
                              0, 0, 64, blade(0.42 * h));
  half = half.united(Tapered(Cubic(m + QPointF(0.02 * w, 0.1 * h), m + QPointF(0.35 * w, 0.85 * h),
                                   m + QPointF(0.65 * w, 0.1 * h), m + QPointF(0.9 * w, 0.6 * h)),
                             0, 0, 64, blade(0.3 * h)));
  if (hooks)
    half = half.united(Tapered(Cubic(m + QPointF(0.25 * w, -0.05 * h), m + QPointF(0.45 * w, 0.3 * h),
                                     m + QPointF(0.62 * w, 0.05 * h), m + QPointF(0.6 * w, -0.3 * h)),
                               0, 0, 48, blade(0.22 * h)));
  return half;
}

ElementArt Tribal(const QString& name, bool hooks, QColor ink) {
  return {name, QSize(512, 256), QSize(500, 200), [hooks, ink](QPainter& p, const QRectF& a) {
            const QRectF room = a.adjusted(6, 6, -6, -6);
            const QPainterPath right = TribalHalf(room, hooks);
            QTransform mirror;
            // Translate, then scale, in this order: Qt applies the later call to the point first,
            // so x becomes twice the centre minus x. With the centre at 250, 300 goes to 200.
            // Swapped, the copy would land outside the picture.
            mirror.translate(room.center().x() * 2, 0);
            mirror.scale(-1, 1);
            QPainterPath all = right.united(mirror.map(right));
            QPainterPath diamond;
            const QPointF m = room.center();
            // The blades start as points 2 per cent of the half width from the centre, so the
            // diamond covers the spot where the halves meet.
            const qreal d = room.height() * 0.12;
            diamond.addPolygon(QPolygonF({m + QPointF(0, -d), m + QPointF(d * 0.7, 0), m + QPointF(0, d),
                                          m + QPointF(-d * 0.7, 0), m + QPointF(0, -d)}));
            // One united shape, so the light keyline runs around the whole figure and not along
            // the seams.
            Decal(p, all.united(diamond), ink, QColor(0xf0, 0xf0, 0xf0), 2);
          }};
}

ElementArt ShootingStars() {
  return {"shootingstars", QSize(512, 256), QSize(500, 200), [](QPainter& p, const QRectF& a) {
            // Each row holds x as a share of the width, then y and the radius as shares of the
            // height, from the leading star down to the smallest at the tail.
            static const qreal kStars[][3] = {{0.84, 0.42, 0.30}, {0.56, 0.62, 0.17}, {0.36, 0.40, 0.12},
                                              {0.20, 0.66, 0.085}, {0.08, 0.48, 0.06}};
            QPainterPath trail = Tapered(Cubic(QPointF(a.left() + 8, a.top() + a.height() * 0.62),
                                               QPointF(a.left() + a.width() * 0.35, a.top() + a.height() * 0.72),
                                               QPointF(a.left() + a.width() * 0.6, a.top() + a.height() * 0.35),
                                               QPointF(a.left() + a.width() * 0.8, a.top() + a.height() * 0.42)),
                                         0, a.height() * 0.16, 48);
            QLinearGradient fade(a.topLeft(), a.topRight());
            fade.setColorAt(0, Faded(tone::Accent, 0));
            fade.setColorAt(1, tone::AccentHigh);
            // The trail is a plain fill without keyline or gloss, since an outline would give its
            // transparent end a visible border. It goes in before the stars so that they lie on
            // top.
            p.fillPath(trail, fade);
            for (const auto& s : kStars) {
              const QPointF c(a.left() + a.width() * s[0], a.top() + a.height() * s[1]);
              const qreal r = a.height() * s[2];
              QRadialGradient gold(c - QPointF(r * 0.3, r * 0.3), r * 1.2);
              gold.setColorAt(0, QColor(0xff, 0xf0, 0xa0));
              gold.setColorAt(1, QColor(0xf2, 0xb0, 0x1e));
              // The last argument depends on the star's height, -77.4 for the first with its 0.42,
              // so the five are not identical copies.
              Decal(p, Star(c, r, r * 0.45, 5, -90 + s[1] * 30), gold, QColor(0x5a, 0x30, 0x06), 2);
            }
          }};
}

ElementArt CheckeredFlag() {
  return {"checkered", QSize(512, 256), QSize(480, 240), [](QPainter& p, const QRectF& a) {
            const QRectF flag = a.adjusted(10, 18, -10, -18);
            constexpr int cols = 10, rows = 5;
            // Moves points up and down but never sideways. At the left edge the sine is zero and
            // the cloth stays put; the swing's factor grows from 0.3 there to 1.3 at the right.
            auto wave = [&](qreal x, qreal y) {
              const qreal u = (x - flag.left()) / flag.width();
              return QPointF(x, y + flag.height() * 0.09 * std::sin(u * 2 * M_PI * 1.1) * (0.3 + u));
            };
            auto cell = [&](int i, int j) {
              const qreal x0 = flag.left() + flag.width() * i / cols, x1 = flag.left() + flag.width() * (i + 1) / cols;
              const qreal y0 = flag.top() + flag.height() * j / rows, y1 = flag.top() + flag.height() * (j + 1) / rows;
              QPolygonF q;
              // Seven points along the top and seven back along the bottom let the cell bend with
              // the wave. The second loop runs backwards, or the outline would cross itself.
              for (int k = 0; k <= 6; ++k) q << wave(x0 + (x1 - x0) * k / 6, y0);
              for (int k = 6; k >= 0; --k) q << wave(x0 + (x1 - x0) * k / 6, y1);
              QPainterPath path;
              path.addPolygon(q);
              path.closeSubpath();
              return path;
            };
            QPainterPath whole, dark;
            for (int i = 0; i < cols; ++i)
              for (int j = 0; j < rows; ++j) {
                whole = whole.united(cell(i, j));
                // Squares with an even sum are dark, 25 of the 50, starting at the top left. They
                // meet at corners alone, so they can be added without uniting, whereas the whole
                // cloth is united to get a single outer keyline.
                if ((i + j) % 2 == 0) dark.addPath(cell(i, j));
              }
            Decal(p, whole, QColor(0xf6, 0xf6, 0xf6), QColor(0x10, 0x10, 0x12), 3);
            p.fillPath(dark, QColor(0x14, 0x15, 0x18));
            // The folds of the cloth.
            QLinearGradient folds(flag.topLeft(), flag.topRight());
            // Nine stops alternate between a faint light on even k and a shadow on odd k. The fill
            // comes after the dark squares, so the folds run over both colours.
            for (int k = 0; k <= 8; ++k)
              folds.setColorAt(k / 8.0, k % 2 ? QColor(0, 0, 0, 50) : QColor(255, 255, 255, 30));
            p.fillPath(whole, folds);
          }};
}

ElementArt Roundel(const QString& name, const QString& number, QColor disc, QColor ring, QColor ink) {
  return {name, QSize(256, 256), QSize(240, 240), [=](QPainter& p, const QRectF& a) {
            const QPointF c = a.center();
            // The radius comes from the width alone, so the area is expected to be square. The 4
            // units left free hold the keyline of 2.
            const qreal r = a.width() / 2 - 4;
            QPainterPath outer;
            outer.addEllipse(c, r, r);
            Decal(p, outer, ring, ring.darker(200), 2);
            QPainterPath inner;
            // Covers the middle of the full disc painted before it; what remains visible is a ring
            // 18 per cent of the radius wide.
            inner.addEllipse(c, r * 0.82, r * 0.82);
            Decal(p, inner, disc, disc, 0);
            // Two digits need a smaller size to fit the disc: "7" is set at 1.2 times the radius,
            // "23" at 0.95.
            QFont font = TitleFont(r * (number.size() > 1 ? 0.95 : 1.2));
            QPainterPath digits;
            digits.addText(0, 0, font, number);
            const QRectF b = digits.boundingRect();
            // Centres the drawn outline, not the text's advance width and baseline, so the number
            // sits in the true middle of the disc whatever the font's side spacing.
            digits.translate(c - b.center());
            Decal(p, digits, ink, disc, 0);
          }};
}

ElementArt SharkGills() {
  return {"sharkgills", QSize(256, 256), QSize(220, 200), [](QPainter& p, const QRectF& a) {
            QPainterPath gills;
            for (int i = 0; i < 3; ++i) {
              // The gills start at 20, 48 and 76 per cent of the width. Their control points lie
              // 12 per cent further right, so they bow that way and come back at the foot.
              const qreal x = a.left() + a.width() * (0.2 + 0.28 * i);
              gills = gills.united(Tapered(Cubic(QPointF(x, a.top() + 8), QPointF(x + a.width() * 0.12, a.top() + a.height() * 0.3),
                                                 QPointF(x + a.width() * 0.12, a.top() + a.height() * 0.7),
                                                 QPointF(x - a.width() * 0.02, a.bottom() - 8)),
                                           0, 0, 48, [&](qreal t) { return a.width() * 0.09 * std::sin(t * M_PI); }));
            }
            Decal(p, gills, QColor(0x16, 0x17, 0x1a), QColor(0xb8, 0xbe, 0xc6), 2);
          }};
}

}  // namespace

// Lists the stickers with their names and drawing functions. Nothing is painted until one of those
// functions is called.
std::vector<ElementArt> StickerArt() {
  return {
      Flames("flames", {QColor(0x5a, 0x08, 0x04), QColor(0xd8, 0x1e, 0x10), QColor(0xff, 0x8a, 0x10), QColor(0xff, 0xe4, 0x4a)}),
      Flames("blueflames", {QColor(0x06, 0x1a, 0x4a), QColor(0x1c, 0x4c, 0xd8), QColor(0x38, 0xb8, 0xff), QColor(0xe0, 0xfa, 0xff)}),
      TwinStripes(),
      SpeedSlashes(),
      Tribal("tribal", false, QColor(0x14, 0x15, 0x18)),
      Tribal("tribalhooks", true, QColor(0xb0, 0x16, 0x16)),
      ShootingStars(),
      CheckeredFlag(),
      Roundel("number7", "7", QColor(0xf6, 0xf6, 0xf4), QColor(0xc8, 0x1c, 0x1c), QColor(0x14, 0x14, 0x16)),
      Roundel("number23", "23", QColor(0x16, 0x17, 0x1a), tone::Accent, QColor(0xf6, 0xf6, 0xf4)),
      SharkGills(),
  };
}

}  // namespace art
