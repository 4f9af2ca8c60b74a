// The GL view and its primitives on a real context (Mesa under Xvfb): what lands on
// which pixel, what the texture makers upload, what a culled draw leaves alone.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <cmath>
#include <array>
#include <functional>
#include <memory>

#include "GLFuncs.h"
#include "GLPanelView.h"
#include "PanelReadBack.h"
#include "TexturePixels.h"

namespace {

constexpr int PanelWidth = 895, PanelHeight = 581;

// The main window's arrangement: a hidden top-level holding the panel, GL set up before
// anything is shown.
class GLView : public ::testing::Test {
 protected:
  void SetUp() override {
    window.setGeometry(40, 40, PanelWidth + 20, PanelHeight + 20);
    panel = new GLPanelView(&window);
    panel->setGeometry(10, 10, PanelWidth, PanelHeight);
    ASSERT_EQ(InitGL(state, gl, PanelWidth, PanelHeight, panel), 0);
    SetClearColour(0, 0, 0, 1);
  }

  // One frame drawn by `draw` inside the panel's paint, as the panel shows it.
  QImage Render(const std::function<void()>& draw) {
    return ReadBackFrame(*panel, gl, [&] {
      ClearView();
      draw();
    });
  }

  static QColor At(const QImage& image, int x, int y) { return LogicalPixel(image, x, y); }

  int32_t Texture(const QImage& picture, bool linear = false) {
    panel->MakeCurrent();
    return TextureFromGraphic(picture, linear);
  }

  static GLint BoundTexture() {
    GLint name = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
    return name;
  }

  // Texture contents as RGBA rows, texture row 0 first.
  static std::vector<uint8_t> TexelsOf(int32_t texture, int width, int height) {
    std::vector<uint8_t> texels(static_cast<size_t>(width) * height * 4);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    return texels;
  }

  EditorState state;
  GLViewHandles gl;
  QWidget window;
  GLPanelView* panel = nullptr;
};

TEST_F(GLView, InitGLKeepsTheContextAndReleaseForgetsIt) {
  EXPECT_EQ(gl.GLWindowHandle, panel);
  ASSERT_NE(gl.GLRenderContext, nullptr);
  EXPECT_EQ(gl.GLRenderContext, panel->Context());
  EXPECT_EQ(state.View.ViewWidth, PanelWidth);
  EXPECT_EQ(state.View.ViewHeight, PanelHeight);
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_FALSE(window.isVisible());  // all of it happened on a panel never shown

  ReleaseGL(gl);
  EXPECT_EQ(gl.GLRenderContext, nullptr);
  EXPECT_EQ(gl.GLDeviceContext, nullptr);
}

// The model starts without GL; InitGL is where the layers' tiles go onto the card, and a
// test's own tile store stays.
TEST_F(GLView, InitGLPutsTheLayerTilesOnTheCardUnlessTheStateHasItsOwn) {
  ASSERT_EQ(state.Doc.LayerShared.Tiles, &GLTileTextures());
  TBuffor_Rysowania& photo = state.Doc.Layer(LayerRole::Photo);
  photo.SetSize(300, 200);
  for (int32_t tx = 0; tx < 2; ++tx) EXPECT_TRUE(glIsTexture(photo.Textures[tx * 8]));
  photo.Release();

  struct OwnTiles : TileTextures {
    int32_t Create() override { return 7; }
    void Upload(int32_t, const uint8_t*) override {}
    void Delete(int32_t) override {}
  } own;
  EditorState other;
  other.Doc.LayerShared.Tiles = &own;
  GLViewHandles otherGL;
  ASSERT_EQ(InitGL(other, otherGL, PanelWidth, PanelHeight, panel), 0);
  EXPECT_EQ(other.Doc.LayerShared.Tiles, &own);
}

TEST(GLViewInit, FailsWithoutASurfaceOrContext) {
  struct NoContext : GLSurface {
    bool MakeCurrent() override { return false; }
    void DoneCurrent() override {}
    void Present() override {}
    void* Context() override { return nullptr; }
  } noContext;
  EditorState state;
  GLViewHandles gl;
  EXPECT_EQ(InitGL(state, gl, PanelWidth, PanelHeight, &noContext), GLFailure);
  EXPECT_EQ(InitGL(state, gl, PanelWidth, PanelHeight, nullptr), GLFailure);
  EXPECT_EQ(gl.GLWindowHandle, nullptr);
  EXPECT_EQ(gl.GLRenderContext, nullptr);
}

TEST_F(GLView, CornerUnitsLandOnTheCornerPixels) {
  QImage one(1, 1, QImage::Format_RGB32);
  one.fill(Qt::white);
  const int32_t texture = Texture(one);
  struct Corner {
    int x, y;     // the unit square from (x, y) to (x + 1, y + 1)
    int dx, dy;   // towards the inside of the panel
  };
  const Corner corners[] = {{0, 0, 1, 1}, {PanelWidth - 1, PanelHeight - 1, -1, -1}};
  const std::pair<const char*, std::function<void(const Corner&)>> primitives[] = {
      {"DrawRect",
       [](const Corner& c) {
         glDisable(GL_TEXTURE_2D);
         DrawRect(255, 255, 255, 255, c.x + 0.5f, c.y + 0.5f, 1, 1, 0, true);
         glEnable(GL_TEXTURE_2D);
       }},
      {"DrawTexturedRect",
       [&](const Corner& c) { DrawTexturedRect(texture, 255, 255, 255, 255, c.x, c.y, 1, 1, 1, 1); }},
  };
  for (const auto& [name, draw] : primitives) {
    for (const Corner& c : corners) {
      const QImage image = Render([&] { draw(c); });
      SCOPED_TRACE(testing::Message() << name << " at " << c.x << "," << c.y);
      EXPECT_EQ(At(image, c.x, c.y), QColor(Qt::white));
      EXPECT_EQ(At(image, c.x + c.dx, c.y), QColor(Qt::black));
      EXPECT_EQ(At(image, c.x, c.y + c.dy), QColor(Qt::black));
    }
  }
}

// A picture whose top half is red and bottom half blue.
QImage TopRedBottomBlue(QImage::Format format, int alpha) {
  QImage picture(512, 512, format);
  picture.fill(QColor(0, 0, 255, alpha));
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 512; ++x) picture.setPixelColor(x, y, QColor(255, 0, 0, alpha));
  return picture;
}

