#include "Silhouette.h"

#include "GraphCut.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <opencv2/core.hpp>
#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>
#include <optional>
#include <vector>

namespace vision {
namespace {

bool Raised(const std::atomic<bool>* cancel) {
  return cancel && cancel->load(std::memory_order_relaxed);
}

// The picture's pixels inside `area`, scaled by `factor` (at most 1), as a three-channel
// copy; the channel order does not matter to the colour models.
cv::Mat AreaInColour(const RgbaPicture& photo, const cv::Rect& area, double factor) {
  const cv::Mat rgba(photo.height, photo.width, CV_8UC4, const_cast<uint8_t*>(photo.pixels),
                     size_t(photo.stride));
  cv::Mat scaled = rgba(area);
  if (factor < 1)
    cv::resize(scaled, scaled,
               cv::Size(std::max(1, cvRound(area.width * factor)),
                        std::max(1, cvRound(area.height * factor))),
               0, 0, cv::INTER_AREA);
  cv::Mat colour;
  cv::cvtColor(scaled, colour, cv::COLOR_RGBA2RGB);
  return colour;
}

// Keeps the largest piece of the mask (255 / 0) and fills every hole in it: a car seen
// through its own windows still has the background's colours there, and a dark tyre beside
// a dark shadow may come loose; neither changes what the user framed.
void KeepOnePiece(cv::Mat& mask) {
  cv::Mat labels, stats, centroids;
  const int count = cv::connectedComponentsWithStats(mask, labels, stats, centroids, 8, CV_32S);
  if (count <= 1) return;
  int largest = 1;
  for (int k = 2; k < count; ++k)
    if (stats.at<int>(k, cv::CC_STAT_AREA) > stats.at<int>(largest, cv::CC_STAT_AREA)) largest = k;
  mask = labels == largest;
  // Holes: background not reachable from the border. A one-pixel frame of background
  // around the mask lets a single flood reach everything outside.
  cv::Mat framed(mask.rows + 2, mask.cols + 2, CV_8U, cv::Scalar(0));
  mask.copyTo(framed(cv::Rect(1, 1, mask.cols, mask.rows)));
  cv::floodFill(framed, cv::Point(0, 0), cv::Scalar(128));
  mask = framed(cv::Rect(1, 1, mask.cols, mask.rows)) != 128;
}

// Drops specks: pieces far smaller than the largest one.
void DropSpecks(cv::Mat& mask) {
  cv::Mat labels, stats, centroids;
  const int count = cv::connectedComponentsWithStats(mask, labels, stats, centroids, 8, CV_32S);
  int largestArea = 0;
  for (int k = 1; k < count; ++k)
    largestArea = std::max(largestArea, stats.at<int>(k, cv::CC_STAT_AREA));
  for (int k = 1; k < count; ++k)
    if (stats.at<int>(k, cv::CC_STAT_AREA) * 50 < largestArea) mask.setTo(0, labels == k);
}

void Tidy(cv::Mat& mask, const SilhouetteOptions& options) {
  if (options.onePiece)
    KeepOnePiece(mask);
  else
    DropSpecks(mask);
}

// Settles the pixels near the reduced result's edge at full resolution: each stretch of the
// edge gets colour models of its own, fitted on the settled pixels around it, and a fresh
// cut. Pixels away from the edge keep the reduced answer, so the cost follows the length of
// the outline, not the size of the photo.
bool RefineAlongEdge(const cv::Mat& colour, const cv::Mat& features, const cv::Mat& shade,
                     cv::Mat& mask, int radius, const cut::Settings& settings,
                     const std::atomic<bool>* cancel) {
  const cv::Mat kernel =
      cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(2 * radius + 1, 2 * radius + 1));
  cv::Mat grown, shrunk;
  cv::dilate(mask, grown, kernel);
  cv::erode(mask, shrunk, kernel);
  const cv::Mat band = grown != shrunk;

  cv::Mat trimap(mask.size(), CV_8U, cv::Scalar(cv::GC_BGD));
  trimap.setTo(cv::GC_FGD, shrunk);
  trimap.setTo(cv::GC_PR_BGD, band);
  trimap.setTo(cv::GC_PR_FGD, band & mask);
  if (!shade.empty()) trimap.setTo(cv::GC_BGD, shade);

