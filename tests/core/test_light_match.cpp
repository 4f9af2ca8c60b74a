// Parts that take the photo's light, read back from a real context: the light and shade
// of generated photos on white parts, the decals' full-resolution shading, the part's own
// colour on top, the light following a changed photo, and the capture showing the same.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Capture.h"
#include "CompositionFixture.h"

namespace {

using namespace composition_test;

class LightMatch : public Composition {
 protected:
  // A photo of 640 x 320 whose grey is lightness(x, y); the whole of it is body (alpha 0),
  // so the photo's second pass leaves stickers and captions alone.
  void Photo(const std::function<uint8_t(int x, int y)>& lightness) {
    Document(640, 320, {&state.Doc.PhotoLayer});
    Paint(state.Doc.PhotoLayer, [&](int x, int y) -> Rgba {
      const uint8_t v = lightness(std::min(x, 639), std::min(y, 319));
      return {v, v, v, 0};
    });
    state.Tools.CurrentGroup = "NAKLEJKI";
  }

  void PlaceWhite(int32_t group, const ElementQuad& quad, bool matched) {
    Place(group, SolidTexture(Qt::white), quad);
    state.Doc.PlacedElements.back().MatchLight = matched;
  }

  // Mean lightness of the frame over [x0, x1) x [y0, y1).
  static double MeanLightness(const QImage& image, int x0, int y0, int x1, int y1) {
    double sum = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const QColor c = At(image, x, y);
        sum += 0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue();
      }
    return sum / ((x1 - x0) * (y1 - y0));
  }
};

constexpr int32_t DecalAndPart[] = {GroupStickers, GroupRims};

TEST_F(LightMatch, TwoIdenticalPartsInTwoLightsShowTheirRatioOrNothingWhenOff) {
  // Lit 200 on the left, 80 on the right.
  Photo([](int x, int) { return static_cast<uint8_t>(x < 320 ? 200 : 80); });
  for (int32_t group : DecalAndPart)
    for (bool matched : {true, false}) {
      state.Doc.PlacedElements.clear();
      PlaceWhite(group, Rectangle(100, 120, 80, 80), matched);
      PlaceWhite(group, Rectangle(460, 120, 80, 80), matched);
      state.Doc.PlacedLast = 1;
      const QImage frame = Frame();
      const double lit = MeanLightness(frame, 110, 130, 170, 190);
      const double shaded = MeanLightness(frame, 470, 130, 530, 190);
      if (matched) {
        std::printf("group %d: shaded over lit %.3f (the light's own 0.400)\n", group, shaded / lit);
        EXPECT_NEAR(shaded / lit, 80.0 / 200.0, 0.15 * 80.0 / 200.0) << "group " << group;
        EXPECT_NEAR(lit, 255.0, 3.0) << "group " << group;  // the well-lit side is the picture's own light
      } else {
        EXPECT_EQ(At(frame, 140, 160), QColor(Qt::white)) << "group " << group;
        EXPECT_EQ(At(frame, 500, 160), QColor(Qt::white)) << "group " << group;
      }
    }
}

TEST_F(LightMatch, DecalsShowASharpStepUnderThemAndOtherPartsOnlyItsLight) {
  // A crease across the body at y = 160: 160 above it, 96 below.
  Photo([](int, int y) { return static_cast<uint8_t>(y < 160 ? 160 : 96); });
  const double photoContrast = (160.0 - 96.0) / (160.0 + 96.0);
  struct Case {
    int32_t group;
    bool printed;
  };
  for (const Case c : {Case{GroupStickers, true}, Case{GroupTrimsAndCaptions, true}, Case{GroupRims, false}}) {
    state.Doc.PlacedElements.clear();
    PlaceWhite(c.group, Rectangle(200, 100, 240, 120), true);
    const QImage frame = Frame();
    // Three to ten pixels either side of the step.
    const double above = MeanLightness(frame, 220, 150, 420, 157);
    const double below = MeanLightness(frame, 220, 163, 420, 170);
    const double contrast = (above - below) / (above + below);
    std::printf("group %d: contrast across the step %.3f of the photo's %.3f\n", c.group, contrast, photoContrast);
    if (c.printed) EXPECT_GE(contrast, 0.8 * photoContrast) << "group " << c.group;
    else EXPECT_LT(contrast, 0.5 * photoContrast) << "group " << c.group;
    EXPECT_GT(contrast, 0.0) << "group " << c.group;
  }
}