TEST_F(GLView, TextureFromGraphicRowOrderFollowsTheAlphaChannel) {
  struct Case {
    const char* name;
    QImage picture;
    GLint alphaBits;
    std::array<uint8_t, 4> row0;  // RGBA of texture row 0 as read back
  };
  const Case cases[] = {
      {"opaque", TopRedBottomBlue(QImage::Format_RGB32, 255), 0, {255, 0, 0, 255}},
      {"with alpha", TopRedBottomBlue(QImage::Format_ARGB32, 180), 8, {0, 0, 255, 180}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t texture = Texture(c.picture, true);
    ASSERT_GT(texture, 0);
    GLint alphaBits = -1, minFilter = 0, wrapS = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_ALPHA_SIZE, &alphaBits);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
    EXPECT_EQ(alphaBits, c.alphaBits);
    EXPECT_EQ(minFilter, GL_LINEAR);
    EXPECT_EQ(wrapS, GL_CLAMP_TO_EDGE);
    const std::vector<uint8_t> texels = TexelsOf(texture, 512, 512);
    const auto texel = [&](int row) {
      const uint8_t* t = &texels[static_cast<size_t>(row) * 512 * 4];
      return std::array<uint8_t, 4>{t[0], t[1], t[2], t[3]};
    };
    EXPECT_EQ(texel(0), c.row0);
    EXPECT_NE(texel(511), c.row0);
  }
}

TEST_F(GLView, OddSizedPicturesUploadExactly) {
  // 3-byte rows of odd width and non-power-of-two sides: uploaded as they are.
  QImage picture(7, 5, QImage::Format_RGB888);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) picture.setPixelColor(x, y, QColor(30 * x, 50 * y, 7 * x * y));
  const int32_t texture = Texture(picture);
  const TexturePixels expected = PixelsFromGraphic(picture);
  const std::vector<uint8_t> texels = TexelsOf(texture, 7, 5);
  for (int i = 0; i < 7 * 5; ++i)
    for (int k = 0; k < 3; ++k) ASSERT_EQ(texels[i * 4 + k], expected.Bytes[i * 3 + k]) << i;
  GLint alignment = 0;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  EXPECT_EQ(alignment, 4);  // left as GL's default for everyone else
}

