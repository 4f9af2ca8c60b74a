// The composition and the offscreen capture on a real context (Mesa under Xvfb): tiny
// documents whose layers are painted with known colours, read back from the panel.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>
#include <string>
#include <utility>

#include "Capture.h"
#include "Clock.h"
#include "Compositor.h"
#include "DocumentSetup.h"
#include "FrameDecisions.h"
#include "GLFuncs.h"
#include "GLPanelView.h"
#include "CompositionFixture.h"
#include "PanelReadBack.h"

namespace {

using namespace composition_test;

TEST_F(Composition, CentresADocumentThatFitsAndNotOneThatScrolls) {
  struct Case {
    int w, h;
    float zoom;
    int32_t rangeX, rangeY;
    float offsetX, offsetY;
  };
  // Half the free space, on whole pixels: halves go to the even neighbour.
  const Case cases[] = {
      {640, 480, 1.0f, 0, 0, 128.0f, 50.0f},
      {1000, 500, 0.5f, 0, 0, 198.0f, 166.0f},
      {2048, 500, 1.0f, 1153, 0, 0.0f, 40.0f},
      {2048, 1100, 1.0f, 1153, 519, 0.0f, 0.0f},
      {641, 479, 1.0f, 0, 0, 127.0f, 51.0f},
      {2048, 1536, 581.0f / 1536.0f, 0, 0, 60.0f, 0.0f},
  };
  for (const Case& c : cases) {
    state.Doc.DocWidth = c.w;
    state.Doc.DocHeight = c.h;
    state.View.Zoom = c.zoom;
    state.View.ScrollRangeX = c.rangeX;
    state.View.ScrollRangeY = c.rangeY;
    Frame();
    EXPECT_FLOAT_EQ(state.View.ViewOffsetX, c.offsetX) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(state.View.ViewOffsetY, c.offsetY) << c.w << "x" << c.h;
  }
}

TEST_F(Composition, PartialTilesShowOnlyTheDocumentNeverTheTileMargin) {
  // Red counts columns, green rows; the margin beyond 600 x 300 is blue.
  const auto pattern = [](int x, int y) -> Rgba {
    if (x >= 600 || y >= 300) return {0, 0, 255, 255};
    return {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 0, 255};
  };
  struct Case {
    int docWidth;
    std::array<int, 5> drawnColumns;
    int firstBlankColumn;
  };
  // The layer always has three tile columns; a document 512 wide uses only two.
  const Case cases[] = {{600, {0, 255, 256, 512, 599}, 600}, {512, {0, 255, 256, 511, 300}, 512}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.docWidth);
    Document(600, 300, {&state.Doc.PhotoLayer});
    Paint(state.Doc.PhotoLayer, pattern);
    state.Doc.DocWidth = c.docWidth;
    const QImage image = Frame();
    for (int x : c.drawnColumns)
      for (int y : {0, 255, 256, 299}) {
        EXPECT_EQ(At(image, x, y), QColor(x & 0xFF, y & 0xFF, 0)) << x << "," << y;
      }
    for (int y : {0, 299}) EXPECT_EQ(At(image, c.firstBlankColumn, y), QColor(Qt::black));
    EXPECT_EQ(At(image, 10, 300), QColor(Qt::black));
    EXPECT_EQ(At(image, c.firstBlankColumn - 1, 300), QColor(Qt::black));
  }
}

// A photo whose every pixel tells where it came from: red and green are the low bytes of x
// and y, blue (never below 128) their high bits. The tile margin stays black and the panel
// is cleared green, so a pixel showing the margin or nothing at all is told apart.
class Edges : public Composition {
 protected:
  static Rgba Coded(int x, int y) {
    return {static_cast<uint8_t>(x & 0xFF), static_cast<uint8_t>(y & 0xFF),
            static_cast<uint8_t>(0x80 | (x >> 8) << 3 | (y >> 8)), 255};
  }
  static bool Decode(QRgb colour, int& x, int& y) {
    if ((qBlue(colour) & 0x80) == 0) return false;
    x = (qBlue(colour) >> 3 & 7) << 8 | qRed(colour);
    y = (qBlue(colour) & 7) << 8 | qGreen(colour);
    return true;
  }

  // The document columns (or rows) a panel pixel may show: its centre mapped back through
  // the view and, within `slack` of a border between two of them, both neighbours.
  static std::pair<int, int> Candidates(int panel, int32_t scroll, float offset, float zoom,
                                        double slack) {
    const double at = (panel + 0.5 + scroll - offset) / zoom;
    return {static_cast<int>(std::floor(at - slack)), static_cast<int>(std::floor(at + slack))};
  }