  constexpr int kCore = 128, kContext = 24, kLeast = 24;
  const cv::Rect whole(0, 0, mask.cols, mask.rows);
  std::vector<cv::Rect> cores;
  for (int y = 0; y < mask.rows; y += kCore)
    for (int x = 0; x < mask.cols; x += kCore) {
      const cv::Rect core = cv::Rect(x, y, kCore, kCore) & whole;
      if (cv::countNonZero(band(core)) > 0) cores.push_back(core);
    }
  // The stretches are independent and each writes only its own core, so they are shared
  // among the processor's threads; each seeds its own draws, so the answer does not
  // depend on which thread took which stretch.
  std::atomic<bool> abandoned{false};
  cv::parallel_for_(cv::Range(0, int(cores.size())), [&](const cv::Range& range) {
    const cv::RNG kept = cv::theRNG();
    for (int k = range.start; k < range.end; ++k) {
      if (Raised(cancel)) {
        abandoned = true;
        break;
      }
      const cv::Rect& core = cores[size_t(k)];
      const cv::Rect area = cv::Rect(core.x - kContext, core.y - kContext, kCore + 2 * kContext,
                                     kCore + 2 * kContext) &
                            whole;
      cv::Mat local = trimap(area).clone();
      // Both colour models need samples of their own.
      const int object = cv::countNonZero(local & 1);
      if (object < kLeast || int(local.total()) - object < kLeast) continue;
      cv::theRNG() = cv::RNG(uint64_t(k) + 1);
      // A stretch the mixtures cannot be fitted on keeps the reduced answer.
      if (!cut::IteratedCut(features(area).clone(), colour(area), cv::Mat(), local, settings))
        continue;
      const cv::Rect inArea(core.x - area.x, core.y - area.y, core.width, core.height);
      const cv::Mat decided = (local(inArea) & 1) * 255;
      decided.copyTo(mask(core), band(core));
    }
    cv::theRNG() = kept;
  });
  return !abandoned;
}

// Where a car seen from the side meets the ground: its two wheels, the line the tyres
// stand on and the sill's lower edge between them. The shade under the car is as dark as
// its tyres and trim and touches them, so colour alone keeps it; its place gives it away.
struct Underside {
  cv::Point2f rear, front;  // wheel centres
  float tyre = 0;           // tyre radius, to the lowest point of the object below the wheel
  float wheel = 0;          // radius of the tyre as the wheel's circle says
  float ground = 0;         // picture y of the tyres' contact with the ground
  float sill = 0;           // picture y of the sill's lower edge between the wheels
};

// The tyre's radius where its rubber meets the lit ground beside it: the circle round the
// wheel's centre across which the picture turns brighter going out the most, read on the
// arcs from just above the wheel's height down towards the ground on both sides (higher
// up the arch's liner is as dark as the tyre). The search stays between four fifths of
// the object's reach below the centre and that reach: the reach takes in the tyre's dark
// contact with the road, and further in lie the alloy's own circles. Both wheels are read
// together; they carry the same tyres. 0 when no circle stands out.
float TyreRadius(const cv::Mat& grey, cv::Point2f rear, cv::Point2f front, float reach) {
  constexpr double kLeast = 10;  // grey levels, on average along the arcs
  const auto at = [&](cv::Point2f p) {
    const int x = std::clamp(int(std::lround(p.x)), 0, grey.cols - 1);
    const int y = std::clamp(int(std::lround(p.y)), 0, grey.rows - 1);
    return double(grey.at<uint8_t>(y, x));
  };
  double best = 0;
  float radius = 0;
  for (float r = 0.8f * reach; r <= reach + 1; r += 0.5f) {
    double sum = 0;
    int count = 0;
    for (const cv::Point2f& centre : {rear, front})
      for (int side : {-1, 1})
        for (int degrees = -15; degrees <= 70; degrees += 5) {
          const float a = float(degrees * CV_PI / 180);
          const cv::Point2f out(float(side) * std::cos(a), std::sin(a));
          sum += at(centre + out * (r + 1.5f)) - at(centre + out * (r - 1.5f));
          ++count;
        }
    if (sum / count > best) best = sum / count, radius = r;
  }
  return best >= kLeast ? radius : 0;
}

// Looks for two wheels (round, side by side, in the lower part of the object) and the
// sill's edge between them: the lowest row where the picture turns clearly darker going
// down, the sill's lit lip above the shade.
std::optional<Underside> FindUnderside(const cv::Mat& reduced, const cv::Mat& object) {
  const cv::Rect bounds = cv::boundingRect(object);
  if (bounds.width < 40 || bounds.height < 20 || bounds.width < bounds.height) return std::nullopt;
  const cv::Rect lower(bounds.x, bounds.y + bounds.height / 3, bounds.width,
                       bounds.height - bounds.height / 3);
  cv::Mat grey;
  cv::cvtColor(reduced, grey, cv::COLOR_RGB2GRAY);
  cv::Mat smooth;
  cv::GaussianBlur(grey(lower), smooth, cv::Size(5, 5), 1.5);
  std::vector<cv::Vec3f> circles;
  const int smallest = std::max(4, int(bounds.height * 0.1)), largest = int(bounds.height * 0.34);
  cv::HoughCircles(smooth, circles, cv::HOUGH_GRADIENT, 1, bounds.width * 0.3, 100, 30, smallest,
                   largest);
  // The strongest circle in each half of the object's width.
  const cv::Vec3f* wheels[2] = {nullptr, nullptr};
  for (const cv::Vec3f& circle : circles) {  // strongest first
    const int side = circle[0] < lower.width / 2 ? 0 : 1;
    if (!wheels[side]) wheels[side] = &circle;
  }
  if (!wheels[0] || !wheels[1]) return std::nullopt;
  Underside under;
  under.rear = cv::Point2f((*wheels[0])[0] + lower.x, (*wheels[0])[1] + lower.y);
  under.front = cv::Point2f((*wheels[1])[0] + lower.x, (*wheels[1])[1] + lower.y);
  const float found = std::max((*wheels[0])[2], (*wheels[1])[2]);
  if (std::abs(under.rear.y - under.front.y) > 0.35f * found ||
      under.front.x - under.rear.x < 3 * found)
    return std::nullopt;
  // The circle found may be the alloy's lip or its disc; the tyre reaches down to where
  // the object ends below the wheel centre (the dark contact with the road included).
  float reach = 0;
  for (const cv::Point2f& wheel : {under.rear, under.front}) {
    const int x0 = std::max(0, int(wheel.x - found / 3)),
              x1 = std::min(object.cols - 1, int(wheel.x + found / 3));
    for (int y = object.rows - 1; y > int(wheel.y); --y)
      if (cv::countNonZero(object(cv::Rect(x0, y, x1 - x0 + 1, 1)))) {
        reach = std::max(reach, y - wheel.y);
        break;
      }
  }
  // A tyre is about 1.4 times as wide as its alloy (1.33 to 1.45 on the cars we tried).
  under.wheel = 1.38f * found;
  const bool reached = reach > 1.2f * found && reach < 2.2f * found;
  under.tyre = reached ? reach : under.wheel;
  // Where the tyre's edge shows against the ground, it gives the tyre better than the
  // alloy's circle does, and it keeps the shade the reach took in out of the circles.
  if (reached)
    if (const float measured = TyreRadius(grey, under.rear, under.front, reach); measured > 0) {
      under.wheel = measured;
      under.tyre = std::min(under.tyre, measured + 1);
    }
  under.ground = std::max(under.rear.y, under.front.y) + under.tyre;

  const int from = int(under.rear.x + under.tyre), to = int(under.front.x - under.tyre);
  const int top = int(std::min(under.rear.y, under.front.y)),
            bottom = int(under.ground - 0.1f * under.tyre);
  if (to - from < 4 || bottom - top < 4 || bottom + 1 >= grey.rows) return std::nullopt;
  std::vector<double> drop(size_t(bottom - top + 1), 0);
  double strongest = 0;
  for (int y = top; y <= bottom; ++y) {
    double sum = 0;
    for (int x = from; x < to; ++x)
      sum += double(grey.at<uint8_t>(y - 1, x)) - grey.at<uint8_t>(y + 1, x);
    drop[size_t(y - top)] = sum / (to - from);
    strongest = std::max(strongest, drop[size_t(y - top)]);
  }
  if (strongest < 4) return std::nullopt;
  under.sill = float(top);
  for (int y = bottom; y >= top; --y)
    if (drop[size_t(y - top)] >= std::max(4.0, 0.2 * strongest)) {
      under.sill = float(y);
      break;
    }
  return under;
}

// The shade round the car's underside: between the tyres below the sill, and outside the
// tyres below the ground line, the tyres themselves left out. `scale` takes the
// underside's measures into the pixels of a mask of `size`.
cv::Mat ShadeOf(const Underside& under, cv::Size size, double scale) {
  const auto at = [&](cv::Point2f p) {
    return cv::Point(int(std::lround(p.x * scale)), int(std::lround(p.y * scale)));
  };
  const int tyre = int(std::lround(under.tyre * scale));
  const int sill = int(std::lround(under.sill * scale));
  const int ground = int(std::lround(under.ground * scale));
  cv::Mat shade(size, CV_8U, cv::Scalar(0));
  const cv::Rect whole(0, 0, size.width, size.height);
  const cv::Point rear = at(under.rear), front = at(under.front);
  shade(cv::Rect(cv::Point(rear.x, sill + 1), cv::Point(front.x, size.height)) & whole).setTo(255);
  // Outside the tyres nothing of the car hangs far below the sill: what is there is the
  // shadow on the ground around the tyres' feet.
  const int apron = std::min(ground, sill + tyre / 4);
  shade(cv::Rect(0, apron + 1, size.width, std::max(0, size.height - apron - 1)) & whole)
      .setTo(255);
  for (const cv::Point& wheel : {rear, front})
    cv::circle(shade, wheel, tyre, cv::Scalar(0), cv::FILLED);
  return shade;
}

// Clears the shade from the mask. The tyres' lower halves sit in that shade, black on
// black; the wheels' circles put them back.
void ClearShade(cv::Mat& mask, const Underside& under, double scale) {
  mask.setTo(0, ShadeOf(under, mask.size(), scale));
  for (const cv::Point2f& wheel : {under.rear, under.front})
    cv::circle(mask,
               cv::Point(int(std::lround(wheel.x * scale)), int(std::lround(wheel.y * scale))),
               int(std::lround(under.wheel * scale)), cv::Scalar(255), cv::FILLED);
}

// The first guess: background outside the box, object inside it, except what plainly
// carries on from outside across the box's left or right edge (a verge of grass, the
// ground behind the car, a wall's plinth). That stays probable background, so the colour
// models start from a fair sample of both sides instead of learning the strip as part of
// the object. Each row is followed in from the edge only while it keeps the colour it has
// just outside the box: a row cannot creep round a corner the way a flood does. The
// lower part of the box is left alone: the road there leads into the shade and the tyres.
cv::Mat FirstGuess(const cv::Mat& reduced, const cv::Rect& rect) {
  cv::Mat labels(reduced.size(), CV_8U, cv::Scalar(cv::GC_BGD));
  labels(rect).setTo(cv::GC_PR_FGD);
  cv::Mat smooth;
  cv::GaussianBlur(reduced, smooth, cv::Size(0, 0), 1.5);
  const int outside = std::min(8, std::max(2, rect.width / 40));
  // A row's own colour varies (grain, texture); it is followed while within three times
  // that variation, and never less than a small fixed step.
  constexpr double kLeast = 18, kSpread = 3, kUpperShare = 0.6;
  auto follow = [&](int y, int edge, int step) {
    // The colour just outside the box on this row, and how much it varies there.
    cv::Vec3d sum(0, 0, 0), square(0, 0, 0);
    int count = 0;
    for (int k = 1; k <= outside; ++k) {
      const int x = edge - step * k;
      if (x < 0 || x >= smooth.cols) break;
      const cv::Vec3b c = smooth.at<cv::Vec3b>(y, x);
      for (int i = 0; i < 3; ++i) sum[i] += c[i], square[i] += double(c[i]) * c[i];
      ++count;
    }
    if (count < 2) return;
    double limit = 0;
    cv::Vec3d mean;
    for (int i = 0; i < 3; ++i) {
      mean[i] = sum[i] / count;
      limit += std::sqrt(std::max(0.0, square[i] / count - mean[i] * mean[i]));
    }
    limit = std::max(kLeast, kSpread * limit);
    for (int x = edge; x >= rect.x && x < rect.x + rect.width; x += step) {
      const cv::Vec3b c = smooth.at<cv::Vec3b>(y, x);
      if (std::abs(c[0] - mean[0]) + std::abs(c[1] - mean[1]) + std::abs(c[2] - mean[2]) > limit)
        break;
      labels.at<uint8_t>(y, x) = cv::GC_PR_BGD;
    }
  };
  for (int y = rect.y; y < rect.y + int(rect.height * kUpperShare); ++y) {
    follow(y, rect.x, 1);
    follow(y, rect.x + rect.width - 1, -1);
  }
  return labels;
}

// What the cut works on: the box and a thin ring round it, and background samples from
// the rest of the reduced copy. The samples never join the graph, but the background's
// mixture learns from them, so the wide ring round the box still teaches the background
// without every one of its pixels being cut. What lies beside the box at its height is
// what the object stands in front of, yet in a wide photo it is a thin sliver next to the
// sky above and the road below; it gets a share of the samples of its own.
struct CutInput {
  cv::Rect cut;                     // the part of the reduced copy in the graph
  std::vector<cv::Point> samples;   // background pixels outside it
};

CutInput ForTheCut(const cv::Mat& reduced, const cv::Rect& rect) {
  constexpr int kRing = 8, kThinning = 8;
  constexpr double kBesideShare = 0.3;
  CutInput input;
  input.cut =
      cv::Rect(rect.x - kRing, rect.y - kRing, rect.width + 2 * kRing, rect.height + 2 * kRing) &
      cv::Rect(0, 0, reduced.cols, reduced.rows);
  size_t k = 0;
  for (int y = 0; y < reduced.rows; ++y)
    for (int x = 0; x < reduced.cols; ++x)
      if (!input.cut.contains({x, y}) && k++ % kThinning == 0) input.samples.emplace_back(x, y);
  const cv::Rect left(0, rect.y, rect.x, rect.height);
  const cv::Rect right(rect.x + rect.width, rect.y, reduced.cols - rect.x - rect.width,
                       rect.height);
  std::vector<cv::Point> beside;
  for (const cv::Rect& side : {left, right})
    for (int y = side.y; y < side.y + side.height; ++y)
      for (int x = side.x; x < side.x + side.width; ++x) beside.emplace_back(x, y);
  const size_t besideWanted = size_t(kBesideShare * rect.area() / kThinning);
  for (size_t n = 0; !beside.empty() && n < besideWanted; ++n)
    input.samples.push_back(beside[n % beside.size()]);
  return input;
}

// What the mixtures tell object from background by, per pixel: the colour as the eye
// sees it (Lab, so a neutral grey and a pinkish grey of the same lightness stay apart, as
// a silver roof and a brick wall's mortar must), and the grain around the pixel: brick,
// asphalt, grass and foliage are grainy where paint and glass are smooth. Lightness is
// stretched to the range of 8-bit colour, and grain to about the spread of the colours,
// so the mixtures' first k-means division weighs them alike.
cv::Mat Features(const cv::Mat& colour) {
  cv::Mat unit;
  colour.convertTo(unit, CV_32F, 1 / 255.0);
  cv::Mat lab;
  cv::cvtColor(unit, lab, cv::COLOR_RGB2Lab);
  std::vector<cv::Mat> planes;
  cv::split(lab, planes);
  planes[0] *= 2.55;
  // Grain is what a small median takes away: specks and hairlines, not the steps between
  // flat areas, so a smooth band beside a sharp edge (a roof's rim under the sky) still
  // counts as smooth. Weighed less, it does not keep a grainy verge out of the object;
  // weighed more, it outweighs the colours.
  constexpr int kGrainSide = 5;
  constexpr double kGrainWeight = 5.6;
  cv::Mat light, median, grain;
  planes[0].convertTo(light, CV_8U);
  cv::medianBlur(light, median, 3);
  cv::absdiff(light, median, grain);
  grain.convertTo(grain, CV_32F);
  cv::blur(grain, grain, cv::Size(kGrainSide, kGrainSide));
  planes.push_back(grain * kGrainWeight);
  cv::Mat features;
  cv::merge(planes, features);
  return features;
}

cv::Mat SampleRows(const cv::Mat& features, const std::vector<cv::Point>& at) {
  cv::Mat rows(int(at.size()), features.channels(), CV_32F);
  for (size_t k = 0; k < at.size(); ++k)
    std::memcpy(rows.ptr<float>(int(k)), features.ptr<float>(at[k].y, at[k].x),
                sizeof(float) * size_t(features.channels()));
  return rows;
}

// Takes in the thin bands along the top of the outline that the cut leaves out: a roof's
// grey edge, a dark roof strip, the rails above it. They have the colours of the wall or
// the skyline behind, so no colour model tells them apart, but they are drawn differently:
// a band of paint runs along the outline, one colour its whole length, and ends on an
// edge parallel to the outline, while brick, asphalt or grass changes from pixel to pixel
// along any line. So along each point of the upper outline the picture is read outward on
// the normal, and the band reaches out to the furthest edge short of which it stays
// smooth along the outline. Only long runs of such points count: a single smooth stretch
// ending on an edge is common in a background, a long one at a steady distance from the
// outline is not. `fine` takes the picture's pixels into `colour`'s.
void TakeInOuterBands(const cv::Mat& colour, cv::Mat& mask, double fine) {
  // In picture pixels: how far out a band may reach (the rails stand about that far above
  // a roof's window frame), and the shortest run of outline along which it must hold.
  constexpr double kReach = 28, kLeastRun = 30;
  // Colour distances (0..255 per channel): the least step that ends a band, the most a
  // band's pixels may change from one to the next along the outline, and the least a
  // band must differ, on average, from the background beside the object on its rows.
  constexpr double kLeastStep = 15, kMostGrain = 5, kLeastContrast = 20;
  constexpr int kTangentSpan = 3, kGrainSpan = 5;
  const int reach = std::max(3, int(std::lround(kReach * fine)));
  const int leastRun = std::max(4, int(std::lround(kLeastRun * fine)));

  std::vector<std::vector<cv::Point>> contours;
  cv::findContours(mask.clone(), contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_NONE);
  if (contours.empty()) return;
  const std::vector<cv::Point>& outline = *std::max_element(
      contours.begin(), contours.end(),
      [](const auto& a, const auto& b) { return a.size() < b.size(); });
  const int n = int(outline.size());
  if (n < 4 * leastRun) return;
  const cv::Rect bounds = cv::boundingRect(outline);

  // Steps are read on a lightly smoothed copy, so the grain does not make edges of its
  // own; the grain is read on the picture itself.
  // Only the top of the outline and a band's reach around it are read.
  const cv::Rect read =
      cv::Rect(bounds.x - reach - 4, bounds.y - reach - 4, bounds.width + 2 * reach + 8,
               int(0.6 * bounds.height) + 2 * reach + 8) &
      cv::Rect(0, 0, colour.cols, colour.rows);
  cv::Mat raw, smooth;
  colour(read).convertTo(raw, CV_32FC3);
  cv::GaussianBlur(raw, smooth, cv::Size(0, 0), 1.0);
  const auto at = [&read](const cv::Mat& image, cv::Point2f q) {
    const float x = std::clamp(q.x - float(read.x), 0.f, float(image.cols) - 1.001f),
                y = std::clamp(q.y - float(read.y), 0.f, float(image.rows) - 1.001f);
    const int x0 = int(x), y0 = int(y);
    const float ax = x - float(x0), ay = y - float(y0);
    const cv::Vec3f* top = image.ptr<cv::Vec3f>(y0) + x0;
    const cv::Vec3f* below = image.ptr<cv::Vec3f>(y0 + 1) + x0;
    return (top[0] * (1 - ax) + top[1] * ax) * (1 - ay) +
           (below[0] * (1 - ax) + below[1] * ax) * ay;
  };

  // Outward normals; the contour's direction decides their sign, so it is taken from
  // which side the mask lies on at most points.
  std::vector<cv::Point2f> normals(static_cast<size_t>(n));
  int outside = 0;
  for (int i = 0; i < n; ++i) {
    const cv::Point d = outline[size_t((i + kTangentSpan) % n)] -
                        outline[size_t((i - kTangentSpan + n) % n)];
    const float length = std::max(1e-3f, std::hypot(float(d.x), float(d.y)));
    const cv::Point2f normal(float(d.y) / length, -float(d.x) / length);
    normals[size_t(i)] = normal;
    const cv::Point q(int(std::lround(float(outline[size_t(i)].x) + 3 * normal.x)),
                      int(std::lround(float(outline[size_t(i)].y) + 3 * normal.y)));
    if (cv::Rect(0, 0, mask.cols, mask.rows).contains(q)) outside += mask.at<uint8_t>(q) ? -1 : 1;
  }
  if (outside < 0)
    for (cv::Point2f& normal : normals) normal = -normal;

  // Along each upper point's normal: the colour, and how much the picture changes one
  // pixel along the outline from there, averaged over the neighbouring points.
  const int length = reach + 2;
  std::vector<cv::Vec3f> across(size_t(n) * size_t(length));
  std::vector<float> grain(size_t(n) * size_t(length), 0), grainOfRun(grain.size(), 0);
  std::vector<uint8_t> upper(size_t(n), 0);
  for (int i = 0; i < n; ++i) {
    const cv::Point2f p(outline[size_t(i)]), normal = normals[size_t(i)];
    // The sides and the underside have their own troubles (shade, kerbs); the bands
    // lost are along the roof, the pillars and the bonnet's top.
    upper[size_t(i)] = normal.y < -0.35f && p.y < float(bounds.y) + 0.6f * float(bounds.height);
    if (!upper[size_t(i)]) continue;
    const cv::Point2f along(-normal.y, normal.x);
    for (int d = 0; d < length; ++d) {
      const cv::Point2f q = p + normal * float(d);
      across[size_t(i) * length + d] = at(smooth, q);
      grain[size_t(i) * length + d] = float(cv::norm(at(raw, q) - at(raw, q + along)));
    }
  }
  for (int i = 0; i < n; ++i) {
    if (!upper[size_t(i)]) continue;
    for (int d = 0; d < length; ++d) {
      float sum = 0;
      for (int j = -kGrainSpan; j <= kGrainSpan; ++j) sum += grain[size_t((i + j + n) % n) * length + d];
      grainOfRun[size_t(i) * length + d] = sum / float(2 * kGrainSpan + 1);
    }
  }

  // Each point's band: out to the furthest step, strongest among its neighbours across,
  // with smooth paint all the way to it.
  std::vector<int> band(size_t(n), 0);
  for (int i = 0; i < n; ++i) {
    if (!upper[size_t(i)]) continue;
    const cv::Vec3f* c = &across[size_t(i) * length];
    const float* g = &grainOfRun[size_t(i) * length];
    const auto step = [&](int d) { return cv::norm(c[d + 1] - c[d - 1]); };
    std::vector<float> rough(size_t(length), 0);  // mean grain from 1 to d - 1
    for (int d = 2; d < length; ++d) rough[size_t(d)] = (rough[size_t(d - 1)] * float(d - 2) + g[d - 1]) / float(d - 1);
    for (int d = reach - 1; d >= 2; --d) {
      const double e = step(d);
      if (e < kLeastStep || e < step(d - 1) || e < step(d + 1)) continue;
      if (rough[size_t(d)] > kMostGrain) continue;
      band[size_t(i)] = d;
      break;
    }
  }

  // What lies beside the object on each row read, well clear of it: a band that has the
  // colour of its own row there is background seen between the outline and some line
  // parallel to it (sky under a cable, a wall under an eave), not paint.
  const int clear = reach + 4;
  std::vector<cv::Vec3f> besideOfRow(size_t(read.height), cv::Vec3f(0, 0, 0));
  std::vector<int> besideCount(size_t(read.height), 0);
  for (int y = 0; y < read.height; ++y)
    for (int x = 0; x < colour.cols; ++x) {
      if (x >= bounds.x - clear && x < bounds.br().x + clear) continue;
      const cv::Vec3b c = colour.at<cv::Vec3b>(y + read.y, x);
      besideOfRow[size_t(y)] += cv::Vec3f(c[0], c[1], c[2]);
      ++besideCount[size_t(y)];
    }
  const auto likeItsRow = [&](int first, int last) {
    double difference = 0;
    int count = 0;
    for (int i = first; i <= last; ++i)
      for (int d = 1; d < band[size_t(i)]; ++d) {
        const int row = int(std::lround(float(outline[size_t(i)].y) +
                                        normals[size_t(i)].y * float(d))) - read.y;
        if (row < 0 || row >= read.height || besideCount[size_t(row)] == 0) continue;
        difference += cv::norm(across[size_t(i) * length + d] -
                               besideOfRow[size_t(row)] / float(besideCount[size_t(row)]));
        ++count;
      }
    return count > 0 && difference / count < kLeastContrast;
  };

  // Runs of points whose bands change little from one to the next; the band stops a
  // pixel short of its edge, which the antialiased edge shares with the background.
  cv::Mat taken(mask.size(), CV_8U, cv::Scalar(0));
  for (int first = 0; first < n;) {
    if (!band[size_t(first)]) {
      ++first;
      continue;
    }
    int last = first;
    while (last + 1 < n && band[size_t(last + 1)] &&
           std::abs(band[size_t(last + 1)] - band[size_t(last)]) <= 2)
      ++last;
    if (last - first + 1 >= leastRun && !likeItsRow(first, last))
      for (int i = first; i <= last; ++i) {
        const cv::Point2f p(outline[size_t(i)]);
        cv::line(taken, p, p + normals[size_t(i)] * float(band[size_t(i)] - 1), cv::Scalar(255), 2);
      }
    first = last + 1;
  }
  cv::morphologyEx(taken, taken, cv::MORPH_CLOSE,
                   cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(5, 5)));
  mask |= taken;
}

}  // namespace

