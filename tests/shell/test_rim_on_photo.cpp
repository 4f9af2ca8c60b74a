// A rim from the catalogue the art generator drew, chosen in the element chooser and
// placed by its OK on the sample sedan, then turned with the rotate tool: the captured
// picture shows the rim where it was placed, and after the turn shows the same rim
// turned about its centre. And the rim chosen in the chooser fitted to both wheels of
// the sedan by a click each, with the hint line saying what happened.
#include <gtest/gtest.h>

#include <cstring>
#include <numbers>

#include "Device.h"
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
  // Where the picture lands is compared, so the rim shows its own colours, not the
  // photo's light, which differs from place to place.
  EXPECT_TRUE(state.Doc.PlacedElements[0].MatchLight);
  state.Doc.PlacedElements[0].MatchLight = false;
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

// The sedan's rims as measured by hand (tests/vision/fixtures/sedan-rims.txt): centre,
// width and height in document pixels.
struct HandRim {
  QPointF centre;
  QSizeF size;
};
const HandRim kSedanRims[] = {{{190.01, 403.56}, {102.93, 99.37}}, {{770.18, 413.97}, {94.46, 95.88}}};

TEST_F(RimOnPhoto, FitToWheelLaysTheChosenRimOnEachWheelOfTheSedanInOneClick) {
  TRestoreForm* retouch = OpenSample();
  Click(retouch->ButtonImage3);  // DONE
  ASSERT_FALSE(retouch->isVisible());
  const QImage photo = main->PrintToBMP();

  // The second picture chosen, and the chooser closed without placing it.
  ChooseRim(&TElementsChooser::Image4, false);
  ASSERT_EQ(state.Doc.PlacedLast, -1);
  const CataloguePicture& chosen = state.Catalogue[GroupRims].Pictures[1];
  ASSERT_GT(chosen.RimDiameter, 0);

  Slot(8);
  ASSERT_EQ(state.Tools.ToolMode, model::ToolMode::ModeWheelFit);
  main->Timer1Timer();
  EXPECT_EQ(main->Label3->text(), LangString(state, "DopasujFelgePodpowiedz"));

  for (size_t wheel = 0; wheel < std::size(kSedanRims); ++wheel) {
    const HandRim& hand = kSedanRims[wheel];
    SCOPED_TRACE(wheel);
    // A little off the hub, as a hand clicks.
    ClickPanel(PanelPointOf(hand.centre + QPointF(9, -7)));
    ASSERT_EQ(state.Doc.PlacedLast, static_cast<int32_t>(wheel));
    const PlacedElement& rim = state.Doc.PlacedElements[wheel];
    EXPECT_EQ(rim.PictureName, chosen.Name);
    EXPECT_EQ(rim.Texture, chosen.Texture);
    // The picture's rim circle spans RimDiameter of its useful area, which the quad holds.
    const QPointF centre = Centre(rim);
    EXPECT_NEAR(centre.x(), hand.centre.x(), 3);
    EXPECT_NEAR(centre.y(), hand.centre.y(), 3);
    const double across = std::hypot(rim.Corners[1].X - rim.Corners[0].X, rim.Corners[1].Y - rim.Corners[0].Y);
    const double down = std::hypot(rim.Corners[0].X - rim.Corners[3].X, rim.Corners[0].Y - rim.Corners[3].Y);
    EXPECT_NEAR(across * chosen.RimDiameter / chosen.Width, hand.size.width(), 0.05 * hand.size.width());
    EXPECT_NEAR(down * chosen.RimDiameter / chosen.Height, hand.size.height(), 0.05 * hand.size.height());
    main->Timer1Timer();
    EXPECT_TRUE(main->Label3->text().startsWith(LangString(state, "DopasujFelgeGotowe").section('%', 0, 0)))
        << main->Label3->text().toStdString();
  }
  const QImage fitted = main->PrintToBMP();
  for (const HandRim& hand : kSedanRims) {
    const QRect middle((hand.centre - QPointF(20, 20)).toPoint(), QSize(40, 40));
    EXPECT_GT(MeanDifference(photo, fitted, middle), 10.0) << "the new rim covers the wheel's own";
  }
  EXPECT_EQ(MeanDifference(photo, fitted, QRect(400, 20, 60, 60)), 0.0);

  // Each click was one step, undone and redone whole by the keys. The chooser had the
  // keyboard last; a bare X server hands it back to no one.
  main->activateWindow();
  for (int waited = 0; QApplication::activeWindow() != main && waited < 3000; waited += 20) QTest::qWait(20);
  ASSERT_EQ(QApplication::activeWindow(), main);
  const std::vector<PlacedElement> both = state.Doc.PlacedElements;
  QTest::keyClick(main, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(state.Doc.PlacedLast, 0);
  QTest::keyClick(main, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_EQ(state.Doc.PlacedLast, 1);
  EXPECT_EQ(std::memcmp(state.Doc.PlacedElements[1].Corners.data(), both[1].Corners.data(), sizeof both[1].Corners), 0);

  // A click on the rim just placed fits that rim again, and adds none.
  ClickPanel(PanelPointOf(kSedanRims[0].centre + QPointF(-12, 10)));
  EXPECT_EQ(state.Doc.PlacedLast, 1);
  EXPECT_NEAR(Centre(state.Doc.PlacedElements[0]).x(), Centre(both[0]).x(), 0.5);

  // The road holds no wheel: the hint says so and nothing changes.
  const std::vector<PlacedElement> kept = state.Doc.PlacedElements;
  ClickPanel(PanelPointOf({520, 560}));
  main->Timer1Timer();
  EXPECT_EQ(main->Label3->text(), LangString(state, "DopasujFelgeBrak"));
  ASSERT_EQ(state.Doc.PlacedLast, 1);
  for (int i = 0; i <= 1; ++i)
    EXPECT_EQ(std::memcmp(state.Doc.PlacedElements[i].Corners.data(), kept[i].Corners.data(), sizeof kept[i].Corners), 0);
  for (const ScriptedDialogs::Asked& asked : dialogs.Log) EXPECT_NE(asked.Kind, "error") << asked.Text.toStdString();
}

}  // namespace
