/*
 * Paints three outdoor scenes entirely in code, saves each as a picture file, and saves a matching
 * mask of the car in it. Each scene function works from back to front on an image of its own:
 * backdrop, ground, then the car through PaintSampleCar, and a vignette over everything. The table
 * kPhotos pairs a scene with the function that places its car; the scene calls that same function,
 * which is what makes photo and mask line up. Random detail comes from generators with fixed
 * seeds, so adding or reordering a draw changes all the detail that follows it.
 */
#include "SamplePhotos.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <cmath>

#include "SampleBodies.h"
#include "SampleCarPainter.h"

namespace art {

// Alpha runs from 0 to strength - 1, so a strength of 40 gives specks of at most 39/255, about 15
// per cent. Strength must not exceed 256, or alpha would no longer fit its byte.
QBrush Grain(quint32 seed, int strength) {
  QImage tile(160, 160, QImage::Format_ARGB32_Premultiplied);
  QRandomGenerator random(seed);
  for (int y = 0; y < tile.height(); ++y) {
    // This format holds 32 bits per pixel, which is what lets a scan line be written as QRgb
    // values.
    auto* row = reinterpret_cast<QRgb*>(tile.scanLine(y));
    for (int x = 0; x < tile.width(); ++x) {
      const int alpha = int(random.bounded(strength));
      const int grey = random.bounded(2) ? alpha : 0;  // premultiplied white or black
      row[x] = qRgba(grey, grey, grey, alpha);
    }
  }
  // A texture brush repeats from the painter's brush origin, not from the corner of the filled
  // rectangle, so adjoining fills show one continuous pattern that recurs every 160 pixels.
  return QBrush(tile);
}

namespace {

// Fair-weather clouds: clusters of soft puffs heaped on a flat, slightly shaded base.
void PaintClouds(QPainter& painter, const QRectF& sky, int clusters, quint32 seed) {
  QRandomGenerator random(seed);
  painter.save();
  painter.setPen(Qt::NoPen);
  for (int c = 0; c < clusters; ++c) {
    // The base falls between 25 and 85 per cent of the way down the sky: from 87.5 to 297.5 for
    // the 350 pixel strip the coupé scene passes.
    const qreal base = sky.top() + sky.height() * (0.25 + random.bounded(0.6));
    const qreal centre = sky.left() + random.bounded(sky.width());
    // Clouds lower in the strip come out larger. With the strip starting at 0, the last factor
    // goes from 0.75 to 1.35.
    const qreal size = sky.width() * (0.03 + random.bounded(0.035)) * (0.5 + base / sky.bottom());
    for (int p = 0; p < 16; ++p) {
      const qreal spread = random.bounded(2.0) - 1;
      // Puffs shrink away from the middle, by a factor of 1.2 at the centre and 0.6 at either end,
      // which heaps the cloud up.
      const qreal r = size * (0.35 + random.bounded(0.45)) * (1.2 - std::abs(spread) * 0.6);
      // The centre sits 0.2 to 0.8 r above the base and the ellipse is 0.8 r tall on each side, so
      // even the highest puff still reaches down to the base.
      const QPointF puff(centre + spread * size * 2.2, base - r * (0.2 + random.bounded(0.6)));
      // The focal point is moved up and to the left, putting the brightest part where the light
      // would strike.
      QRadialGradient soft(puff, r, puff - QPointF(r * 0.25, r * 0.35));
      soft.setColorAt(0, QColor(255, 255, 255, 235));
      soft.setColorAt(0.55, QColor(246, 248, 252, 190));
      soft.setColorAt(0.85, QColor(222, 230, 242, 90));
      soft.setColorAt(1, QColor(210, 222, 238, 0));
      painter.setBrush(soft);
      painter.drawEllipse(puff, r, r * 0.8);
    }
  }
  painter.restore();
}

// A ridge line across the picture: the sum of a few slow waves around `base`.
QPainterPath Ridge(const QRectF& area, qreal base, qreal height, qreal phase) {
  QPainterPath ridge;
  // Starting and ending on the bottom edge makes the ridge a solid shape, filled from its crest to
  // the foot of the area.
  ridge.moveTo(area.left(), area.bottom());
  // Going one step past the right edge closes the gap that would remain if the width were not a
  // multiple of 8.
  for (qreal x = area.left(); x <= area.right() + 8; x += 8) {
    const qreal t = x / area.width();
    // The weights add up to 1, so lift stays within -1 and 1 and the crest between `base` and
    // `base` - `height`. The far hills, with base 504 and height 110, stay between 394 and 504.
    const qreal lift = 0.55 * std::sin(t * 5.1 + phase) + 0.3 * std::sin(t * 11.3 + phase * 2) +
                       0.15 * std::sin(t * 27 + phase * 3);
    ridge.lineTo(x, base - height * (0.5 + 0.5 * lift));
  }
  ridge.lineTo(area.right() + 8, area.bottom());
  ridge.closeSubpath();
  return ridge;
}

// A line of trees: round crowns of varying size standing on `base`.
void PaintTreeLine(QPainter& painter, qreal width, qreal base, qreal height, quint32 seed) {
  QRandomGenerator random(seed);
  painter.save();
  painter.setPen(Qt::NoPen);
  // Steps are 0.25 to 0.55 of the height and radii at least 0.3, so neighbouring crowns overlap
  // sideways. The height must be positive, or x would never advance.
  for (qreal x = -20; x < width + 20; x += height * (0.25 + random.bounded(0.3))) {
    const qreal r = height * (0.3 + random.bounded(0.35));
    const QPointF crown(x, base - r * (0.6 + random.bounded(0.5)));
    QRadialGradient leaves(crown - QPointF(r * 0.3, r * 0.4), r * 1.3);
    leaves.setColorAt(0, QColor(0x5a, 0x74, 0x48));
    leaves.setColorAt(1, QColor(0x2a, 0x3c, 0x26));
    painter.setBrush(leaves);
    painter.drawEllipse(crown, r, r * 1.05);
    // A crown can end slightly above `base`; this block fills the space beneath it so that no sky
    // shows through.
    painter.drawRect(QRectF(crown.x() - r, crown.y(), 2 * r, base - crown.y()));
  }
  painter.restore();
}

// The radius is half the diagonal, so full darkness is reached only in the corners. On 1600 x 1000
// that is about 943 pixels, and the middle 519 stay untouched.
void Vignette(QPainter& painter, const QRectF& rect, int alpha) {
  QRadialGradient vignette(rect.center(), std::hypot(rect.width(), rect.height()) / 2);
  vignette.setColorAt(0.55, QColor(0, 0, 0, 0));
  vignette.setColorAt(1, QColor(0, 0, 0, alpha));
  painter.fillRect(rect, vignette);
}

// Where each photo's car stands; the photo and its mask share it.
BodyPlan CoupeOnRoad() { return CoupeInBox(QRectF(130, 380, 1340, 520)); }
// Boxes are in the pixels of their own photo. Moving one moves the car in photo and mask together,
// but the kerbs, lanes and markings are fixed numbers in the scene and do not follow.
BodyPlan HatchbackAtKerb() { return HatchbackInBox(QRectF(170, 340, 1100, 480)); }
BodyPlan EstateInLane() { return EstateInBox(QRectF(80, 330, 1120, 400)); }

// A red coupé on a country road under a summer sky.
QImage CoupeOnCountryRoad() {
  const QSize size(1600, 1000);
  const QRectF frame(QPointF(0, 0), size);
  // A new QImage has undefined pixels, so the fills below must between them cover the whole frame.
  QImage image(size, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);

  const qreal horizon = 500;
  QLinearGradient sky(0, 0, 0, horizon);
  sky.setColorAt(0, QColor(0x2f, 0x6d, 0xb5));
  sky.setColorAt(0.7, QColor(0x8d, 0xbb, 0xe3));
  sky.setColorAt(1, QColor(0xd8, 0xe8, 0xf2));
  painter.fillRect(QRectF(0, 0, size.width(), horizon), sky);
  PaintClouds(painter, QRectF(0, 0, size.width(), horizon * 0.7), 6, 11);

  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x9d, 0xb2, 0xc4));  // far hills in the haze
  // The hills reach the bottom of the frame and so cover the strip from 500 to 526, which neither
  // the sky nor the grass fill paints.
  painter.drawPath(Ridge(frame, horizon + 4, 110, 0.7));
  painter.setBrush(QColor(0x78, 0x93, 0x82));
  painter.drawPath(Ridge(frame, horizon + 8, 55, 2.4));
  // The trees stand at 530 and the grass starts at 526, so the grass must come afterwards to hide
  // their feet.
  PaintTreeLine(painter, size.width(), horizon + 30, 70, 5);

