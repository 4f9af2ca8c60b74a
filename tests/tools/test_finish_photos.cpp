// The finishes on the shared sample photos, each car's whole body outlined by hand and
// painted: the black sedan red, the silver one dark blue. Inside the body the painted
// picture's OKLab lightness is measured against the photo's: its spread, how closely it
// follows, and the hue and chroma the paint shows. The figures of every finish are
// printed; GLOSS is held to what a glossy repaint must give.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "FinishLook.h"
#include "PaintedPhoto.h"

namespace {

struct Measures {
  double spread = 0;       // deviation of lightness after / before
  double correlation = 0;  // of lightness before and after
  double hueOffset = 0;    // median, degrees from the chosen hue
  double chromaShare = 0;  // median chroma / the chosen colour's
};

Measures Measure(const PaintedPhoto& photo, const QImage& painted, const colour::ChosenColour& chosen) {
  const EditorState& s = photo.doc.state;
  std::vector<double> before, after, hue, chroma;
  const double chosenHue = std::atan2(chosen.SinHue, chosen.CosHue);
  for (int32_t y = 0; y < s.Doc.DocHeight; ++y)
    for (int32_t x = 0; x < s.Doc.DocWidth; ++x) {
      if (photo.mask.constScanLine(y)[x] < 128) continue;
      const uint8_t* p = s.Doc.PhotoLayer.Pixel(x, y);
      const uchar* q = painted.constScanLine(y) + 3 * x;
      const colour::Lab lab = colour::OkLabOfBytes(q[0], q[1], q[2]);
      before.push_back(colour::OkLightnessOfBytes(p[0], p[1], p[2]));
      after.push_back(lab.L);
      double d = std::atan2(lab.b, lab.a) - chosenHue;
      d = std::remainder(d, 2 * std::numbers::pi);
      hue.push_back(d * 180 / std::numbers::pi);
      chroma.push_back(std::hypot(lab.a, lab.b));
    }
  const auto mean = [](const std::vector<double>& v) {
    double m = 0;
    for (double x : v) m += x;
    return m / v.size();
  };
  const double mb = mean(before), ma = mean(after);
  double vb = 0, va = 0, c = 0;
  for (size_t i = 0; i < before.size(); ++i) {
    vb += (before[i] - mb) * (before[i] - mb);
    va += (after[i] - ma) * (after[i] - ma);
    c += (before[i] - mb) * (after[i] - ma);
  }
  const auto median = [](std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
  };
  return {std::sqrt(va / vb), c / std::sqrt(va * vb), median(hue), median(chroma) / chosen.Chroma};
}

struct Car {
  const char* name;
  const char* photo;
  uint32_t colour;  // 0x00BBGGRR
};
const Car BlackSedanRed{"node-opencv_car1", "node-opencv_car1.jpg", 0x0000FF};
const Car SilverSedanDarkBlue{"node-opencv_car2", "node-opencv_car2.jpg", 0x782814};

QString SharedPhoto(const char* name) { return QStringLiteral(RESTYLER_SHARED_DIR "/samples/") + name; }
QString Outline(const char* name) {
  return QStringLiteral(RESTYLER_SOURCE_DIR "/tests/vision/fixtures/") + name + ".outline";
}

// Every finish's figures on the car, printed; GLOSS's returned.
Measures MeasureEveryFinish(PaintedPhoto& photo, const Car& car) {
  const colour::ChosenColour chosen(car.colour & 0xFF, (car.colour >> 8) & 0xFF, (car.colour >> 16) & 0xFF);
  Measures gloss;
  for (PaintFinish finish : PaintFinishes) {
    const Measures m = Measure(photo, photo.Painted(finish), chosen);
    std::printf("%s %-8s spread %.2fx  correlation %.3f  median hue %+.1f deg  median chroma %.2fx\n", car.name,
                std::string(FinishName(finish)).c_str(), m.spread, m.correlation, m.hueOffset, m.chromaShare);
    if (finish == PaintFinish::Gloss) gloss = m;
    if (finish == PaintFinish::Classic) EXPECT_LT(m.spread, 0.9) << "the designed paint flattens the body";
  }
  return gloss;
}

TEST(FinishOnPhotos, GlossRedOnTheBlackSedanKeepsItsReflectionsAndIsRed) {
  PaintedPhoto photo;
  if (!photo.Load(SharedPhoto(BlackSedanRed.photo), Outline(BlackSedanRed.name), BlackSedanRed.colour))
    GTEST_SKIP() << "no shared sample photos";
  const Measures gloss = MeasureEveryFinish(photo, BlackSedanRed);
  EXPECT_GE(gloss.spread, 1.0);
  EXPECT_GE(gloss.correlation, 0.95);
  EXPECT_LE(std::abs(gloss.hueOffset), 10.0);
  EXPECT_GE(gloss.chromaShare, 0.5);
}

// A light car under a dark paint: its spread is the photo's only where the paint leaves
// room (a dark paint has little below it), so only the rest is held.
TEST(FinishOnPhotos, GlossDarkBlueOnTheSilverSedanFollowsItsLightAndIsBlue) {
  PaintedPhoto photo;
  if (!photo.Load(SharedPhoto(SilverSedanDarkBlue.photo), Outline(SilverSedanDarkBlue.name),
                  SilverSedanDarkBlue.colour))
    GTEST_SKIP() << "no shared sample photos";
  const Measures gloss = MeasureEveryFinish(photo, SilverSedanDarkBlue);
  EXPECT_GE(gloss.spread, 0.75);
  EXPECT_GE(gloss.correlation, 0.95);
  EXPECT_LE(std::abs(gloss.hueOffset), 10.0);
  EXPECT_GE(gloss.chromaShare, 0.5);
}

}  // namespace