  // "" if every panel pixel shows exactly what the view maps to it: the photo's pixel
  // inside the document, the clear colour outside; else the first pixel that does not.
  std::string FirstWrongPixel(const QImage& image, double slack) const {
    const QImage frame = image.convertToFormat(QImage::Format_RGB32);
    const qreal dpr = frame.devicePixelRatio();
    for (int py = 0; py < PanelHeight; ++py) {
      const auto [y0, y1] = Candidates(py, state.View.ScrollY, state.View.ViewOffsetY, state.View.Zoom, slack);
      for (int px = 0; px < PanelWidth; ++px) {
        const auto [x0, x1] = Candidates(px, state.View.ScrollX, state.View.ViewOffsetX, state.View.Zoom, slack);
        const QRgb shown = frame.pixel(static_cast<int>(px * dpr), static_cast<int>(py * dpr));
        const bool mayBeOutside = x0 < 0 || y0 < 0 || x1 >= state.Doc.DocWidth || y1 >= state.Doc.DocHeight;
        const bool mayBeInside = x1 >= 0 && y1 >= 0 && x0 < state.Doc.DocWidth && y0 < state.Doc.DocHeight;
        int dx = -1, dy = -1;
        const bool photo = Decode(shown, dx, dy);
        const bool right =
            photo ? mayBeInside && x0 <= dx && dx <= x1 && y0 <= dy && dy <= y1 &&
                        dx < state.Doc.DocWidth && dy < state.Doc.DocHeight
                  : mayBeOutside && shown == qRgb(0, 255, 0);
        if (!right)
          return "panel " + std::to_string(px) + "," + std::to_string(py) + " shows " +
                 (photo ? "document " + std::to_string(dx) + "," + std::to_string(dy)
                        : QColor(shown).name().toStdString()) +
                 ", expected document " + std::to_string(x0) + "," + std::to_string(y0);
      }
    }
    return "";
  }
};

TEST_F(Edges, EveryRowAndColumnOfTheDocumentShowsThePhoto) {
  using DocumentSetup::PictureSize;
  SetClearColour(0, 1, 0, 1);
  const PictureSize sizes[] = {{300, 200}, {301, 201}, {640, 480},  {641, 479},
                               {256, 256}, {513, 257}, {1000, 700}, {2048, 1536}};
  for (const PictureSize size : sizes) {
    Document(size.Width, size.Height, {&state.Doc.PhotoLayer});
    Paint(state.Doc.PhotoLayer, [&](int x, int y) -> Rgba {
      return x < size.Width && y < size.Height ? Coded(x, y) : Rgba{0, 0, 0, 0};
    });
    const float fit = DocumentSetup::FitZoom(size, {PanelWidth, PanelHeight});
    for (const float zoom : {1.0f, fit, 2.0f}) {
      state.View.Zoom = zoom;
      state.View.ScrollRangeX = DocumentSetup::ScrollRange(size.Width, zoom, PanelWidth);
      state.View.ScrollRangeY = DocumentSetup::ScrollRange(size.Height, zoom, PanelHeight);
      // At whole zooms every pixel centre lies inside one document pixel, so nothing is
      // left to the rasteriser's rounding; at the fit zoom a centre may meet a border.
      const double slack = zoom == std::floor(zoom) ? 0.0 : 1e-3;
      // The top-left corner, then the far corner.
      for (const bool far : {false, true}) {
        if (far && state.View.ScrollRangeX == 0 && state.View.ScrollRangeY == 0) continue;
        state.View.ScrollX = far ? state.View.ScrollRangeX : 0;
        state.View.ScrollY = far ? state.View.ScrollRangeY : 0;
        const QImage image = Frame();
        EXPECT_EQ(FirstWrongPixel(image, slack), "")
            << size.Width << "x" << size.Height << " at zoom " << zoom << " scrolled to "
            << state.View.ScrollX << "," << state.View.ScrollY;
      }
    }
  }
}