  const qreal verge = horizon + 26, road = 600;
  QLinearGradient grass(0, verge, 0, road);
  grass.setColorAt(0, QColor(0x6e, 0x8c, 0x44));
  grass.setColorAt(1, QColor(0x52, 0x6e, 0x33));
  painter.fillRect(QRectF(0, verge, size.width(), road - verge), grass);
  painter.fillRect(QRectF(0, verge, size.width(), road - verge), Grain(3, 40));

  QLinearGradient asphalt(0, road, 0, size.height());
  asphalt.setColorAt(0, QColor(0x6a, 0x6c, 0x70));
  asphalt.setColorAt(1, QColor(0x3a, 0x3c, 0x40));
  painter.fillRect(QRectF(0, road, size.width(), size.height() - road), asphalt);
  painter.fillRect(QRectF(0, road, size.width(), size.height() - road), Grain(7, 46));
  painter.fillRect(QRectF(0, road + 10, size.width(), 5), QColor(0xe6, 0xe6, 0xe0));  // far edge
  painter.fillRect(QRectF(0, road, size.width(), 4), QColor(0x30, 0x2e, 0x2a));       // kerb
  for (qreal x = -60; x < size.width(); x += 260)  // centre line
    painter.fillRect(QRectF(x, 720, 150, 9), QColor(0xee, 0xee, 0xe6, 230));

