// The edge follower on pictures whose edges are known exactly: step edges drawn with a
// little noise, where the path must hug the edge while the straight line between its ends
// would cut across; and on the sedan photo, against the hand-traced outline.
#include <gtest/gtest.h>

#include <QImage>
#include <QPolygonF>
#include <cmath>
#include <functional>
#include <vector>

#include "EdgeFollower.h"
#include "StepEdgePicture.h"
#include "TracedOutline.h"

namespace {

using vision::PixelPoint;

vision::RgbaPicture ViewOf(const QImage& rgba) {
  return {rgba.constBits(), rgba.width(), rgba.height(), rgba.bytesPerLine()};
}

struct StepEdge {
  const char* name;
  std::function<bool(double, double)> inside;
  // Distance of a pixel's centre from the true edge.
  std::function<double(double, double)> distance;
  PixelPoint from, to;
  // How far the straight line between the ends strays from the edge: the path must do
  // far better for the test to mean anything.
  double chordStrays;
};

void PrintTo(const StepEdge& edge, std::ostream* out) { *out << edge.name; }

std::vector<StepEdge> KnownEdges() {
  const double cx = 150, cy = 120, r = 80;
  const auto wave = [](double x) { return 100 + 25 * std::sin(x / 30); };
  return {
      {"slanted_line", [](double x, double y) { return y > 40 + 0.45 * x; },
       [](double x, double y) { return std::abs(y - 40 - 0.45 * x) / std::hypot(1.0, 0.45); }, {20, 49}, {260, 157},
       0},
      {"circle", [=](double x, double y) { return std::hypot(x - cx, y - cy) < r; },
       [=](double x, double y) { return std::abs(std::hypot(x - cx, y - cy) - r); }, {230, 120}, {150, 40}, 23},
      {"wave", [=](double x, double y) { return y > wave(x); },
       [=](double x, double y) {
         // Near enough to the true distance for a wave this gentle: the vertical gap
         // scaled by the slope there.
         const double slope = 25.0 / 30 * std::cos(x / 30);
         return std::abs(y - wave(x)) / std::hypot(1.0, slope);
       },
       {10, int(std::lround(wave(10)))}, {250, int(std::lround(wave(250)))}, 40},
  };
}

class StepEdges : public testing::TestWithParam<StepEdge> {};

// Each point of the path lies within a pixel of the true edge, the path runs from the
// source to the target in steps of one pixel, and reaches the end the straight line would
// have missed the edge by tens of pixels on the way to.
TEST_P(StepEdges, PathHugsTheEdgeWithinOnePixel) {
  const StepEdge& edge = GetParam();
  const QImage picture = StepEdgePicture(300, 240, edge.inside);
  vision::EdgeFollower follower;
  follower.BuildMap(ViewOf(picture), edge.from);
  ASSERT_TRUE(follower.HasMap());
  ASSERT_TRUE(follower.Reaches(edge.to));
  const std::vector<PixelPoint> path = follower.PathTo(edge.to);
  ASSERT_GE(path.size(), 2u);
  EXPECT_EQ(path.front(), edge.from);
  EXPECT_EQ(path.back(), edge.to);
  double worst = 0;
  for (size_t k = 0; k < path.size(); ++k) {
    if (k > 0) {
      ASSERT_LE(std::abs(path[k].x - path[k - 1].x), 1) << k;
      ASSERT_LE(std::abs(path[k].y - path[k - 1].y), 1) << k;
    }
    worst = std::max(worst, edge.distance(path[k].x + 0.5, path[k].y + 0.5));
  }
  EXPECT_LE(worst, 1.0);
  if (edge.chordStrays > 0) EXPECT_GT(edge.chordStrays, 10 * worst);
}

INSTANTIATE_TEST_SUITE_P(Synthetic, StepEdges, testing::ValuesIn(KnownEdges()),
                         [](const testing::TestParamInfo<StepEdge>& info) { return info.param.name; });

// The map covers a square window around its source, clipped to the picture: paths reach
// what lies in it and nothing beyond, and a source by the picture's corner still works.
TEST(EdgeFollowerWindow, PathsReachTheWindowAndNothingBeyond) {
  const QImage picture = StepEdgePicture(300, 240, [](double x, double) { return x < 150; });
  vision::EdgeFollowOptions options;
  options.windowSide = 100;
  vision::EdgeFollower follower(options);
  EXPECT_FALSE(follower.Reaches({150, 120}));
  EXPECT_TRUE(follower.PathTo({150, 120}).empty()) << "no map, no path";

  follower.BuildMap(ViewOf(picture), {150, 120});
  EXPECT_EQ(follower.Source(), (PixelPoint{150, 120}));
  for (const auto& [target, reached] : std::vector<std::pair<PixelPoint, bool>>{
           {{101, 71}, true}, {{199, 169}, true}, {{99, 120}, false}, {{150, 171}, false}, {{-1, 0}, false}}) {
    EXPECT_EQ(follower.Reaches(target), reached) << target.x << "," << target.y;
    EXPECT_EQ(follower.PathTo(target).empty(), !reached) << target.x << "," << target.y;
  }

  follower.BuildMap(ViewOf(picture), {-20, 500});  // held within the picture
  EXPECT_EQ(follower.Source(), (PixelPoint{0, 239}));
  const std::vector<PixelPoint> path = follower.PathTo({40, 200});
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.front(), (PixelPoint{0, 239}));
  EXPECT_EQ(path.back(), (PixelPoint{40, 200}));
  EXPECT_EQ(follower.PathTo({0, 239}), (std::vector<PixelPoint>{{0, 239}})) << "the source alone";

