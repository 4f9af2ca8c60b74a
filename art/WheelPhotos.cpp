/*
 * Paints six pictures of car wheels from a table of ellipses and writes the same ellipses out as
 * text, so picture and answer come from one set of numbers. WriteWheelPhotos walks the table and
 * passes each scene to PaintScene for the JPEG, then to WriteEllipses for the text. Squeeze ties
 * the two together: it turns a circle about the origin into the ellipse whose half-axes
 * WriteEllipses works out, so a change to one needs the matching change in the other.
 */
#include "WheelPhotos.h"

#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTextStream>
#include <algorithm>
#include <vector>

#include "SampleCarPainter.h"
#include "SamplePhotos.h"

namespace art {
namespace {

// A wheel as the photo shows it: the rim's metal edge is the circle of radius `rim`
// squeezed across to `aspect` of its height, as a wheel turned away from the camera
// looks, then turned by `tilt` degrees clockwise.
struct WheelShot {
  QPointF centre;
  qreal rim;
  // Width over height: at 1 the rim is a circle and the tilt no longer alters its outline.
  qreal aspect;
  qreal tilt;
  bool dark;
  int spokes;
};

// One photo. Its wheels share a single ground line and sill, and their order here is the order of
// the lines in the .ellipse file.
struct WheelScene {
  const char* name;
  QSize size;
  QColor body;
  QColor asphalt;
  // Used twice: as it is for the road's grain, plus one for the noise over the whole frame, so the
  // two patterns get different seeds.
  quint32 seed;
  std::vector<WheelShot> wheels;
};

qreal TyreOf(const WheelShot& wheel) { return wheel.rim / RimShareOfTyre; }

// QTransform applies the last call first: a point is scaled, then rotated, then moved. With rim
// 92, aspect 0.6 and tilt 4, the rim's point (92, 0) ends 55.2 pixels from the centre, 4 degrees
// clockwise from the x axis.
QTransform Squeeze(const WheelShot& wheel) {
  QTransform squeeze;
  squeeze.translate(wheel.centre.x(), wheel.centre.y());
  squeeze.rotate(wheel.tilt);
  squeeze.scale(wheel.aspect, 1);
  return squeeze;
}

QImage PaintScene(const WheelScene& scene) {
  QImage image(scene.size, QImage::Format_RGB32);
  const QRectF frame(QPointF(0, 0), scene.size);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);

  // The lowest tyre bottom sets the ground and the highest wheel's line the sill, with the tilt
  // left out. In wheels-small the second wheel (y 332, rim 30) decides the ground and the first (y
  // 330, rim 26) the sill.
  qreal ground = 0, sill = scene.size.height();
  for (const WheelShot& wheel : scene.wheels) {
    ground = std::max(ground, wheel.centre.y() + TyreOf(wheel));
    sill = std::min(sill, wheel.centre.y() + 0.35 * TyreOf(wheel));
  }
  // The flank, lit from above, then the shade under the sill and the road.
  QLinearGradient flank(0, 0, 0, sill);
  flank.setColorAt(0, scene.body.lighter(125));
  flank.setColorAt(1, scene.body.darker(130));
  painter.fillRect(QRectF(0, 0, frame.width(), sill), flank);
  QLinearGradient under(0, sill, 0, ground);
  under.setColorAt(0, QColor(0x0c, 0x0c, 0x0e));
  under.setColorAt(1, scene.asphalt.darker(160));
  painter.fillRect(QRectF(0, sill, frame.width(), ground - sill), under);
  QLinearGradient road(0, ground, 0, frame.height());
  road.setColorAt(0, scene.asphalt.darker(115));
  road.setColorAt(1, scene.asphalt);
  painter.fillRect(QRectF(0, ground, frame.width(), frame.height() - ground), road);
  painter.fillRect(QRectF(0, ground, frame.width(), frame.height() - ground), Grain(scene.seed, 46));