  // The values follow the field order of Paintwork: paint, sky, ground, calliper, spokes. The
  // first four share a type, so swapping two would still compile.
  PaintSampleCar(painter, CoupeOnRoad(),
                 {QColor(0xc4, 0x12, 0x1c), QColor(0xb8, 0xd4, 0xee), QColor(0x4a, 0x4c, 0x50),
                  QColor(0xe8, 0xb8, 0x18), 5});
  Vignette(painter, frame, 70);
  return image;
}

// A silver hatchback parked at the kerb in front of a brick wall.
QImage HatchbackByBrickWall() {
  const QSize size(1440, 900);
  const QRectF frame(QPointF(0, 0), size);
  QImage image(size, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);

  const qreal wallFoot = 560;
  // Mortar is laid as one field; the bricks painted over it leave 4 pixels of it showing as
  // joints.
  painter.fillRect(QRectF(0, 0, size.width(), wallFoot), QColor(0xa8, 0xa0, 0x94));  // mortar
  QRandomGenerator random(17);
  const qreal brickW = 72, brickH = 24, joint = 4;
  for (int row = 0; row * (brickH + joint) < wallFoot; ++row) {
    const qreal y = row * (brickH + joint);
    // Odd rows start half a brick to the left, which staggers the upright joints.
    for (qreal x = (row % 2) ? -brickW / 2 : 0; x < size.width(); x += brickW + joint) {
      const int shade = int(random.bounded(56)) - 28;
      const int burn = int(random.bounded(5)) == 0 ? -24 : 0;  // an odd darker brick
      // Even the extremes stay valid colour values: red runs from 96 to 175, green from 42 to 81
      // and blue from 31 to 57.
      painter.fillRect(QRectF(x, y, brickW, brickH),
                       QColor(0x94 + shade + burn, 0x44 + shade / 2 + burn / 2,
                              0x30 + shade / 3 + burn / 3));
    }
  }
  painter.fillRect(QRectF(0, 0, size.width(), wallFoot), Grain(23, 50));
  // Afternoon light from the upper left, dimming towards the ground.
  QLinearGradient light(0, 0, size.width(), wallFoot);
  light.setColorAt(0, QColor(255, 236, 200, 60));
  light.setColorAt(1, QColor(0, 0, 0, 70));
  painter.fillRect(QRectF(0, 0, size.width(), wallFoot), light);
  // The plinth is painted after the grain and the light, so neither of them alters it.
  QLinearGradient plinth(0, wallFoot - 46, 0, wallFoot);
  plinth.setColorAt(0, QColor(0x9a, 0x98, 0x94));
  plinth.setColorAt(1, QColor(0x6e, 0x6c, 0x68));
  painter.fillRect(QRectF(0, wallFoot - 46, size.width(), 46), plinth);

  // Pavement slabs, their joints running towards a vanishing point above the picture.
  const qreal kerb = 650;
  painter.fillRect(QRectF(0, wallFoot, size.width(), kerb - wallFoot), QColor(0xa6, 0xa4, 0xa0));
  painter.fillRect(QRectF(0, wallFoot, size.width(), kerb - wallFoot), Grain(29, 40));
  painter.setPen(QPen(QColor(0x70, 0x6e, 0x6a), 2));
  painter.drawLine(QPointF(0, 600), QPointF(size.width(), 600));
  // The upper end is drawn 6 per cent closer to x = 720. The joint at x = -200 starts at -144.8 on
  // the wall side, and the lines would meet 1500 pixels above the kerb.
  for (qreal x = -200; x < size.width() + 200; x += 130)
    painter.drawLine(QPointF(x + (x - 720) * -0.06, wallFoot), QPointF(x, kerb));
  painter.setPen(Qt::NoPen);
  QLinearGradient kerbFace(0, kerb, 0, kerb + 20);
  kerbFace.setColorAt(0, QColor(0xbc, 0xba, 0xb4));
  kerbFace.setColorAt(1, QColor(0x6a, 0x68, 0x64));
  painter.fillRect(QRectF(0, kerb, size.width(), 20), kerbFace);

  QLinearGradient asphalt(0, kerb + 20, 0, size.height());
  asphalt.setColorAt(0, QColor(0x36, 0x37, 0x3a));
  asphalt.setColorAt(1, QColor(0x4a, 0x4b, 0x4e));
  painter.fillRect(QRectF(0, kerb + 20, size.width(), size.height() - kerb - 20), asphalt);
  painter.fillRect(QRectF(0, kerb + 20, size.width(), size.height() - kerb - 20), Grain(31, 46));

  PaintSampleCar(painter, HatchbackAtKerb(),
                 {QColor(0xb4, 0xb9, 0xc0), QColor(0xd8, 0xc8, 0xb4), QColor(0x3e, 0x36, 0x32),
                  QColor(0xc8, 0x1e, 0x1e), 6});
  Vignette(painter, frame, 80);
  return image;
}

