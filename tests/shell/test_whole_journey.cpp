// The whole journey on the sample sedan, as one user session: the photo opened and a spot
// healed in the retouch window, the body outlined and painted, the windows tinted, a
// rim from the catalogue put on the front wheel, a caption, the body lowered, and the
// final view saved as a JPEG and a bitmap and printed to a PDF. The saved pictures are
// checked against what the user did, and undo walks the steps back in order.
#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QPolygon>
#include <numbers>

#include "ColorChooser.h"
#include "NapisEditor.h"
#include "PhotoJourney.h"
#include "PictureCodecs.h"

namespace {

// Document pixels on node-opencv_car1.jpg (1024 x 680).
const QPoint RoadSpot(760, 560);
const QPolygon Body(QRect(300, 290, 440, 120));      // the doors, below the windows
const QPolygon Painted(QRect(330, 300, 380, 100));   // inside the body
const QRect Windows(410, 215, 330, 60);
const QPointF FrontWheel(190, 400);

class WholeJourney : public PhotoJourney {
 protected:
  // Brush strokes across a document rectangle, row after row.
  void PaintOver(QRect area) {
    Slot(4);
    ASSERT_EQ(state.Tools.ToolMode, model::ToolMode::ModePaint);
    for (int y = area.top() + 5; y < area.bottom(); y += 10)
      Drag({PanelPointOf(QPointF(area.left() + 5, y)), PanelPointOf(QPointF(area.right() - 5, y))});
  }

  // The final view's save tool answered with a name without extension and a filter.
  QImage SaveFinal(const QString& stem, int filter, const char* suffix) {
    dialogs.Files.push_back(folder.filePath(stem));
    dialogs.SaveFilters.push_back(filter);
    Slot(1);
    const LoadedPicture back = LoadPicture(folder.filePath(stem + suffix));
    EXPECT_EQ(back.Error, PictureError::None) << suffix;
    return back.Picture;
  }

  void Undo() { QTest::keyClick(main, Qt::Key_Z, Qt::ControlModifier); }

  static bool Clear(const TBuffor_Rysowania& layer) {
    for (int y = 0; y < layer.Height; ++y)
      for (int x = 0; x < layer.Width; ++x)
        if (layer.Pixel(x, y)[3] != 0) return false;
    return true;
  }
};

// A chooser's colour, stored red in the low byte as the layers hold it.
QColor ChosenColour(uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
double HueDistance(double a, double b) {
  const double d = std::fmod(std::abs(a - b), 360.0);
  return std::min(d, 360.0 - d);
}
// The mean hue over a rectangle, each pixel weighted by its saturation, so that the grey
// and black of the bare car do not pull it about.
double MeanHue(const QImage& picture, QRect area) {
  double sx = 0, sy = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor c = picture.pixelColor(x, y);
      const double a = c.hsvHueF() * 2 * std::numbers::pi, s = std::max(0.0f, c.hsvSaturationF());
      if (c.hsvHueF() < 0) continue;
      sx += s * std::cos(a);
      sy += s * std::sin(a);
    }
  const double h = std::atan2(sy, sx) * 180 / std::numbers::pi;
  return h < 0 ? h + 360 : h;
}
double MeanLightness(const QImage& picture, QRect area) {
  double sum = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) sum += QColor(picture.pixel(x, y)).lightnessF();
  return sum / (area.width() * area.height());
}