  for (const WheelShot& wheel : scene.wheels) {
    const qreal tyre = TyreOf(wheel);
    // The wheel opening's dark liner above the sill, a little wider than the tyre.
    painter.save();
    // Set before the transform, so the cut stays level at the sill instead of being squeezed and
    // turned with the wheel.
    painter.setClipRect(QRectF(0, 0, frame.width(), sill));
    painter.setTransform(Squeeze(wheel));
    painter.setBrush(QColor(0x10, 0x10, 0x12));
    // Larger by 0.12 and raised by 0.08, the liner shows 0.2 of the tyre's radius above the tyre.
    painter.drawEllipse(QPointF(0, -0.08 * tyre), 1.12 * tyre, 1.12 * tyre);
    painter.restore();
    // Drawn in picture coordinates and before the wheel, so the shadow lies flat on the ground
    // line and the tyre is painted over it.
    ShadeEllipse(painter, QPointF(wheel.centre.x(), ground), 1.25 * tyre * wheel.aspect, 0.1 * tyre, 230);
    painter.save();
    painter.setTransform(Squeeze(wheel));
    Paintwork look{scene.body, QColor(0xc8, 0xd4, 0xe0), scene.asphalt, QColor(0xb8, 0x1e, 0x1e), wheel.spokes,
                   wheel.dark};
    // Takes the tyre's radius, not the rim's. The rim meets its listed ellipse only while
    // PaintWheel draws it at RimShareOfTyre of this radius.
    PaintWheel(painter, QPointF(0, 0), tyre, look);
    painter.restore();
  }
  // A camera's noise over everything.
  painter.fillRect(frame, Grain(scene.seed + 1, 14));
  return image;
}

// The name becomes both file names, so it must be unique. Rims run from 26 to 300 pixels, aspects
// from 0.6 to 1 and tilts from -3 to 4 degrees.
const WheelScene kScenes[] = {
    {"wheels-small", {800, 500}, QColor(0x8a, 0x12, 0x18), QColor(0x3a, 0x3b, 0x3e), 61,
     {{{190, 330}, 26, 1.0, 0, false, 5}, {{600, 332}, 30, 0.85, 2, true, 6}}},
    {"wheels-sedan", {1024, 680}, QColor(0x1c, 0x1e, 0x22), QColor(0x34, 0x35, 0x38), 62,
     {{{200, 420}, 50, 0.92, 0, false, 5}, {{780, 424}, 48, 0.7, -3, true, 5}}},
    {"wheels-angled", {1600, 1000}, QColor(0xb8, 0xbc, 0xc4), QColor(0x30, 0x31, 0x34), 63,
     {{{380, 600}, 92, 0.6, 4, false, 6}, {{1200, 610}, 86, 0.8, -2, true, 5}}},
    {"wheels-dark", {1280, 800}, QColor(0x24, 0x4a, 0x8a), QColor(0x2e, 0x2f, 0x32), 64,
     {{{330, 480}, 64, 0.6, 0, true, 4}, {{950, 476}, 66, 1.0, 0, true, 7}}},
    {"wheel-close", {2048, 1365}, QColor(0xe0, 0xe2, 0xe4), QColor(0x36, 0x37, 0x3a), 65,
     {{{1000, 640}, 300, 0.75, 1, false, 5}}},
    {"wheels-black-car", {1200, 750}, QColor(0x16, 0x17, 0x1a), QColor(0x2a, 0x2b, 0x2e), 66,
     {{{260, 470}, 40, 0.95, 0, false, 10}, {{900, 474}, 38, 0.65, 3, true, 6}}},
};

// The second wheel of wheels-small gives "600 332 25.5 30 2", since 30 * 0.85 = 25.5. Truncating
// clears what an earlier run left.
bool WriteEllipses(const WheelScene& scene, const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return false;
  QTextStream out(&file);
  out << "# The rims of " << scene.name << ".jpg, where the metal meets the tyre: centre x and y,\n"
      << "# the semi-axis along the angle, the other semi-axis (picture pixels, y down), and\n"
      << "# the angle in degrees clockwise from the x axis.\n";
  for (const WheelShot& wheel : scene.wheels)
    out << wheel.centre.x() << ' ' << wheel.centre.y() << ' ' << wheel.rim * wheel.aspect << ' ' << wheel.rim
        << ' ' << wheel.tilt << '\n';
  return out.status() == QTextStream::Ok;
}

}  // namespace

// The folder must already exist, since filePath only joins names. After a failure the loop goes
// on, so one run reports the other scenes too.
bool WriteWheelPhotos(const QDir& folder, QStringList& errors) {
  bool ok = true;
  for (const WheelScene& scene : kScenes) {
    const QString photo = folder.filePath(QString::fromLatin1(scene.name) + ".jpg");
    const QString ellipses = folder.filePath(QString::fromLatin1(scene.name) + ".ellipse");
    if (!PaintScene(scene).convertToFormat(QImage::Format_RGB888).save(photo, "JPEG", 90)) {
      errors << QStringLiteral("cannot write %1").arg(photo);
      ok = false;
    }
    if (!WriteEllipses(scene, ellipses)) {
      errors << QStringLiteral("cannot write %1").arg(ellipses);
      ok = false;
    }
  }
  return ok;
}

}  // namespace art