// A blue estate on an empty car park at dusk, the town's outline against a warm sky.
QImage EstateAtDusk() {
  const QSize size(1280, 800);
  const QRectF frame(QPointF(0, 0), size);
  QImage image(size, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);

  const qreal horizon = 450;
  QLinearGradient sky(0, 0, 0, horizon);
  sky.setColorAt(0, QColor(0x26, 0x34, 0x5e));
  sky.setColorAt(0.55, QColor(0x86, 0x6a, 0x8a));
  sky.setColorAt(0.85, QColor(0xe8, 0x94, 0x62));
  sky.setColorAt(1, QColor(0xf6, 0xc0, 0x7a));
  painter.fillRect(QRectF(0, 0, size.width(), horizon), sky);
  QRadialGradient sun(QPointF(1010, horizon - 10), 300);
  sun.setColorAt(0, QColor(255, 236, 190, 220));
  sun.setColorAt(0.15, QColor(255, 200, 130, 120));
  sun.setColorAt(1, QColor(255, 160, 90, 0));
  // Filling only the sky's rectangle cuts the glow off at the horizon, though its radius reaches
  // far below.
  painter.fillRect(QRectF(0, 0, size.width(), horizon), sun);

  // The town: blocks of varying height with a few lit windows.
  QRandomGenerator random(41);
  painter.setPen(Qt::NoPen);
  for (qreal x = -10; x < size.width(); ) {
    const qreal w = 40 + random.bounded(90.0), h = 20 + random.bounded(90.0);
    painter.fillRect(QRectF(x, horizon - h, w, h), QColor(0x3a, 0x30, 0x44));
    // None to three windows. Blocks are at least 40 x 20, so both ranges stay positive and a
    // window stays inside: on the smallest block it ends at most 37 across and 18 down.
    for (int lit = int(random.bounded(4)); lit > 0; --lit)
      painter.fillRect(QRectF(x + 6 + random.bounded(w - 14), horizon - h + 6 + random.bounded(h - 12),
                              5, 4),
                       QColor(0xff, 0xd0, 0x80, 200));
    x += w + random.bounded(6.0);
  }

  QLinearGradient ground(0, horizon, 0, size.height());
  ground.setColorAt(0, QColor(0xa0, 0x8a, 0x7c));
  ground.setColorAt(0.3, QColor(0x74, 0x6c, 0x6c));
  ground.setColorAt(1, QColor(0x4a, 0x48, 0x4c));
  painter.fillRect(QRectF(0, horizon, size.width(), size.height() - horizon), ground);
  painter.fillRect(QRectF(0, horizon, size.width(), size.height() - horizon), Grain(43, 44));
  // The car stands in the lane between two rows of bays whose markings run away from us.
  const QPointF vanishing(560, horizon);
  painter.setPen(QPen(QColor(0xe8, 0xe4, 0xd8, 190), 4));
  painter.drawLine(QPointF(0, 520), QPointF(size.width(), 520));
  painter.setPen(QPen(QColor(0xe8, 0xe4, 0xd8, 160), 2.5));
  // Each marking covers 30 per cent of the way to the vanishing point, rising from 520 to 499.
  for (qreal x = -300; x < size.width() + 300; x += 200)  // far row
    painter.drawLine(QPointF(x, 520), QPointF(x, 520) + (vanishing - QPointF(x, 520)) * 0.3);
  painter.setPen(QPen(QColor(0xe8, 0xe4, 0xd8, 210), 6));
  painter.drawLine(QPointF(0, 748), QPointF(size.width(), 748));
  for (qreal x = -600; x < size.width() + 600; x += 420) {  // near row
    const QPointF from = vanishing + (QPointF(x, 748) - vanishing) * 1.0;
    // The factor 1.4 extends the line away from the vanishing point to y = 867, past the bottom
    // edge at 800.
    painter.drawLine(from, vanishing + (QPointF(x, 748) - vanishing) * 1.4);
  }
  painter.setPen(Qt::NoPen);

  PaintSampleCar(painter, EstateInLane(),
                 {QColor(0x1c, 0x4a, 0x9a), QColor(0xf0, 0xb0, 0x80), QColor(0x50, 0x4a, 0x4c),
                  QColor(0x30, 0x32, 0x36), 10});
  Vignette(painter, frame, 90);
  return image;
}

