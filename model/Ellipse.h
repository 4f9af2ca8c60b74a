// An ellipse in picture pixels (y down), as a wheel seen at an angle shows its rim, and the
// few questions the rim tools ask of one.
#pragma once

#include <array>
#include <optional>
#include <span>

namespace model {

struct Point2 {
  double x = 0, y = 0;
};

struct Ellipse {
  double cx = 0, cy = 0;
  // Semi-axes; the first lies `angle` radians clockwise on screen from the x axis.
  double a = 0, b = 0;
  double angle = 0;
};

// True when the ellipse is finite with both semi-axes positive.
bool IsProper(const Ellipse& e);

// Whether p lies inside (or on) the ellipse.
bool Contains(const Ellipse& e, Point2 p);

// Distance along the unit direction `dir` from `from`, which lies inside, to where the
// ray leaves the ellipse; none from a point outside.
std::optional<double> ExitDistance(const Ellipse& e, Point2 from, Point2 dir);

// The ellipse as its quadratic form (p - c)' Q (p - c) = 1: what asking many rays about one
// ellipse needs, without a sine and a cosine for each.
struct EllipseForm {
  double cx = 0, cy = 0;
  double q11 = 0, q12 = 0, q22 = 0;
};
EllipseForm FormOf(const Ellipse& e);
std::optional<double> ExitDistance(const EllipseForm& f, Point2 from, Point2 dir);

// The ellipse through five points: the one conic they determine, when it is an ellipse.
std::optional<Ellipse> EllipseThrough(std::span<const Point2, 5> points);

// The ellipse as the image of the unit circle under p = centre + s * across + t * down,
// with `down` vertical (pointing down the picture) and `across` its conjugate half
// diameter (pointing right). A round picture mapped by that frame stands upright on the
// ellipse, as the vertical of a wheel stays vertical to a level camera; the parallelogram
// of the frame's corners circumscribes the ellipse.
struct UprightFrame {
  Point2 centre, across, down;
};
UprightFrame UprightFrameOf(const Ellipse& e);

// Width and height of the box that holds the ellipse.
Point2 BoundingSize(const Ellipse& e);

}  // namespace model
