// A rim from the catalogue the art generator drew, chosen in the element chooser and
// placed by its OK on the sample sedan, then turned with the rotate tool: the captured
// picture shows the rim where it was placed, and after the turn shows the same rim
// turned about its centre.
#include <gtest/gtest.h>

#include <numbers>

#include "PhotoJourney.h"

namespace {

class RimOnPhoto : public PhotoJourney {};

// How far `turned` is from `placed` turned by `angle` about `centre`, over a disc of
// `radius` document pixels: the mean absolute channel difference.
double DifferenceFromTurned(const QImage& placed, const QImage& turned, QPointF centre, double radius,
                            double angle) {
  const QImage a = placed.convertToFormat(QImage::Format_RGB888), b = turned.convertToFormat(QImage::Format_RGB888);
  const double cosT = std::cos(-angle), sinT = std::sin(-angle);
  double sum = 0;
  int count = 0;
  for (int y = int(centre.y() - radius); y <= int(centre.y() + radius); ++y)
    for (int x = int(centre.x() - radius); x <= int(centre.x() + radius); ++x) {
      const double dx = x - centre.x(), dy = y - centre.y();
      if (dx * dx + dy * dy > radius * radius) continue;
      const int sx = int(std::lround(centre.x() + dx * cosT - dy * sinT));
      const int sy = int(std::lround(centre.y() + dx * sinT + dy * cosT));
      const QRgb p = a.pixel(sx, sy), q = b.pixel(x, y);
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
      ++count;
    }
  return sum / (3.0 * count);
}

TEST_F(RimOnPhoto, ARimFromTheCatalogueIsPlacedOnTheSedanAndTurnedInThePicture) {
  TRestoreForm* retouch = OpenSample();
  Click(retouch->ButtonImage3);  // DONE, without saving the retouched photo
  ASSERT_FALSE(retouch->isVisible());
  ASSERT_EQ(state.Doc.DocWidth, 1024);
  ASSERT_EQ(state.Doc.DocHeight, 680);
  const QImage photo = main->PrintToBMP();

  PlaceFirstRim();
  ASSERT_EQ(state.Doc.PlacedLast, 0);
  const PlacedElement placedRim = state.Doc.PlacedElements[0];
  EXPECT_EQ(placedRim.Group, GroupRims);
  const QPointF centre = Centre(placedRim);
  const double side = std::hypot(placedRim.Corners[1].X - placedRim.Corners[0].X,
                                 placedRim.Corners[1].Y - placedRim.Corners[0].Y);
  ASSERT_GT(side, 40.0);
  const QImage placed = main->PrintToBMP();
  ASSERT_EQ(placed.size(), photo.size());
  // The rim covers the photo around its centre and leaves the far corner alone.
  const QRect middle(int(centre.x() - side / 6), int(centre.y() - side / 6), int(side / 3), int(side / 3));
  EXPECT_GT(MeanDifference(photo, placed, middle), 20.0);
  EXPECT_EQ(MeanDifference(photo, placed, QRect(0, 0, 60, 60)), 0.0);

  // The rotate tool: pressed beside the centre, the pointer swept a sixth of a turn
  // round it.
  Slot(4);
  ASSERT_EQ(state.Tools.ToolMode, model::ToolMode::ModeElementRotate);
  const QPoint pivot = PanelPointOf(centre);
  const double reach = side * state.View.Zoom / 4;
  std::vector<QPoint> sweep;
  for (int degrees = 0; degrees <= 60; degrees += 5) {
    const double a = degrees * std::numbers::pi / 180;
    sweep.push_back(pivot + QPoint(int(std::lround(reach * std::cos(a))), int(std::lround(reach * std::sin(a)))));
  }
  Drag(sweep);
  const PlacedElement& turnedRim = state.Doc.PlacedElements[0];
  const double turn = Angle(turnedRim) - Angle(placedRim);
  EXPECT_NEAR(turn, std::numbers::pi / 3, 0.03);
  EXPECT_NEAR(Centre(turnedRim).x(), centre.x(), 0.01);
  EXPECT_NEAR(Centre(turnedRim).y(), centre.y(), 0.01);

  const QImage turned = main->PrintToBMP();
  const double radius = side * 0.4;
  const double asPlaced = DifferenceFromTurned(placed, turned, centre, radius, 0.0);
  const double asTurned = DifferenceFromTurned(placed, turned, centre, radius, turn);
  EXPECT_LT(asTurned, 8.0) << "the picture shows the placed rim turned about its centre";
  EXPECT_GT(asPlaced, 2 * asTurned) << "and not as it was placed";
  EXPECT_EQ(MeanDifference(photo, turned, QRect(0, 0, 60, 60)), 0.0);
  for (const ScriptedDialogs::Asked& asked : dialogs.Log) EXPECT_NE(asked.Kind, "error") << asked.Text.toStdString();
}

}  // namespace