TEST_F(Composition, ThePhotosSecondPassConfinesStickersToTheBody) {
  // A blue photo whose body (alpha 0) is the left half; a red sticker and a green rim both
  // reach from the body into the surroundings.
  Document(200, 100, {&state.Doc.PhotoLayer});
  Paint(state.Doc.PhotoLayer, [](int x, int) -> Rgba { return {0, 0, 255, static_cast<uint8_t>(x < 100 ? 0 : 255)}; });
  Place(GroupStickers, SolidTexture(Qt::red), Rectangle(50, 0, 100, 50));
  Place(GroupRims, SolidTexture(Qt::green), Rectangle(50, 50, 100, 50));
  struct Case {
    const char* group;
    QColor stickerOutsideBody;
  };
  // While the body is being outlined the photo is drawn once, so nothing is confined.
  const Case cases[] = {{"ZDJECIE", Qt::blue}, {"NAKLEJKI", Qt::blue}, {"ZAZNACZANIE", Qt::red}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    state.Tools.CurrentGroup = c.group;
    const QImage image = Frame();
    EXPECT_EQ(At(image, 75, 25), QColor(Qt::red));
    EXPECT_EQ(At(image, 125, 25), c.stickerOutsideBody);
    EXPECT_EQ(At(image, 75, 75), QColor(Qt::green));
    EXPECT_EQ(At(image, 125, 75), QColor(Qt::green));
    EXPECT_EQ(At(image, 190, 25), QColor(Qt::blue));
  }
}

TEST_F(Composition, ElementsAreTintedByTheirColourFadedByTheirAlphaAndMirroredByTheirCorners) {
  // A black photo outside the body; a texture white on its left half, black on its right.
  Document(200, 100, {&state.Doc.PhotoLayer});
  Paint(state.Doc.PhotoLayer, [](int, int) -> Rgba { return {0, 0, 0, 255}; });
  QImage halves(4, 4, QImage::Format_RGB32);
  halves.fill(Qt::black);
  for (int y = 0; y < 4; ++y)
    for (int x : {0, 1}) halves.setPixelColor(x, y, Qt::white);
  panel->MakeCurrent();
  const int32_t texture = TextureFromGraphic(halves, true);
  Place(GroupRims, texture, Rectangle(0, 0, 100, 100));
  state.Doc.PlacedElements[0].Colour.Colour = 0x0000FF;  // red, 0x00BBGGRR
  state.Doc.PlacedElements[0].Alpha = 128;
  state.Tools.CurrentGroup = "FELGI";
  QImage image = Frame();
  const auto near = [](QColor a, QColor b) {
    return std::abs(a.red() - b.red()) <= 1 && a.green() == b.green() && a.blue() == b.blue();
  };
  EXPECT_TRUE(near(At(image, 10, 50), QColor(128, 0, 0))) << At(image, 10, 50).name().toStdString();
  EXPECT_EQ(At(image, 90, 50), QColor(Qt::black));
  // Mirrored as the mirror gesture leaves it: every X reflected about the centre.
  for (ElementCorner& corner : state.Doc.PlacedElements[0].Corners) corner.X = 100 - corner.X;
  image = Frame();
  EXPECT_EQ(At(image, 10, 50), QColor(Qt::black));
  EXPECT_TRUE(near(At(image, 90, 50), QColor(128, 0, 0))) << At(image, 90, 50).name().toStdString();
}