TEST_F(LightMatch, ThePartsOwnColourStillTintsItInTheLight) {
  Photo([](int x, int) { return static_cast<uint8_t>(x < 320 ? 200 : 80); });
  PlaceWhite(GroupRims, Rectangle(460, 120, 80, 80), true);
  state.Doc.PlacedElements.back().Colour.Colour = 0x0000FF;  // red
  const QColor shaded = At(Frame(), 500, 160);
  EXPECT_NEAR(shaded.red(), 0.4 * 255, 0.06 * 255);
  EXPECT_EQ(shaded.green(), 0);
  EXPECT_EQ(shaded.blue(), 0);
}

TEST_F(LightMatch, TheLightFollowsAChangedPhoto) {
  Photo([](int x, int) { return static_cast<uint8_t>(x < 320 ? 200 : 80); });
  PlaceWhite(GroupRims, Rectangle(460, 120, 80, 80), true);
  EXPECT_LT(At(Frame(), 500, 160).red(), 120);
  // Mirrored, as the photo tool does it: the tiles are marked, the tick uploads them.
  state.Doc.PhotoLayer.MirrorHorizontally();
  for (int tx = 0; tx < state.Doc.PhotoLayer.TilesAcross; ++tx)
    for (int ty = 0; ty < state.Doc.PhotoLayer.TilesDown; ++ty) state.Doc.PhotoLayer.MarkTileDirty(tx, ty);
  EXPECT_GT(At(Frame(), 500, 160).red(), 245);
}

TEST_F(LightMatch, TheCaptureAndTheElementLayersShowWhatTheScreenShows) {
  Photo([](int x, int y) { return static_cast<uint8_t>(x < 320 ? 200 : 80 + (y % 7) * 10); });
  PlaceWhite(GroupStickers, Rectangle(280, 60, 100, 90), true);
  PlaceWhite(GroupRims, Rectangle(250, 180, 120, 100), true);
  PlaceWhite(GroupRims, Rectangle(40, 40, 50, 50), false);
  state.Doc.PlacedLast = 2;
  state.Tools.ToolMode = model::ToolMode::ModeNone;
  state.Tools.MouseX = state.Tools.MouseY = -1;
  const QImage frame = Frame();
  const QImage picture = PrintToBMP(state, panel);
  ASSERT_EQ(picture.size(), QSize(640, 320));
  int differences = 0;
  for (int y = 0; y < 320; ++y)
    for (int x = 0; x < 640; ++x) differences += picture.pixelColor(x, y) != At(frame, x, y);
  EXPECT_EQ(differences, 0);

  // An element's own layer, as a project keeps it for other editors: the same lit colours.
  for (int i : {0, 1}) {
    const PlacedElement& element = state.Doc.PlacedElements[i];
    const QRect area(static_cast<int>(element.Corners[3].X), static_cast<int>(element.Corners[3].Y),
                     static_cast<int>(element.Corners[1].X - element.Corners[3].X),
                     static_cast<int>(element.Corners[1].Y - element.Corners[3].Y));
    const QImage layer = CaptureElement(state, panel, element, area);
    ASSERT_EQ(layer.size(), area.size());
    int layerDifferences = 0;
    for (int y = 2; y < area.height() - 2; ++y)
      for (int x = 2; x < area.width() - 2; ++x) {
        const QColor shown = At(frame, area.x() + x, area.y() + y);
        const QColor kept = layer.pixelColor(x, y);
        layerDifferences += std::abs(shown.red() - kept.red()) > 1 || kept.alpha() != 255;
      }
    EXPECT_EQ(layerDifferences, 0) << "element " << i;
  }
}

}  // namespace