  follower.Forget();
  EXPECT_FALSE(follower.HasMap());
  follower.BuildMap({}, {0, 0});
  EXPECT_FALSE(follower.HasMap()) << "no picture, no map";
}

// On the real sedan, clicks on the car's upper outline: the path between two of them keeps
// to the traced outline within 3 pixels at worst (the rim's highlight pulls it a pixel or
// two inside along the windscreen pillar) where the straight line between them strays
// several times as far.
TEST(EdgeFollowerOnPhoto, PathsAlongTheSedansRoofAndBootKeepToTheTracedOutline) {
  const QImage photo = QImage(QStringLiteral(RESTYLER_SHARED_DIR "/samples/node-opencv_car1.jpg"))
                           .convertToFormat(QImage::Format_RGBA8888);
  if (photo.isNull()) GTEST_SKIP() << "no shared sample photos";
  const QPolygonF outline =
      hand_traced::ReadOutline(QStringLiteral(RESTYLER_VISION_FIXTURES "/node-opencv_car1.outline"));
  ASSERT_GT(outline.size(), 100);
  const auto fromOutline = [&outline](double x, double y) { return hand_traced::DistanceToOutline(outline, x, y); };
  vision::EdgeFollower follower;
  const std::pair<PixelPoint, PixelPoint> stretches[] = {
      {{400, 227}, {540, 197}},  // windscreen pillar to the roof
      {{560, 197}, {740, 224}},  // roof to the rear pillar
      {{780, 242}, {900, 282}},  // boot lid
  };
  for (const auto& [from, to] : stretches) {
    SCOPED_TRACE(testing::Message() << from.x << "," << from.y << " to " << to.x << "," << to.y);
    follower.BuildMap(ViewOf(photo), from);
    const std::vector<PixelPoint> path = follower.PathTo(to);
    ASSERT_FALSE(path.empty());
    double worst = 0, chord = 0;
    for (const PixelPoint& p : path) worst = std::max(worst, fromOutline(p.x + 0.5, p.y + 0.5));
    for (int k = 0; k <= 100; ++k)
      chord = std::max(chord, fromOutline(from.x + 0.5 + (to.x - from.x) * k / 100.0,
                                          from.y + 0.5 + (to.y - from.y) * k / 100.0));
    EXPECT_LE(worst, 3.0);
    EXPECT_GT(chord, 2 * worst);
  }
}

}  // namespace
