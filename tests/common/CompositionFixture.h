// The composition's test fixture: the main window's arrangement of a hidden top-level
// holding the picture panel on a real context (Mesa under Xvfb), tiny documents whose
// layers are painted with known colours, and the tick's frames read back from the panel.
#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QWidget>
#include <array>
#include <cstring>
#include <functional>
#include <initializer_list>

#include "Clock.h"
#include "Compositor.h"
#include "FrameDecisions.h"
#include "GLFuncs.h"
#include "GLPanelView.h"
#include "PanelReadBack.h"

namespace composition_test {

constexpr int PanelWidth = 895, PanelHeight = 581;
using Rgba = std::array<uint8_t, 4>;

// Corners in the element order: 0 bottom-left, 1 bottom-right, 2 top-right, 3 top-left.
inline ElementQuad Rectangle(float x, float y, float w, float h) {
  return {{{x, y + h, 0, 1}, {x + w, y + h, 1, 1}, {x + w, y, 1, 0}, {x, y, 0, 0}}};
}

// The main window's arrangement: a hidden top-level holding the panel; black clear colour
// and no backdrop, so whatever is not drawn reads back black.
class Composition : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::SetSource([] { return 0u; });
    window.setGeometry(40, 40, PanelWidth + 20, PanelHeight + 20);
    panel = new GLPanelView(&window);
    panel->setGeometry(10, 10, PanelWidth, PanelHeight);
    ASSERT_EQ(InitGL(state, gl, PanelWidth, PanelHeight, panel), 0);
    SetClearColour(0, 0, 0, 1);
    state.Tools.CurrentGroup = "ZDJECIE";
  }
  void TearDown() override {
    panel->MakeCurrent();
    for (LayerRole role : LayerCreationOrder) state.Doc.Layer(role).Release();
    state.Doc.CleanPlate.Release();
    Clock::SetSource(nullptr);
  }

  // A document of w x h; the listed layers get its size. Non-zero ranges put the document's
  // top-left corner on the panel's, one document pixel per panel pixel at zoom 1.
  void Document(int w, int h, std::initializer_list<TBuffor_Rysowania*> layers) {
    state.Doc.DocWidth = w;
    state.Doc.DocHeight = h;
    state.View.ScrollRangeX = state.View.ScrollRangeY = 1;
    panel->MakeCurrent();
    for (TBuffor_Rysowania* layer : layers) layer->SetSize(w, h);
  }

  // Every pixel of the tile grid, the margin included, from `colour`; then uploaded.
  void Paint(TBuffor_Rysowania& layer, const std::function<Rgba(int x, int y)>& colour) {
    for (int y = 0; y < layer.PaddedHeight; ++y)
      for (int x = 0; x < layer.PaddedWidth; ++x) {
        const Rgba c = colour(x, y);
        std::memcpy(layer.Pixel(x, y), c.data(), 4);
      }
    panel->MakeCurrent();
    layer.UploadTiles(false);
  }

  int32_t SolidTexture(QColor colour) {
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(colour);
    panel->MakeCurrent();
    return TextureFromGraphic(picture, true);
  }

  void Place(int32_t group, int32_t texture, const ElementQuad& quad) {
    PlacedElement element;
    element.Group = group;
    element.Texture = element.GreyTexture = texture;
    element.Corners = quad;
    state.Doc.PlacedElements.push_back(element);
    state.Doc.PlacedLast = static_cast<int32_t>(state.Doc.PlacedElements.size()) - 1;
  }

  // One tick's picture at time t, as the panel shows it: the tick decides, then draws.
  QImage Frame(uint32_t t = 0) {
    const model::FrameDecision frame = model::DecideFrame(state);
    return ReadBackFrame(*panel, gl, [&] {
      UploadDirtyTiles(state);
      DrawComposition(state, frame.View, t, frame.HoverOutlined);
    });
  }

  static QColor At(const QImage& image, int x, int y) { return LogicalPixel(image, x, y); }

  EditorState state;
  GLViewHandles gl;
  QWidget window;
  GLPanelView* panel = nullptr;
};

}  // namespace composition_test