TEST_F(Composition, LayersOverABlackBodyShowTheirOpacityAndPulses) {
  // The whole photo is body (alpha 0) and black, so a white layer drawn over it with
  // alpha a reads back as grey a.
  Document(64, 64,
           {&state.Doc.PhotoLayer, &state.Doc.PaintLayer, &state.Doc.SelectionMask, &state.Doc.PaintMask,
            &state.Doc.TintLayer});
  Paint(state.Doc.PhotoLayer, [](int, int) -> Rgba { return {0, 0, 0, 0}; });
  const auto white = [](int, int) -> Rgba { return {255, 255, 255, 255}; };
  const uint32_t quarter = static_cast<uint32_t>(std::lround(250 * std::numbers::pi / 2));
  const uint32_t threeQuarters = static_cast<uint32_t>(std::lround(250 * std::numbers::pi * 1.5));
  struct Case {
    const char* name;
    TBuffor_Rysowania& layer;
    const char* group;
    float paintOpacity, tintOpacity;
    uint32_t t;
    int grey;
  };
  const Case cases[] = {
      {"paint, full", state.Doc.PaintLayer, "LAKIEROWANIE", 1.0f, 0.0f, 0, 255},
      {"paint, half", state.Doc.PaintLayer, "ZDJECIE", 0.5f, 0.0f, 0, 128},
      {"paint hidden while outlining", state.Doc.PaintLayer, "ZAZNACZANIE", 1.0f, 0.0f, 0, 0},
      {"tint", state.Doc.TintLayer, "PRZYCIEMNIANIE", 0.0f, 0.7f, 0, 178},
      {"selection at 0", state.Doc.SelectionMask, "ZAZNACZANIE", 0.0f, 0.0f, 0, 80},
      {"selection at a quarter", state.Doc.SelectionMask, "ZAZNACZANIE", 0.0f, 0.0f, quarter, 95},
      {"selection at three quarters", state.Doc.SelectionMask, "ZAZNACZANIE", 0.0f, 0.0f,
       threeQuarters, 65},
      {"selection elsewhere", state.Doc.SelectionMask, "LAKIEROWANIE", 0.0f, 0.0f, 0, 0},
      {"paint mask at 0", state.Doc.PaintMask, "LAKIEROWANIE", 0.0f, 0.0f, 0, 40},
      {"paint mask at a quarter", state.Doc.PaintMask, "LAKIEROWANIE", 0.0f, 0.0f, quarter, 55},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (TBuffor_Rysowania* layer :
         {&state.Doc.PaintLayer, &state.Doc.SelectionMask, &state.Doc.PaintMask, &state.Doc.TintLayer})
      Paint(*layer, layer == &c.layer ? std::function<Rgba(int, int)>(white)
                                      : [](int, int) -> Rgba { return {0, 0, 0, 0}; });
    state.Tools.CurrentGroup = c.group;
    state.Doc.PaintOpacity = c.paintOpacity;
    state.Doc.TintOpacity = c.tintOpacity;
    const QColor pixel = At(Frame(c.t), 32, 32);
    EXPECT_NEAR(pixel.red(), c.grey, 1);
    EXPECT_EQ(pixel.red(), pixel.blue());
  }
}