TEST_F(GLView, TextureFromMaskIsWhiteWithAlphaFromBlue) {
  QImage bitmap(2, 1, QImage::Format_RGB888);
  bitmap.setPixelColor(0, 0, QColor(0, 0, 0));
  bitmap.setPixelColor(1, 0, QColor(0, 0, 255));
  panel->MakeCurrent();
  const int32_t texture = TextureFromMask(bitmap, true);
  const std::vector<uint8_t> texels = TexelsOf(texture, 2, 1);
  EXPECT_EQ(texels, (std::vector<uint8_t>{255, 255, 255, 255, 255, 255, 255, 0}));
}

// Red grows with s, green with t, over 256 x 256 texels.
QImage Gradient() {
  QImage picture(256, 256, QImage::Format_RGB32);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) picture.setPixelColor(x, y, QColor(x, y, (x ^ y) & 0xC0));
  return picture;
}

// Corners in the element order: 0 bottom-left, 1 bottom-right, 2 top-right, 3 top-left,
// with t = 0 at the top like DrawTexturedRect.
ElementQuad Rectangle(float x, float y, float w, float h) {
  return {{{x, y + h, 0, 1}, {x + w, y + h, 1, 1}, {x + w, y, 1, 0}, {x, y, 0, 0}}};
}

TEST_F(GLView, AxisAlignedQuadMatchesTexturedRect) {
  const int32_t texture = Texture(Gradient(), true);
  const QImage expected =
      Render([&] { DrawTexturedRect(texture, 255, 255, 255, 255, 100, 60, 512, 384, 1, 1); });
  struct Case {
    float zoom, ox, oy;
    ElementQuad quad;  // in document pixels
  };
  const Case cases[] = {
      {1.0f, 0, 0, Rectangle(100, 60, 512, 384)},
      {2.0f, -100, 20, Rectangle(100, 20, 256, 192)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "zoom " << c.zoom);
    state.View.Zoom = c.zoom;
    bool drawn = false;
    const QImage image = Render([&] {
      drawn = DrawElementQuad(state, texture, c.quad, 255, 255, 255, 255, c.ox, c.oy);
    });
    EXPECT_TRUE(drawn);
    int worst = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QRgb a = image.pixel(x, y), b = expected.pixel(x, y);
        worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                          std::abs(qBlue(a) - qBlue(b))});
      }
    EXPECT_LE(worst, 2);
  }
}

TEST_F(GLView, DistortedQuadShowsTheMeanTextureCoordinateAtItsCentre) {
  // A trapezoid: cut into two triangles its centre would show s = 2/3, not 1/2.
  const int32_t texture = Texture(Gradient(), true);
  const ElementQuad quad{{{100, 400, 0, 1}, {700, 400, 1, 1}, {500, 100, 1, 0}, {300, 100, 0, 0}}};
  const QImage image =
      Render([&] { DrawElementQuad(state, texture, quad, 255, 255, 255, 255, 0, 0); });
  const QColor centre = At(image, 400, 250);
  EXPECT_NEAR(centre.red(), 128, 3);
  EXPECT_NEAR(centre.green(), 128, 3);
}