// One row per photo. `draw` and `car` must belong together: nothing checks that the scene really
// uses the placement named beside it.
struct SamplePhoto {
  // Needs an extension, and a stem no other row has, because the masks all take the stem plus
  // ".png" and would overwrite one another.
  const char* fileName;
  // Passed to the save call explicitly, so the file's extension does not choose the encoder.
  const char* format;
  QImage (*draw)();
  BodyPlan (*car)();
};

const SamplePhoto kPhotos[] = {
    {"coupe-red.jpg", "JPEG", CoupeOnCountryRoad, CoupeOnRoad},
    {"hatchback-silver.jpeg", "JPEG", HatchbackByBrickWall, HatchbackAtKerb},
    {"estate-blue.bmp", "BMP", EstateAtDusk, EstateInLane},
};

}  // namespace

bool WriteSampleMasks(const QDir& folder, QStringList& errors) {
  bool ok = true;
  for (const SamplePhoto& photo : kPhotos) {
    const QString name = QString::fromLatin1(photo.fileName);
    // Cuts at the last dot: "coupe-red.jpg" becomes "coupe-red.png".
    const QString path = folder.filePath(name.left(name.lastIndexOf('.')) + QStringLiteral(".png"));
    // The scene is painted in full just to learn its size, which keeps the mask's dimensions tied
    // to the photo's.
    QImage mask(photo.draw().size(), QImage::Format_Grayscale8);
    mask.fill(0);
    {
      // The inner block ends the painter before the mask is saved.
      QPainter painter(&mask);
      PaintSampleCarMask(painter, photo.car());
    }
    if (!mask.save(path, "PNG")) {
      errors << QStringLiteral("cannot write %1").arg(path);
      ok = false;
    }
  }
  return ok;
}

// The folder must already exist, since saving does not create it. A failed photo does not stop the
// others, and messages are added to whatever `errors` already holds.
bool WriteSamplePhotos(const QDir& folder, QStringList& errors) {
  bool ok = true;
  for (const SamplePhoto& photo : kPhotos) {
    const QString path = folder.filePath(QString::fromLatin1(photo.fileName));
    const QImage picture = photo.draw().convertToFormat(QImage::Format_RGB888);
    // 90 is the quality on a scale of 0 to 100; it matters for the JPEG files, as BMP is not
    // compressed with loss.
    if (!picture.save(path, photo.format, 90)) {
      errors << QStringLiteral("cannot write %1").arg(path);
      ok = false;
    }
  }
  return ok;
}

}  // namespace art