// Window film by grade, read back from the panel and from the capture: on glass of any
// grey the light that passes, in linear light, is the grade within two points, and the
// glass beside the film is untouched. The tint colour still tints.
TEST_F(Composition, FilmOfAGradePassesThatShareOfTheLightOnGlassOfAnyGrey) {
  Document(64, 32, {&state.Doc.PhotoLayer, &state.Doc.TintLayer});
  state.Tools.CurrentGroup = "PRZYCIEMNIANIE";
  state.Doc.TintGraded = true;
  const auto linear = [](const QColor& c) {
    const auto decode = [](int v) {
      const double e = v / 255.0;
      return e <= 0.04045 ? e / 12.92 : std::pow((e + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * decode(c.red()) + 0.7152 * decode(c.green()) + 0.0722 * decode(c.blue());
  };
  struct Tint {
    const char* name;
    Rgba colour;
  };
  for (const Tint& tint : {Tint{"black film", {0, 0, 0, 255}}, Tint{"blue film", {20, 40, 120, 255}}})
    for (float grade : {0.70f, 0.50f, 0.35f, 0.20f, 0.05f})
      for (int grey : {64, 128, 200}) {
        SCOPED_TRACE(std::string(tint.name) + " " + std::to_string(grade) + " on " + std::to_string(grey));
        const uint8_t g = static_cast<uint8_t>(grey);
        Paint(state.Doc.PhotoLayer, [g](int, int) -> Rgba { return {g, g, g, 255}; });
        // Film on the left half of the glass only.
        Paint(state.Doc.TintLayer, [&tint](int x, int) -> Rgba {
          Rgba c = tint.colour;
          c[3] = x < 32 ? 255 : 0;
          return c;
        });
        state.Doc.TintOpacity = 1.0f - grade;
        const QImage frame = Frame();
        const QImage capture = PrintToBMP(state, panel);
        for (const QImage* picture : {&frame, &capture}) {
          const QColor filmed = At(*picture, 10, 10), bare = At(*picture, 50, 10);
          EXPECT_EQ(bare, QColor(grey, grey, grey));
          EXPECT_NEAR(linear(filmed) / linear(bare), grade, 0.02);
          if (tint.colour[2] > tint.colour[0]) EXPECT_GT(filmed.blue(), filmed.red());
        }
      }
  // Without a grade the designed tint: the tint colour laid over at its opacity.
  state.Doc.TintGraded = false;
  state.Doc.TintOpacity = 0.7f;
  Paint(state.Doc.PhotoLayer, [](int, int) -> Rgba { return {200, 200, 200, 255}; });
  Paint(state.Doc.TintLayer, [](int, int) -> Rgba { return {0, 0, 0, 255}; });
  EXPECT_NEAR(At(Frame(), 10, 10).red(), 60, 1);
}

// A finish other than CLASSIC draws the finished paint, made in the frame's upload from
// the layers, where CLASSIC draws the paint layer itself.
TEST_F(Composition, AFinishDrawsTheFinishedPaintInPlaceOfThePaintLayer) {
  Document(64, 64, {&state.Doc.PhotoLayer, &state.Doc.PaintLayer, &state.Doc.PaintColourLayer, &state.Doc.SelectionMask});
  state.Tools.CurrentGroup = "LAKIEROWANIE";
  state.Doc.PaintOpacity = 1.0f;
  Paint(state.Doc.PhotoLayer, [](int x, int) -> Rgba {
    const uint8_t v = static_cast<uint8_t>(20 + x);
    return {v, v, v, 0};
  });
  Paint(state.Doc.SelectionMask, [](int, int) -> Rgba { return {0, 0, 0, 255}; });
  Paint(state.Doc.PaintLayer, [](int x, int) -> Rgba {
    const uint8_t v = static_cast<uint8_t>(std::min(255, 20 + x + 127));
    return {v, 0, 0, 255};
  });
  Paint(state.Doc.PaintColourLayer, [](int, int) -> Rgba { return {255, 0, 0, 255}; });
  state.Doc.Finish = PaintFinish::Classic;
  QImage frame = Frame(0);
  EXPECT_EQ(At(frame, 30, 30), QColor(177, 0, 0));
  state.Doc.Finish = PaintFinish::Gloss;
  frame = Frame(0);
  ASSERT_TRUE(state.Doc.Finished.Shows(PaintFinish::Gloss, 64, 64));
  for (int x : {5, 30, 60}) {
    const uint8_t* made = state.Doc.Finished.Picture.Pixel(x, 30);
    EXPECT_EQ(At(frame, x, 30), QColor(made[0], made[1], made[2])) << x;
    EXPECT_GT(made[0], made[1] + 40) << "red, and not the paint layer's dull red";
  }
  EXPECT_LT(At(frame, 5, 30).red(), At(frame, 60, 30).red()) << "the photo's shading carries over";
}

TEST_F(Composition, TheTickUploadsTheDirtyTilesOfThePaintLayer) {
  Document(300, 64, {&state.Doc.PhotoLayer, &state.Doc.PaintLayer});
  Paint(state.Doc.PhotoLayer, [](int, int) -> Rgba { return {0, 0, 0, 0}; });
  Paint(state.Doc.PaintLayer, [](int, int) -> Rgba { return {0, 0, 0, 0}; });
  state.Doc.PaintOpacity = 1.0f;
  for (int x : {10, 280}) std::memcpy(state.Doc.PaintLayer.Pixel(x, 10), Rgba{255, 0, 0, 255}.data(), 4);
  state.Doc.PaintLayer.MarkTileDirty(1, 0);  // only the second tile is marked
  const QImage image = Frame();
  EXPECT_EQ(At(image, 280, 10), QColor(Qt::red));
  EXPECT_EQ(At(image, 10, 10), QColor(Qt::black));
}

TEST_F(Composition, LoweringShiftsTheBodyDownAndStretchesItsTopRowsIntoTheGap) {
  // A 100 x 100 document lowered fully: L = 20 rows. The body is the left half; the
  // surroundings (blue, alpha 255 outside the body) stay where they are.
  Document(100, 100, {&state.Doc.SnapshotLayer, &state.Doc.SurroundLayer});
  Paint(state.Doc.SnapshotLayer, [](int x, int y) -> Rgba {
    return {255, static_cast<uint8_t>(y), 0, static_cast<uint8_t>(x < 50 ? 255 : 0)};
  });
  Paint(state.Doc.SurroundLayer, [](int x, int y) -> Rgba {
    return {0, static_cast<uint8_t>(y), 200, static_cast<uint8_t>(x < 50 ? 0 : 255)};
  });
  state.Tools.CurrentGroup = "OBNI";
  state.Doc.LowerAmount = 1.0f;
  state.Tools.OutlineCount = 0;

  for (uint8_t mode : {0, 8, 9, 35}) {
    SCOPED_TRACE(int{mode});
    state.Tools.ToolMode = static_cast<model::ToolMode>(mode);
    const QImage image = Frame();
    for (int y = 0; y < 20; ++y) {
      const QColor gap = At(image, 25, y);
      EXPECT_EQ(gap.red(), 255) << y;
      EXPECT_LE(gap.green(), 2) << y;  // the first 2.56 texel rows, stretched
    }
    for (int y : {20, 60, 99}) EXPECT_EQ(At(image, 25, y), QColor(255, y - 20, 0)) << y;
    EXPECT_EQ(At(image, 25, 100), QColor(Qt::black));  // the bottom rows are cut off
    for (int y : {0, 60, 99}) EXPECT_EQ(At(image, 75, y), QColor(0, y, 200)) << y;
  }

  // An outline tool edits the body mask: the snapshot unshifted, the body brightened.
  state.Tools.ToolMode = model::ToolMode::ModeOutline;
  const QImage image = Frame();
  EXPECT_EQ(At(image, 75, 60), QColor(255, 60, 0));
  EXPECT_NEAR(At(image, 25, 60).green(), 60 + 60 * 76 / 255, 1);
}

TEST_F(Composition, TheCleanPlateShowsWhereTheBodyMovedAwayAndTheShiftedPictureOnlyWhereItHasNothing) {
  // Lowered fully, L = 20 rows. The body is the left half below row 30; the surroundings
  // leave it four rows of room; the plate is green over the band the body leaves, but
  // transparent left of x = 10.
  Document(100, 100, {&state.Doc.SnapshotLayer, &state.Doc.SurroundLayer, &state.Doc.CleanPlate});
  Paint(state.Doc.SnapshotLayer, [](int x, int y) -> Rgba {
    return {255, static_cast<uint8_t>(y), 0, static_cast<uint8_t>(x < 50 && y >= 30 ? 255 : 0)};
  });
  Paint(state.Doc.SurroundLayer, [](int x, int y) -> Rgba {
    return {0, static_cast<uint8_t>(y), 200, static_cast<uint8_t>(x < 54 && y >= 26 ? 0 : 255)};
  });
  Paint(state.Doc.CleanPlate, [](int x, int y) -> Rgba {
    return x >= 10 && x < 54 && y >= 26 && y < 60 ? Rgba{0, 255, static_cast<uint8_t>(y), 255} : Rgba{0, 0, 0, 0};
  });
  state.Doc.CleanPlateSource = 1;
  state.Tools.CurrentGroup = "KONIEC";
  state.Tools.ToolMode = model::ToolMode::ModeNone;
  state.Doc.LowerAmount = 1.0f;

  QImage image = Frame();
  EXPECT_EQ(At(image, 25, 10), QColor(0, 10, 200));  // the surroundings over everything
  for (int y : {26, 40, 49}) {
    EXPECT_EQ(At(image, 25, y), QColor(0, 255, y)) << y;  // the plate, not the picture shifted down
    EXPECT_EQ(At(image, 5, y), QColor(255, y - 20, 0)) << y;  // no plate here: as designed
  }
  for (int y : {50, 70}) EXPECT_EQ(At(image, 25, y), QColor(255, y - 20, 0)) << y;  // the body over it

  // A plate the tick has not sent yet is sent before it is drawn.
  std::memcpy(state.Doc.CleanPlate.Pixel(25, 40), Rgba{9, 9, 9, 255}.data(), 4);
  state.Doc.CleanPlate.MarkTileDirty(0, 0);
  EXPECT_EQ(At(Frame(), 25, 40), QColor(9, 9, 9));

  // Without a plate made for this picture the shifted picture shows, as designed.
  for (const auto& [source, size] : {std::pair{uint64_t{0}, 100}, std::pair{uint64_t{1}, 60}}) {
    state.Doc.CleanPlateSource = source;
    if (size != state.Doc.CleanPlate.Width) state.Doc.CleanPlate.SetSize(size, size);
    EXPECT_EQ(At(Frame(), 25, 40), QColor(255, 20, 0)) << source << " " << size;
  }
}

TEST_F(Composition, HoverPicksTheLowestIndexOfTheEditedGroupUnderThePointer) {
  Document(400, 300, {});
  const int32_t texture = SolidTexture(Qt::white);
  Place(GroupFogLamps, texture, Rectangle(0, 0, 200, 200));  // another group
  Place(GroupRims, texture, Rectangle(100, 0, 200, 200));
  Place(GroupRims, texture, Rectangle(50, 50, 200, 200));
  state.Tools.ActiveElementGroup = GroupRims;
  state.View.ScrollRangeX = 100;
  state.View.ScrollX = 50;  // panel x + 50 is document x
  struct Case {
    int mouseX, mouseY;
    bool mouseDown, capturing;
    int32_t before, selected;
  };
  const Case cases[] = {
      {100, 100, false, false, 2, 1},   // both rims: the lower index
      {10, 220, false, false, -1, 2},   // only the second rim
      {0, 20, false, false, 1, -1},     // only the fog lamp: not the edited group
      {100, 100, true, false, 2, 2},    // a held button keeps the selection
      {100, 100, false, true, -1, -1},  // no hover while capturing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mouseX << "," << c.mouseY);
    state.Tools.MouseX = c.mouseX;
    state.Tools.MouseY = c.mouseY;
    state.Tools.MouseIsDown = c.mouseDown;
    state.View.Capturing = c.capturing;
    state.Tools.SelectedElement = c.before;
    Frame();
    EXPECT_EQ(state.Tools.SelectedElement, c.selected);
  }
}

TEST_F(Composition, CornerModePicksACornerWithinSqrt70PanelPixels) {
  Document(400, 300, {});
  const int32_t texture = SolidTexture(Qt::white);
  // At zoom 2 the first element's top-right corner (corner 2, handle 3) is at panel (200, 40)
  // and the second's bottom-left (corner 0, handle 1) at (206, 40).
  Place(GroupRims, texture, Rectangle(20, 20, 80, 60));
  Place(GroupRims, texture, Rectangle(103, -20, 50, 40));
  state.View.Zoom = 2.0f;
  state.Tools.ToolMode = model::ToolMode::ModeElementCorner;
  state.Tools.ActiveElementGroup = GroupRims;
  struct Case {
    int mouseX, mouseY;
    int32_t element, corner;
  };
  const Case cases[] = {
      {203, 40, 0, 3},    // both in range: the lower index
      {192, 40, 0, 3},    // 8 away: 64 < 70
      {194, 34, -1, 0},   // 6 and 6 away: 72 is not < 70
      {214, 40, 1, 1},    // only the second element's corner
      {40, 160, 0, 1},    // the first's bottom-left
      {120, 100, -1, 0},  // no corner near
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mouseX << "," << c.mouseY);
    state.Tools.MouseX = c.mouseX;
    state.Tools.MouseY = c.mouseY;
    state.Tools.SelectedCorner = 0;
    Frame();
    EXPECT_EQ(state.Tools.SelectedElement, c.element);
    if (c.element != -1) {
      EXPECT_EQ(state.Tools.SelectedCorner, c.corner);
    }
  }
}

TEST_F(Composition, DrawingDecidesNothingTheTickPicksAndTheDrawingOutlinesItsChoice) {
  Document(400, 300, {});
  Place(GroupRims, SolidTexture(QColor(40, 40, 40)), Rectangle(100, 100, 100, 100));
  state.Tools.ActiveElementGroup = GroupRims;
  state.Tools.MouseX = 130;  // over the rim, off its diagonal (an edge line of both halves)
  state.Tools.MouseY = 160;
  state.Tools.SelectedElement = -1;
  state.View.ViewOffsetX = state.View.ViewOffsetY = 7.0f;  // stale values a drawing must leave
  const model::ViewTransform view = model::ViewTransform::FromState(state);
  const auto whiteNearLeftEdge = [](const QImage& image) {
    for (int x = 98; x <= 102; ++x)
      if (At(image, x, 150) == QColor(Qt::white)) return true;
    return false;
  };
  for (int32_t outlined : {-1, -1, 0}) {
    const QImage image =
        ReadBackFrame(*panel, gl, [&] { DrawComposition(state, view, 0, outlined); });
    EXPECT_EQ(state.Tools.SelectedElement, -1);
    EXPECT_EQ(state.View.ViewOffsetX, 7.0f);
    EXPECT_EQ(whiteNearLeftEdge(image), outlined == 0) << outlined;
  }
  // The tick's decision stores the choice and the offsets, and outlines the rim.
  EXPECT_TRUE(whiteNearLeftEdge(Frame()));
  EXPECT_EQ(state.Tools.SelectedElement, 0);
  EXPECT_EQ(state.View.ViewOffsetX, 0.0f);
}

// A photo that shows where every pixel comes from, with a rim near the far corner.
class Capture : public Composition {
 protected:
  void Photo(int w, int h) {
    Document(w, h, {&state.Doc.PhotoLayer});
    Paint(state.Doc.PhotoLayer, [](int x, int y) -> Rgba {
      return {static_cast<uint8_t>(x >> 3), static_cast<uint8_t>(y >> 3),
              static_cast<uint8_t>((x ^ y) & 0xFF), 255};
    });
  }
  static QColor PhotoColour(int x, int y) { return QColor(x >> 3, y >> 3, (x ^ y) & 0xFF); }
};

TEST_F(Capture, NoDocumentGivesNoPictureAndChangesNothing) {
  state.View.Zoom = 0.7f;
  const QImage picture = PrintToBMP(state, panel);
  EXPECT_TRUE(picture.isNull());
  EXPECT_FALSE(state.View.Capturing);
  EXPECT_FLOAT_EQ(state.View.Zoom, 0.7f);
}

TEST_F(Capture, EqualsTheViewAtZoomOneWithoutHandlesOrOutline) {
  Photo(640, 480);
  Place(GroupRims, SolidTexture(Qt::white), Rectangle(300, 200, 100, 80));
  state.Tools.ActiveElementGroup = GroupRims;
  state.Tools.CurrentGroup = "FELGI";
  const uint32_t t = 393;  // the outline is white then
  Clock::SetSource([t] { return t; });

  // The plain view: no handles, no open outline.
  state.Tools.ToolMode = model::ToolMode::ModeNone;
  state.Tools.MouseX = state.Tools.MouseY = -1;
  const QImage plain = Frame(t);
  // The same view while editing corners with an outline open.
  state.Tools.ToolMode = model::ToolMode::ModeElementCorner;
  state.Tools.OutlineClosed = false;
  state.Tools.OutlineCount = 1;
  state.Tools.OutlinePoints[1] = {10, 10};
  state.Tools.OutlinePoints[2] = {600, 400};
  const QImage edited = Frame(t);

  const QImage picture = PrintToBMP(state, panel);
  ASSERT_EQ(picture.size(), QSize(640, 480));
  EXPECT_EQ(picture.format(), QImage::Format_RGB888);
  int differences = 0, overlayPixels = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      differences += picture.pixelColor(x, y) != At(plain, x, y);
      overlayPixels += At(edited, x, y) != At(plain, x, y);
    }
  EXPECT_EQ(differences, 0);
  EXPECT_GT(overlayPixels, 100);  // the overlays were there to be left out
  EXPECT_EQ(picture.pixelColor(0, 0), PhotoColour(0, 0));  // top row first
}

TEST_F(Capture, ALargeDocumentIsRightAtItsFarCornerAndTheViewIsUntouched) {
  Photo(2048, 1100);
  // A rim wholly beyond the panel's width: culling against the panel would lose it.
  Place(GroupRims, SolidTexture(Qt::white), Rectangle(1990, 1050, 50, 40));
  state.View.Zoom = 0.5f;
  state.View.ScrollRangeX = 129;
  state.View.ScrollRangeY = 0;
  state.View.ScrollX = 40;
  state.View.ScrollY = 0;
  const QImage before = Frame();

  const QImage picture = PrintToBMP(state, panel);
  ASSERT_EQ(picture.size(), QSize(2048, 1100));
  for (auto [x, y] : {std::pair{0, 0}, {2047, 0}, {0, 1099}, {2047, 1099}, {1500, 1095}})
    EXPECT_EQ(picture.pixelColor(x, y), PhotoColour(x, y)) << x << "," << y;
  EXPECT_EQ(picture.pixelColor(2000, 1060), QColor(Qt::white));
  EXPECT_EQ(picture.pixelColor(1989, 1060), PhotoColour(1989, 1060));

  EXPECT_FALSE(state.View.Capturing);
  EXPECT_FLOAT_EQ(state.View.Zoom, 0.5f);
  EXPECT_EQ(state.View.ScrollRangeX, 129);
  EXPECT_EQ(state.View.ScrollRangeY, 0);
  EXPECT_EQ(state.View.ScrollX, 40);
  EXPECT_EQ(state.View.ScrollY, 0);
  EXPECT_EQ(state.View.ViewWidth, PanelWidth);
  EXPECT_EQ(state.View.ViewHeight, PanelHeight);
  panel->MakeCurrent();
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  const QSize device = panel->size() * panel->devicePixelRatio();
  EXPECT_EQ(viewport[2], device.width());
  EXPECT_EQ(viewport[3], device.height());
  EXPECT_EQ(Frame(), before);
}

}  // namespace
