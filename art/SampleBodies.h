// The cars of the sample photos, seen from the side and facing right: the shell and glass
// as CarShape draws them plus the details a photo shows (shut lines, lamps, mirror,
// handles, dark trim).
#pragma once

#include <QPainterPath>
#include <QRectF>

#include "CarShape.h"

namespace art {

struct BodyPlan {
  CarDrawing shape;         // shell, glasshouse, swage crease, wheel centres and tyre size
  qreal archRadius = 0;     // of the wheel openings cut into the shell
  qreal sillY = 0;          // picture y of the shell's lower edge between the wheels
  qreal beltY = 0;          // picture y of the window line
  QPainterPath shutLines;   // door, bonnet and tailgate gaps, to be stroked
  QPainterPath blackout;    // pillars and frames between the panes
  QPainterPath trim;        // unpainted plastic: sills, bumper inserts, grille
  QPainterPath handles;
  QPainterPath mirror;
  QPainterPath headlamp;
  QPainterPath taillamp;
};

// Each car as large as fits the box, standing on its lower edge, centred.
BodyPlan CoupeInBox(const QRectF& box);      // the program's own coupé from CarShape
BodyPlan HatchbackInBox(const QRectF& box);  // a short, upright three-door
BodyPlan EstateInBox(const QRectF& box);     // a long, low five-door with a long roof

}  // namespace art