TEST_F(WholeJourney, FromThePhotoToTheSavedAndPrintedPictureAndBackByUndo) {
  // The photo, with a spot on the road healed before it becomes the document.
  TRestoreForm* retouch = OpenSample();
  const QImage original = retouch->Picture().copy();
  HealAt(retouch, RoadSpot);
  const QRect aroundSpot(RoadSpot - QPoint(8, 8), QSize(16, 16));
  EXPECT_GT(MeanDifference(original, retouch->Picture(), aroundSpot), 0.5);
  const QImage healed = retouch->Picture().copy();
  Click(retouch->ButtonImage3);
  ASSERT_FALSE(retouch->isVisible());
  ASSERT_EQ(QSize(state.Doc.DocWidth, state.Doc.DocHeight), original.size());
  const QImage photo = main->PrintToBMP();
  EXPECT_LT(MeanDifference(photo, healed, aroundSpot), 1.0) << "the healed photo became the document";

  // The body outlined; a part of it painted in a red from the chooser.
  Group("ZL");
  Slot(1);
  Outline(Body);
  ASSERT_GT(state.Doc.SelectionMask.Pixel(500, 350)[3], 250);
  ASSERT_EQ(state.Doc.SelectionMask.Pixel(500, 250)[3], 0);
  Group("ML");
  Slot(1);
  Outline(Painted);
  PickPaintColour(0);
  const QColor paint = ChosenColour(state.Doc.PaintColour.Colour);
  ASSERT_GT(paint.hsvSaturationF(), 0.5);
  const double paintHue = paint.hsvHueF() * 360.0;
  PaintOver(Painted.boundingRect());

  // The windows tinted: outlined in the tint group, drawn in the tint colour.
  Group("MP");
  Slot(1);
  Outline(QPolygon(Windows));
  EXPECT_GT(state.Doc.TintLayer.Pixel(Windows.center().x(), Windows.center().y())[3], 0);

  // A rim made smaller and moved onto the front wheel; a caption on the body.
  PlaceFirstRim();
  ASSERT_EQ(state.Doc.PlacedLast, 0);
  // Pressed beside the centre, which lies on the quad's diagonal cut.
  const QPointF placedAt = Centre(state.Doc.PlacedElements[0]) + QPointF(4, 3);
  Slot(3);  // scale: forty pixels left and down, narrower and lower alike
  Drag({PanelPointOf(placedAt), PanelPointOf(placedAt) + QPoint(-40, 40)});
  Slot(2);  // move
  Drag({PanelPointOf(placedAt), PanelPointOf(FrontWheel + QPointF(4, 3))});
  const QPointF rimAt = Centre(state.Doc.PlacedElements[0]);
  EXPECT_NEAR(rimAt.x(), FrontWheel.x(), 2.0);
  EXPECT_NEAR(rimAt.y(), FrontWheel.y(), 2.0);
  const QRect aroundRim(rimAt.toPoint() - QPoint(20, 20), QSize(40, 40));
  const QImage withRim = main->PrintToBMP();
  Group("MA");
  Slot(1);
  ASSERT_TRUE(formBack->NapisEditor()->isVisible());
  Click(formBack->NapisEditor()->ButtonImage1);
  ASSERT_EQ(state.Doc.PlacedLast, 1);

  // The body lowered by a 200-pixel drag of "OBNI"'s first tool.
  Group("KN");
  const QImage unlowered = main->PrintToBMP();
  Group("OBNI");
  Slot(1);
  ASSERT_EQ(state.Tools.ToolMode, model::ToolMode::ModeLower);
  Drag({{400, 100}, {400, 300}});
  ASSERT_NEAR(state.Doc.LowerAmount, 0.5f, 1e-4);
  const int shift = static_cast<int>(std::lround(state.Doc.LowerAmount * state.Doc.DocHeight / 5));

  // The final view: saved as a JPEG and a bitmap, printed to a PDF.
  Group("KN");
  const QImage jpeg = SaveFinal("final", 1, ".jpg");
  const QImage bmp = SaveFinal("final", 2, ".bmp");
  dialogs.PrintToPdf = folder.filePath("final.pdf");
  Slot(2);
  for (const ScriptedDialogs::Asked& asked : dialogs.Log) EXPECT_NE(asked.Kind, "error") << asked.Text.toStdString();

  ASSERT_EQ(jpeg.size(), original.size());
  ASSERT_EQ(bmp.size(), original.size());
  EXPECT_LT(MeanDifference(jpeg, bmp, jpeg.rect()), 4.0) << "the JPEG is the same picture";
  // The painted area, now lower by the shift, took the paint's hue; the bare body had another.
  const QRect paintedThen = Painted.boundingRect().adjusted(10, 10, -10, -10);
  const QRect paintedNow = paintedThen.translated(0, shift);
  EXPECT_LT(HueDistance(MeanHue(bmp, paintedNow), paintHue), 15.0);
  EXPECT_GT(HueDistance(MeanHue(photo, paintedThen), paintHue), 30.0);
  // A band of the body's rows is the unlowered picture's band, `shift` rows lower.
  const QRect band(340, 300, 360, 30);
  EXPECT_LT(MeanDifference(bmp.copy(band.translated(0, shift)), unlowered.copy(band), QRect({}, band.size())), 2.0);
  EXPECT_GT(MeanDifference(bmp, unlowered, band.translated(0, shift)), 10.0);
  // The rim stands on the front wheel; the tinted windows are darker than the photo's.
  EXPECT_GT(MeanDifference(photo, bmp, aroundRim), 20.0);
  EXPECT_LT(MeanDifference(withRim, bmp, aroundRim), 2.0);
  EXPECT_LT(MeanLightness(bmp, Windows.adjusted(10, 10, -10, -10)),
            MeanLightness(photo, Windows.adjusted(10, 10, -10, -10)) - 0.05);
  // The printed page is a PDF with the picture in it.
  QFile pdf(folder.filePath("final.pdf"));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.read(5) == "%PDF-");
  EXPECT_GT(pdf.size(), 20000);

  // Undo from the keyboard walks back: the lowering, the caption, the rim's move, the rim,
  // the tint, the paint, the body's outline, each after the one done later.
  main->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(main));
  const std::vector<std::pair<const char*, std::function<bool()>>> stepsBack{
      {"lowering", [&] { return state.Doc.LowerAmount < 0.4f; }},
      {"caption", [&] { return state.Doc.PlacedLast < 1; }},
      {"rim moved", [&] { return state.Doc.PlacedLast < 0 || Centre(state.Doc.PlacedElements[0]) != rimAt; }},
      {"rim placed", [&] { return state.Doc.PlacedLast < 0; }},
      {"tint", [&] { return Clear(state.Doc.TintLayer); }},
      {"paint", [&] { return Clear(state.Doc.PaintLayer); }},
      {"body outline", [&] { return Clear(state.Doc.SelectionMask); }},
  };
  std::vector<int> undoneAt(stepsBack.size(), -1);
  for (int undos = 1; undos <= 40 && undoneAt.back() < 0; ++undos) {
    Undo();
    for (size_t k = 0; k < stepsBack.size(); ++k)
      if (undoneAt[k] < 0 && stepsBack[k].second()) undoneAt[k] = undos;
  }
  for (size_t k = 0; k < stepsBack.size(); ++k) {
    SCOPED_TRACE(stepsBack[k].first);
    EXPECT_GT(undoneAt[k], 0) << "never undone";
    if (k > 0) EXPECT_GT(undoneAt[k], undoneAt[k - 1]) << "undone before " << stepsBack[k - 1].first;
  }
  EXPECT_EQ(state.Doc.PlacedLast, -1);
}

}  // namespace
