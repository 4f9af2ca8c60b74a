// The silhouette finder judged by intersection over union against masks it never saw: the
// generator's exact masks of its sample cars, and a real photo's car traced by hand.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "MaskCompare.h"
#include "Silhouette.h"
#include "TracedOutline.h"

namespace {

struct Picture {
  QImage rgba;  // Format_RGBA8888: the bytes the finder reads
  vision::RgbaPicture View() const {
    return {rgba.constBits(), rgba.width(), rgba.height(), rgba.bytesPerLine()};
  }
};

Picture Load(const QString& path) {
  return {QImage(path).convertToFormat(QImage::Format_RGBA8888)};
}

std::vector<uint8_t> Bytes(const QImage& grey) {
  std::vector<uint8_t> bytes(size_t(grey.width()) * grey.height());
  for (int y = 0; y < grey.height(); ++y)
    std::memcpy(bytes.data() + size_t(y) * grey.width(), grey.constScanLine(y), grey.width());
  return bytes;
}

// The box a user would drag: the mask's bounds with some room on every side.
vision::Box BoxAround(const QImage& grey, double room) {
  int left = grey.width(), top = grey.height(), right = -1, bottom = -1;
  for (int y = 0; y < grey.height(); ++y)
    for (int x = 0; x < grey.width(); ++x)
      if (grey.constScanLine(y)[x] >= 128) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  const int dx = int((right - left) * room), dy = int((bottom - top) * room);
  return {left - dx, top - dy, right - left + 1 + 2 * dx, bottom - top + 1 + 2 * dy};
}

struct GeneratedCar {
  const char* photo;
  const char* mask;
  // The floors sit just under what is reached. The hardest parts are the thin bands along
  // the roofs: the silver hatchback's grey roof edge has the grey of the wall's mortar
  // lines and of the pavement, the blue estate's roof rails and dark roof edge the colour
  // of the dark town behind them, so colour alone gives them to the background; they come
  // back because they run smooth along the outline out to an edge parallel to it, where
  // brick and asphalt do not. What is still lost is a few pixels at the pillars' feet and
  // the rails' ends; the coupe takes in a sliver of the grass over its roof and of the road
  // beside its bonnet.
  double least;
};

void PrintTo(const GeneratedCar& car, std::ostream* out) { *out << car.photo; }

class GeneratedCars : public testing::TestWithParam<GeneratedCar> {};

// A box around each sample car finds its exact outline, the shade under the sills, the
// dark tyres and the sky in the glass notwithstanding.
TEST_P(GeneratedCars, BoxAroundTheCarFindsItsOutline) {
  const Picture photo = Load(QStringLiteral(RESTYLER_BIN_DIR "/sample/") + GetParam().photo);
  const QImage exact(QStringLiteral(RESTYLER_SAMPLE_MASK_DIR "/") + GetParam().mask);
  ASSERT_FALSE(photo.rgba.isNull());
  ASSERT_EQ(exact.size(), photo.rgba.size());
  const QImage grey = exact.convertToFormat(QImage::Format_Grayscale8);

  const vision::Silhouette found = vision::FindSilhouette(photo.View(), BoxAround(grey, 0.04));
  ASSERT_EQ(found.outcome, vision::SilhouetteOutcome::Found);
  ASSERT_EQ(found.width, photo.rgba.width());
  ASSERT_EQ(found.height, photo.rgba.height());
  const double iou = vision::IntersectionOverUnion(found.mask, Bytes(grey));
  RecordProperty("iou", std::to_string(iou));
  EXPECT_GE(iou, GetParam().least) << GetParam().photo;
}

INSTANTIATE_TEST_SUITE_P(SamplePhotos, GeneratedCars,
                         testing::Values(GeneratedCar{"coupe-red.jpg", "coupe-red.png", 0.99},
                                         GeneratedCar{"hatchback-silver.jpeg",
                                                      "hatchback-silver.png", 0.975},
                                         GeneratedCar{"estate-blue.bmp", "estate-blue.png", 0.975}),
                         [](const testing::TestParamInfo<GeneratedCar>& info) {
                           std::string name = info.param.mask;
                           name = name.substr(0, name.find('.'));
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

// Real photos in side view, their cars traced by hand: a black sedan against a road, a
// hillside and trees; a silver-blue sedan against a glass wall and a brick plinth.
TEST(RealPhotos, BoxAroundTheSedanMatchesTheHandTracedOutline) {
  for (const char* name : {"node-opencv_car1", "node-opencv_car2"}) {
    const QString path = QStringLiteral(RESTYLER_SHARED_DIR "/samples/%1.jpg").arg(name);
    if (!QFile::exists(path)) GTEST_SKIP() << "no shared sample photos at " << path.toStdString();
    const Picture photo = Load(path);
    const QImage traced = hand_traced::TracedMask(
        QStringLiteral(RESTYLER_VISION_FIXTURES "/%1.outline").arg(name), photo.rgba.size());
    ASSERT_FALSE(traced.isNull()) << name;

    const vision::Silhouette found = vision::FindSilhouette(photo.View(), BoxAround(traced, 0.04));
    ASSERT_EQ(found.outcome, vision::SilhouetteOutcome::Found) << name;
    const double iou = vision::IntersectionOverUnion(found.mask, Bytes(traced));
    RecordProperty(std::string("iou_") + name, std::to_string(iou));
    EXPECT_GE(iou, 0.95) << name;
  }
}

// A car under a smooth sky crossed by a cable just above its roof, parallel to it: the
// sky between them is smooth along the roof and ends on an edge, like a roof's own rim,
// yet it is sky, the colour of everything above the car. Neither it nor the cable joins
// the car, and nothing is found outside the box the user drew.
TEST(LookAlikeBands, SkyUnderACableAboveTheRoofStaysOut) {
  constexpr int kRoof = 200, kCable = 186;
  QImage scene(1000, 560, QImage::Format_RGBA8888);
  {
    QPainter paint(&scene);
    paint.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 400);
    sky.setColorAt(0, QColor(120, 160, 215));
    sky.setColorAt(1, QColor(190, 210, 235));
    paint.fillRect(scene.rect(), sky);
    paint.fillRect(QRect(0, 400, 1000, 160), QColor(105, 105, 100));
    paint.setPen(QPen(QColor(40, 40, 45), 3));
    paint.drawLine(0, kCable, 1000, kCable);
    paint.setPen(Qt::NoPen);
    QPainterPath body;
    body.addRoundedRect(QRectF(150, 270, 700, 110), 30, 30);
    body.addPolygon(QPolygonF({QPointF(260, 285), QPointF(340, kRoof), QPointF(640, kRoof),
                               QPointF(740, 285)}));
    paint.setBrush(QColor(200, 40, 35));
    body.setFillRule(Qt::WindingFill);
    paint.drawPath(body);
    paint.setBrush(QColor(25, 25, 28));
    for (int x : {290, 710}) paint.drawEllipse(QPointF(x, 380), 50, 50);
  }
  const Picture photo{scene};
  // Room above the roof for the cable, as a loose drag gives.
  const vision::Box box{120, kRoof - 30, 760, 430 - (kRoof - 30)};
  const vision::Silhouette found = vision::FindSilhouette(photo.View(), box);
  ASSERT_EQ(found.outcome, vision::SilhouetteOutcome::Found);
  int aboveRoof = 0, outsideBox = 0;
  for (int y = 0; y < found.height; ++y)
    for (int x = 0; x < found.width; ++x) {
      if (!found.mask[size_t(y) * size_t(found.width) + size_t(x)]) continue;
      if (y < kRoof - 2) ++aboveRoof;
      if (x < box.x || x >= box.x + box.width || y < box.y || y >= box.y + box.height)
        ++outsideBox;
    }
  EXPECT_LT(aboveRoof, 100) << "sky or cable taken in over the roof";
  EXPECT_EQ(outsideBox, 0);
}

// The colour models start from random draws: a search must not depend on what searched
// before it on the same thread, or the user's second try would differ from the first.
TEST(Repeatable, SameBoxGivesTheSameMaskAfterOtherSearches) {
  const Picture coupe = Load(QStringLiteral(RESTYLER_BIN_DIR "/sample/coupe-red.jpg"));
  const Picture estate = Load(QStringLiteral(RESTYLER_BIN_DIR "/sample/estate-blue.bmp"));
  ASSERT_FALSE(coupe.rgba.isNull());
  ASSERT_FALSE(estate.rgba.isNull());
  const vision::Box box{100, 480, 1400, 440};
  const vision::Silhouette first = vision::FindSilhouette(coupe.View(), box);
  vision::FindSilhouette(estate.View(), {50, 380, 1180, 370});
  const vision::Silhouette again = vision::FindSilhouette(coupe.View(), box);
  ASSERT_EQ(first.outcome, vision::SilhouetteOutcome::Found);
  EXPECT_TRUE(first.mask == again.mask);
}

// The flag is read before any result is kept: raised, the search gives nothing back.
TEST(Cancelling, RaisedFlagReturnsNoMask) {
  const Picture photo = Load(QStringLiteral(RESTYLER_BIN_DIR "/sample/coupe-red.jpg"));
  ASSERT_FALSE(photo.rgba.isNull());
  const std::atomic<bool> cancel{true};
  const vision::Silhouette found =
      vision::FindSilhouette(photo.View(), {100, 300, 1400, 650}, {}, &cancel);
  EXPECT_EQ(found.outcome, vision::SilhouetteOutcome::Cancelled);
  EXPECT_TRUE(found.mask.empty());
}

// Boxes and pictures that hold nothing to find answer Nothing, without a crash.
TEST(HopelessInput, AnswersNothing) {
  QImage flat(300, 200, QImage::Format_RGBA8888);
  flat.fill(QColor(90, 120, 40));
  QImage striped = flat.copy();
  for (int y = 0; y < striped.height(); y += 2)
    std::memset(striped.scanLine(y), 255, size_t(striped.bytesPerLine()));
  const Picture one{flat}, lines{striped};
  struct Case {
    const char* what;
    const Picture* picture;
    vision::Box box;
  } cases[] = {
      {"box left of the picture", &lines, {-500, 10, 100, 100}},
      {"box below the picture", &lines, {10, 400, 100, 100}},
      {"box too thin", &lines, {10, 10, 4, 150}},
      {"empty box", &lines, {50, 50, 0, 0}},
      {"negative size", &lines, {200, 150, -100, -100}},
      {"one colour everywhere", &one, {50, 50, 200, 100}},
  };
  for (const Case& c : cases) {
    const vision::Silhouette found = vision::FindSilhouette(c.picture->View(), c.box);
    EXPECT_EQ(found.outcome, vision::SilhouetteOutcome::Nothing) << c.what;
    EXPECT_TRUE(found.mask.empty()) << c.what;
  }
  EXPECT_EQ(vision::FindSilhouette({}, {0, 0, 10, 10}).outcome, vision::SilhouetteOutcome::Nothing);
}

}  // namespace