Silhouette FindSilhouette(const RgbaPicture& photo, const Box& box,
                          const SilhouetteOptions& options, const std::atomic<bool>* cancel) {
  // The colour models start from k-means, seeded from the thread's generator: the same
  // photo and box must give the same silhouette whatever ran on the thread before.
  struct SeedForThisCall {
    cv::RNG kept = cv::theRNG();
    SeedForThisCall() { cv::theRNG() = cv::RNG(); }
    ~SeedForThisCall() { cv::theRNG() = kept; }
  } seed;
  Silhouette result;
  if (!photo.pixels || photo.width <= 0 || photo.height <= 0 ||
      photo.stride < 4 * ptrdiff_t(photo.width))
    return result;
  const cv::Rect picture(0, 0, photo.width, photo.height);
  const cv::Rect drawn = cv::Rect(box.x, box.y, box.width, box.height) & picture;
  cv::Rect framed = drawn;
  constexpr int kSmallest = 8;
  if (framed.width < kSmallest || framed.height < kSmallest) return result;

  // The background is learnt from a ring around the box, wide beside it and narrow above
  // and below: what a car stands against is mostly what lies beside it at its height, and
  // a wide band of sky or road would crowd that out of the colour models.
  const int longSide = std::max(framed.width, framed.height);
  const int marginX = std::max(kSmallest, longSide * 2 / 5),
            marginY = std::max(kSmallest, longSide / 10);
  const cv::Rect area = cv::Rect(framed.x - marginX, framed.y - marginY, framed.width + 2 * marginX,
                                 framed.height + 2 * marginY) &
                        picture;
  // A box over the whole picture leaves no background; its outermost pixels become it.
  framed &= cv::Rect(area.x + 2, area.y + 2, area.width - 4, area.height - 4);
  if (framed.width < kSmallest || framed.height < kSmallest) return result;

  // Past about a megapixel the edge is settled on a copy of that size and scaled up: the
  // cut's cost follows the outline's length in pixels, and a finer edge than that
  // disappears under the selection's feathered edge anyway.
  constexpr int kFinestSide = 1024;
  const int areaSide = std::max(area.width, area.height);
  const double scale =
      std::min(1.0, double(std::max(options.workingSide, kSmallest * 4)) / areaSide);
  const double fine = std::max(scale, std::min(1.0, double(kFinestSide) / areaSide));
  const cv::Mat settling = AreaInColour(photo, area, fine);
  cv::Mat reduced = settling;
  if (scale < fine)
    cv::resize(settling, reduced,
               cv::Size(std::max(1, cvRound(area.width * scale)),
                        std::max(1, cvRound(area.height * scale))),
               0, 0, cv::INTER_AREA);
  const cv::Rect inReduced(cv::Point(int(std::floor((framed.x - area.x) * scale)),
                                     int(std::floor((framed.y - area.y) * scale))),
                           cv::Point(int(std::ceil((framed.br().x - area.x) * scale)),
                                     int(std::ceil((framed.br().y - area.y) * scale))));
  const cv::Rect reducedRect = inReduced & cv::Rect(1, 1, reduced.cols - 2, reduced.rows - 2);

  const CutInput input = ForTheCut(reduced, reducedRect);
  const cv::Mat features = Features(reduced);
  cv::Mat labels(reduced.size(), CV_8U, cv::Scalar(cv::GC_BGD));
  {
    cv::Mat cutLabels = FirstGuess(reduced, reducedRect)(input.cut).clone();
    cut::Settings settings;
    settings.iterations = std::max(1, options.iterations);
    settings.smoothness = options.smoothness;
    // The box holds sky, verge or wall above and beside the object; what the ring outside
    // explains better than half its own samples is left out of the object's first mixture.
    settings.doubtfulShare = 0.5;
    if (!cut::IteratedCut(features(input.cut).clone(), reduced(input.cut),
                          SampleRows(features, input.samples), cutLabels, settings, cancel) &&
        !Raised(cancel))
      return result;  // a box of one colour: nothing to tell apart
    cutLabels.copyTo(labels(input.cut));
  }
  if (Raised(cancel)) {
    result.outcome = SilhouetteOutcome::Cancelled;
    return result;
  }

  cv::Mat object = (labels & 1) * 255;
  const std::optional<Underside> under =
      options.onePiece ? FindUnderside(reduced, object) : std::nullopt;
  if (under) ClearShade(object, *under, 1);
  Tidy(object, options);
  if (cv::countNonZero(object) == 0) return result;

  cv::Mat full = object;
  if (scale < fine) {
    cv::resize(object, full, settling.size(), 0, 0, cv::INTER_LINEAR);
    full = full >= 128;
    const int radius = std::max(2, int(std::ceil(options.bandInWorkingPixels * fine / scale)));
    // One round on each stretch, its mixtures started from the reduced answer.
    cut::Settings local;
    local.iterations = 1;
    local.smoothness = options.smoothness;
    const cv::Mat shade = under ? ShadeOf(*under, full.size(), fine / scale) : cv::Mat();
    if (!RefineAlongEdge(settling, Features(settling), shade, full, radius, local, cancel)) {
      result.outcome = SilhouetteOutcome::Cancelled;
      return result;
    }
    if (under) ClearShade(full, *under, fine / scale);
    Tidy(full, options);
  }
  // Glass comes in panes without a roof's bands; only a car's outline gets them.
  if (options.onePiece) {
    TakeInOuterBands(settling, full, fine);
    KeepOnePiece(full);
  }
  if (fine < 1) {
    cv::resize(full, full, area.size(), 0, 0, cv::INTER_LINEAR);
    full = full >= 128;
  }

  result.width = photo.width;
  result.height = photo.height;
  result.mask.assign(size_t(photo.width) * size_t(photo.height), 0);
  cv::Mat whole(photo.height, photo.width, CV_8U, result.mask.data());
  // Only what the box frames was asked for: the wheels' circles put back under the shade,
  // or a band along the roof, may reach past a box drawn tight.
  const cv::Rect inArea = drawn - area.tl();
  full(inArea).copyTo(whole(drawn));
  result.outcome = cv::countNonZero(whole) ? SilhouetteOutcome::Found : SilhouetteOutcome::Nothing;
  if (result.outcome != SilhouetteOutcome::Found) result = Silhouette{};
  return result;
}

}  // namespace vision
