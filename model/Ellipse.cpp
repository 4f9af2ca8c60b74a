#include "Ellipse.h"

#include <cmath>
#include <numbers>

namespace model {

namespace {

// The point relative to the centre, in the ellipse's own axes.
Point2 InAxes(const Ellipse& e, Point2 d) {
  const double c = std::cos(e.angle), s = std::sin(e.angle);
  return {d.x * c + d.y * s, -d.x * s + d.y * c};
}

// Q^-1 of the quadratic form (p - c)' Q (p - c) = 1: its entries P11, P12, P22.
struct Spread {
  double xx, xy, yy;
};
Spread SpreadOf(const Ellipse& e) {
  const double c = std::cos(e.angle), s = std::sin(e.angle);
  const double a2 = e.a * e.a, b2 = e.b * e.b;
  return {a2 * c * c + b2 * s * s, (a2 - b2) * c * s, a2 * s * s + b2 * c * c};
}

double Determinant(std::array<std::array<double, 5>, 5> m) {
  double det = 1;
  for (int col = 0; col < 5; ++col) {
    int pivot = col;
    for (int row = col + 1; row < 5; ++row)
      if (std::abs(m[row][col]) > std::abs(m[pivot][col])) pivot = row;
    if (m[pivot][col] == 0) return 0;
    if (pivot != col) {
      std::swap(m[pivot], m[col]);
      det = -det;
    }
    det *= m[col][col];
    for (int row = col + 1; row < 5; ++row) {
      const double f = m[row][col] / m[col][col];
      for (int k = col; k < 5; ++k) m[row][k] -= f * m[col][k];
    }
  }
  return det;
}

// The ellipse A x^2 + B xy + C y^2 + D x + E y + F = 0, if the conic is one.
std::optional<Ellipse> FromConic(const std::array<double, 6>& k) {
  const double A = k[0], B = k[1], C = k[2], D = k[3], E = k[4], F = k[5];
  const double det = 4 * A * C - B * B;
  if (!(det > 0)) return std::nullopt;
  const double x0 = (B * E - 2 * C * D) / det, y0 = (B * D - 2 * A * E) / det;
  const double atCentre = A * x0 * x0 + B * x0 * y0 + C * y0 * y0 + D * x0 + E * y0 + F;
  if (!(atCentre != 0)) return std::nullopt;
  const double q11 = A / -atCentre, q12 = B / 2 / -atCentre, q22 = C / -atCentre;
  const double mean = (q11 + q22) / 2, half = std::hypot((q11 - q22) / 2, q12);
  const double large = mean + half, small = mean - half;
  if (!(small > 0)) return std::nullopt;
  // The larger eigenvalue's axis is the short one.
  Ellipse e{x0, y0, 1 / std::sqrt(small), 1 / std::sqrt(large), 0.5 * std::atan2(2 * q12, q11 - q22)};
  e.angle += std::numbers::pi / 2;
  if (e.angle > std::numbers::pi / 2) e.angle -= std::numbers::pi;
  if (!IsProper(e)) return std::nullopt;
  return e;
}

}  // namespace

bool IsProper(const Ellipse& e) {
  return std::isfinite(e.cx) && std::isfinite(e.cy) && std::isfinite(e.angle) && std::isfinite(e.a) &&
         std::isfinite(e.b) && e.a > 0 && e.b > 0;
}

bool Contains(const Ellipse& e, Point2 p) {
  const Point2 q = InAxes(e, {p.x - e.cx, p.y - e.cy});
  return (q.x / e.a) * (q.x / e.a) + (q.y / e.b) * (q.y / e.b) <= 1;
}

EllipseForm FormOf(const Ellipse& e) {
  const double c = std::cos(e.angle), s = std::sin(e.angle);
  const double ia2 = 1 / (e.a * e.a), ib2 = 1 / (e.b * e.b);
  return {e.cx, e.cy, c * c * ia2 + s * s * ib2, c * s * (ia2 - ib2), s * s * ia2 + c * c * ib2};
}

std::optional<double> ExitDistance(const EllipseForm& f, Point2 from, Point2 dir) {
  const double ox = from.x - f.cx, oy = from.y - f.cy;
  // Q o and Q d, then the quadratic in t of (o + t d)' Q (o + t d) = 1.
  const double qox = f.q11 * ox + f.q12 * oy, qoy = f.q12 * ox + f.q22 * oy;
  const double qdx = f.q11 * dir.x + f.q12 * dir.y, qdy = f.q12 * dir.x + f.q22 * dir.y;
  const double qa = dir.x * qdx + dir.y * qdy;
  const double qb = 2 * (ox * qdx + oy * qdy);
  const double qc = ox * qox + oy * qoy - 1;
  if (!(qa > 0) || qc > 0) return std::nullopt;
  const double t = (-qb + std::sqrt(qb * qb - 4 * qa * qc)) / (2 * qa);
  return std::isfinite(t) ? std::optional<double>(t) : std::nullopt;
}

std::optional<double> ExitDistance(const Ellipse& e, Point2 from, Point2 dir) {
  return ExitDistance(FormOf(e), from, dir);
}

std::optional<Ellipse> EllipseThrough(std::span<const Point2, 5> points) {
  // Centred and scaled to unit spread, so the conic's six coefficients are of one size.
  Point2 mean;
  for (const Point2& p : points) mean.x += p.x / 5, mean.y += p.y / 5;
  double scale = 0;
  for (const Point2& p : points) scale += std::hypot(p.x - mean.x, p.y - mean.y) / 5;
  if (!(scale > 0)) return std::nullopt;
  std::array<std::array<double, 6>, 5> rows{};
  for (int i = 0; i < 5; ++i) {
    const double x = (points[i].x - mean.x) / scale, y = (points[i].y - mean.y) / scale;
    rows[i] = {x * x, x * y, y * y, x, y, 1};
  }
  // The conic is the null vector of the five rows: its entries are the signed minors.
  std::array<double, 6> conic{};
  for (int skip = 0; skip < 6; ++skip) {
    std::array<std::array<double, 5>, 5> minor{};
    for (int i = 0; i < 5; ++i)
      for (int j = 0, k = 0; j < 6; ++j)
        if (j != skip) minor[i][k++] = rows[i][j];
    conic[skip] = (skip % 2 == 0 ? 1 : -1) * Determinant(minor);
  }
  std::optional<Ellipse> unit = FromConic(conic);
  if (!unit) return std::nullopt;
  return Ellipse{mean.x + unit->cx * scale, mean.y + unit->cy * scale, unit->a * scale, unit->b * scale,
                 unit->angle};
}

UprightFrame UprightFrameOf(const Ellipse& e) {
  const Spread p = SpreadOf(e);
  const double c = std::cos(e.angle), s = std::sin(e.angle);
  // Q22 of the quadratic form: the vertical half chord through the centre is 1/sqrt(Q22);
  // the points with a vertical tangent lie along Q^-1 (1, 0).
  const double q22 = s * s / (e.a * e.a) + c * c / (e.b * e.b);
  const double across = std::sqrt(p.xx);
  return {{e.cx, e.cy}, {across, p.xy / across}, {0, 1 / std::sqrt(q22)}};
}

Point2 BoundingSize(const Ellipse& e) {
  const Spread p = SpreadOf(e);
  return {2 * std::sqrt(p.xx), 2 * std::sqrt(p.yy)};
}

}  // namespace model
