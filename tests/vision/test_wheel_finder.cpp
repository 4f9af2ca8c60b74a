// The wheel finder held to rims whose ellipses are known: the generator's wheels, drawn
// at exact ellipses (round and turned away, small and large, bright and dark alloy), and
// the real sedans' wheels measured by hand; clicked in the middle and off it, as users
// click. Clicks that hold no rim find nothing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "WheelFinder.h"

namespace {

using model::Ellipse;
using model::Point2;

// View borrows the image's pixels instead of copying them, so the Photo has to outlive every use
// of the view it hands out. Rows are reached through bytesPerLine, which may be more than four
// times the width.
struct Photo {
  QImage rgba;
  vision::RgbaPicture View() const { return {rgba.constBits(), rgba.width(), rgba.height(), rgba.bytesPerLine()}; }
};

// An unreadable file gives a null QImage, and converting that gives null again, so a bad path
// shows up as rgba.isNull() and not as an error here.
Photo Load(const QString& path) { return {QImage(path).convertToFormat(QImage::Format_RGBA8888)}; }

// The lines of a fixture without its comments, split into fields.
std::vector<QStringList> Rows(const QString& path) {
  // A file that can't be opened gives no rows, the same as an empty one. The tests notice through
  // their counts: four sedan rims, and at least nine generated wheels in total.
  std::vector<QStringList> rows;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return rows;
  QTextStream in(&file);
  while (!in.atEnd()) {
    // Keeps what stands before the first '#', so a comment after the values is cut off and a line
    // that is only a comment becomes empty and is dropped. Runs of spaces count as one separator.
    const QString line = in.readLine().section('#', 0, 0).trimmed();
    if (!line.isEmpty()) rows.push_back(line.split(' ', Qt::SkipEmptyParts));
  }
  return rows;
}

// Where a user clicks: the middle, and off it by shares of the rim's half width and
// height in the four quarters.
const Point2 kClicks[] = {{0, 0}, {0.4, 0}, {-0.35, 0.3}, {0.1, -0.5}, {0.45, 0.4}};

// Shares are of the half size, so 1 would reach the side of the rim's box. With centre 100 and
// half width 40, a share of -0.35 clicks at 86. The farthest of kClicks, (0.45, 0.4), lies about
// 0.6 of the way out on a round rim.
Point2 ClickAt(Point2 centre, Point2 half, Point2 share) {
  return {centre.x + share.x * half.x, centre.y + share.y * half.y};
}

TEST(GeneratedWheels, TheRimIsFoundWithinAPixelAndAHalfAndThreePerCentOfItsAxes) {
  const QDir folder(QStringLiteral(RESTYLER_WHEEL_PHOTO_DIR));
  const QStringList names = folder.entryList({"*.ellipse"}, QDir::Files, QDir::Name);
  ASSERT_GE(names.size(), 5) << "the generator writes the wheel photos";
  int wheels = 0;
  for (const QString& name : names) {
    // The name is copied first because QString::replace changes the string it is called on.
    const Photo photo = Load(folder.filePath(QString(name).replace(".ellipse", ".jpg")));
    ASSERT_FALSE(photo.rgba.isNull()) << name.toStdString();
    for (const QStringList& row : Rows(folder.filePath(name))) {
      ASSERT_EQ(row.size(), 5);
      // A row holds centre x, centre y, the two half axes and the turn in degrees, which the
      // ellipse takes in radians.
      const Ellipse rim{row[0].toDouble(), row[1].toDouble(), row[2].toDouble(), row[3].toDouble(),
                        row[4].toDouble() * std::numbers::pi / 180};
      const Point2 box = model::BoundingSize(rim);
      ++wheels;
      for (const Point2 share : kClicks) {
        const Point2 click = ClickAt({rim.cx, rim.cy}, {box.x / 2, box.y / 2}, share);
        // Names the photo, rim and click in every failure below, since the same checks run for
        // many combinations.
        SCOPED_TRACE(name.toStdString() + " rim at " + std::to_string(rim.cx) + ", clicked at " +
                     std::to_string(click.x) + " " + std::to_string(click.y));
        const std::optional<Ellipse> found = vision::FindWheelRim(photo.View(), click);
        // Ends the test on a miss, before the empty optional would be dereferenced.
        ASSERT_TRUE(found);
        EXPECT_NEAR(found->cx, rim.cx, 1.5);
        EXPECT_NEAR(found->cy, rim.cy, 1.5);
        // The row may give its half axes in either order, while the found ellipse is expected to
        // carry the longer one in a. The tolerance scales with the length: a half axis of 100 may
        // be off by 3.
        const double longer = std::max(rim.a, rim.b), shorter = std::min(rim.a, rim.b);
        EXPECT_NEAR(found->a, longer, 0.03 * longer);
        EXPECT_NEAR(found->b, shorter, 0.03 * shorter);
        // The box too: a long axis turned the wrong way would keep both lengths.
        const Point2 foundBox = model::BoundingSize(*found);
        EXPECT_NEAR(foundBox.x, box.x, 0.03 * box.x);
        EXPECT_NEAR(foundBox.y, box.y, 0.03 * box.y);
      }
    }
  }
  EXPECT_GE(wheels, 9);
}

// These rows hold a photo name, the rim's centre and its full width and height. No axes or angle
// were measured, so the found ellipse is compared by its centre and bounding box only, with wider
// tolerances than for the generated rims.
TEST(RealPhotos, BothWheelsOfBothSedansMatchTheRimsMeasuredByHand) {
  const std::vector<QStringList> rims = Rows(QStringLiteral(RESTYLER_VISION_FIXTURES "/sedan-rims.txt"));
  ASSERT_EQ(rims.size(), 4u);
  for (const QStringList& row : rims) {
    const QString path = QStringLiteral(RESTYLER_SHARED_DIR "/samples/%1.jpg").arg(row[0]);
    if (!QFile::exists(path)) GTEST_SKIP() << "no shared sample photos at " << path.toStdString();
    const Photo photo = Load(path);
    const Point2 centre{row[1].toDouble(), row[2].toDouble()}, size{row[3].toDouble(), row[4].toDouble()};
    for (const Point2 share : kClicks) {
      const Point2 click = ClickAt(centre, {size.x / 2, size.y / 2}, share);
      SCOPED_TRACE(row.join(' ').toStdString() + ", clicked at " + std::to_string(click.x) + " " +
                   std::to_string(click.y));
      const std::optional<Ellipse> found = vision::FindWheelRim(photo.View(), click);
      ASSERT_TRUE(found);
      EXPECT_NEAR(found->cx, centre.x, 3);
      EXPECT_NEAR(found->cy, centre.y, 3);
      const Point2 box = model::BoundingSize(*found);
      EXPECT_NEAR(box.x, size.x, 0.05 * size.x);
      EXPECT_NEAR(box.y, size.y, 0.05 * size.y);
    }
  }
}

TEST(NoRim, ClicksAwayFromAnyWheelAndHopelessPicturesFindNothing) {
  const QString path = QStringLiteral(RESTYLER_SHARED_DIR "/samples/node-opencv_car1.jpg");
  if (!QFile::exists(path)) GTEST_SKIP() << "no shared sample photos at " << path.toStdString();
  const Photo sedan = Load(path);
  struct Case {
    const char* what;
    Point2 click;
  } cases[] = {
      {"the door", {500, 350}},       {"the road", {500, 550}},        {"the sky", {900, 100}},
      {"the hillside", {330, 100}},   {"the window", {620, 250}},      {"the tail lamp", {920, 310}},
      {"left of the picture", {-5, 300}}, {"below the picture", {300, 700}},
  };
  // The last two clicks lie outside the picture, so the finder must also cope with coordinates
  // that address no pixel.
  for (const Case& c : cases) EXPECT_FALSE(vision::FindWheelRim(sedan.View(), c.click)) << c.what;

  QImage flat(400, 300, QImage::Format_RGBA8888);
  flat.fill(QColor(60, 60, 64));
  // The temporary Photo lives until the end of the full expression, so the view's pointer stays
  // valid throughout the call.
  EXPECT_FALSE(vision::FindWheelRim(Photo{flat}.View(), {200, 150})) << "one colour everywhere";
  QImage dot(1, 1, QImage::Format_RGBA8888);
  dot.fill(Qt::white);
  EXPECT_FALSE(vision::FindWheelRim(Photo{dot}.View(), {0.5, 0.5})) << "a single pixel";
  EXPECT_FALSE(vision::FindWheelRim({}, {0, 0})) << "no picture";
}

}  // namespace