TEST_F(GLView, CulledDrawsBindAndDrawNothing) {
  QImage one(1, 1, QImage::Format_RGB32);
  one.fill(Qt::white);
  const int32_t bound = Texture(one), other = Texture(one);
  const ElementQuad square = Rectangle(0, 0, 100, 100);
  struct Case {
    float zoom, ox, oy;
    bool drawn;
  };
  // Edges are touched exactly at ox = -200 / 895 and oy = -200 / 581 with zoom 2.
  const Case cases[] = {
      {2, -201, 0, false}, {2, -200, 0, true},   // left
      {2, 896, 0, false},  {2, 895, 0, true},    // right
      {2, 0, -201, false}, {2, 0, -200, true},   // above
      {2, 0, 582, false},  {2, 0, 581, true},    // below
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "offset " << c.ox << "," << c.oy);
    state.View.Zoom = c.zoom;
    bool drawn = !c.drawn;
    GLint boundAfter = 0;
    const QImage image = Render([&] {
      glBindTexture(GL_TEXTURE_2D, bound);
      drawn = DrawElementQuad(state, other, square, 255, 255, 255, 255, c.ox, c.oy);
      boundAfter = BoundTexture();
      if (!c.drawn) DrawQuadOutline(state, square, 255, 255, 255, 255, c.ox, c.oy);
    });
    EXPECT_EQ(drawn, c.drawn);
    EXPECT_EQ(boundAfter, c.drawn ? other : bound);
    if (!c.drawn) {
      EXPECT_EQ(image, Render([] {}));
    }
  }

  GLint boundAfter = 0;
  const QImage image = Render([&] {
    glBindTexture(GL_TEXTURE_2D, bound);
    DrawTexturedRect(-1, 255, 255, 255, 255, 0, 0, PanelWidth, PanelHeight, 1, 1);
    boundAfter = BoundTexture();
  });
  EXPECT_EQ(boundAfter, bound);
  EXPECT_EQ(image, Render([] {}));
}

TEST_F(GLView, OutlinesLeaveFillModeAndMatrixStackAsTheyFoundThem) {
  const ElementQuad quad = Rectangle(50, 50, 200, 100);
  GLint modes[2] = {0, 0}, depth = 0, matrixMode = 0;
  const QImage image = Render([&] {
    glDisable(GL_TEXTURE_2D);
    DrawRect(255, 255, 255, 255, 400, 300, 41, 21, 0, false);
    DrawQuadOutline(state, quad, 255, 255, 255, 255, 0, 0);
    glEnable(GL_TEXTURE_2D);
    glGetIntegerv(GL_POLYGON_MODE, modes);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
  });
  EXPECT_EQ(modes[0], GL_FILL);
  EXPECT_EQ(modes[1], GL_FILL);
  EXPECT_EQ(depth, 1);
  EXPECT_EQ(matrixMode, GL_MODELVIEW);
  // Outlines only: the middles stay clear, the edges are drawn (on one of the rows
  // beside the edge's exact place, as the rasteriser rounds).
  const auto edgeDrawn = [&](int x, int y) {
    const qreal dpr = image.devicePixelRatio();
    for (int row = static_cast<int>((y - 1) * dpr); row < (y + 2) * dpr; ++row)
      if (image.pixelColor(static_cast<int>(x * dpr), row) == QColor(Qt::white)) return true;
    return false;
  };
  EXPECT_EQ(At(image, 400, 300), QColor(Qt::black));
  EXPECT_TRUE(edgeDrawn(400, 290));
  EXPECT_EQ(At(image, 150, 100), QColor(Qt::black));
  EXPECT_TRUE(edgeDrawn(150, 50));
}

TEST_F(GLView, WhatIsDrawnBeforeTheWindowIsShownAppearsOnScreen) {
  // The main window makes its textures while hidden; the screen must show them later.
  QImage red(4, 4, QImage::Format_RGB32);
  red.fill(Qt::red);
  const int32_t texture = Texture(red);
  panel->OnRender = [&] {
    ClearView();
    DrawTexturedRect(texture, 255, 255, 255, 255, 0, 0, PanelWidth, PanelHeight, 1, 1);
    PresentView(gl);
  };
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QPoint centre = panel->mapToGlobal(QPoint(PanelWidth / 2, PanelHeight / 2));
  const auto screenShowsRed = [&] {
    panel->repaint();
    const QImage shot = window.screen()->grabWindow(0, centre.x(), centre.y(), 1, 1).toImage();
    return shot.pixelColor(0, 0) == QColor(Qt::red);
  };
  EXPECT_TRUE(QTest::qWaitFor(screenShowsRed, 5000));
  EXPECT_EQ(panel->Context(), gl.GLRenderContext);  // the same context throughout
  panel->OnRender = nullptr;
}

}  // namespace
