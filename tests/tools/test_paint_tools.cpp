// The brush, the eraser and the opacity drags as panel tools, driven through the
// dispatcher as the window drives them. The hooks play the undo history: they copy each
// tile the first time it is announced, and putting those copies back must give the
// layer as it was before the gesture, which fails if a stamp writes a tile it did not
// announce first.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "Brush.h"
#include "BrushStrokeTool.h"
#include "OpacityDragTool.h"
#include "PanelDispatch.h"
#include "ToolsFixture.h"

namespace {

using model::ToolMode;
using tools::BrushStrokeTool;
using tools::OpacityDragTool;

std::vector<uint8_t> Bytes(const TBuffor_Rysowania& layer) {
  std::vector<uint8_t> bytes;
  for (int y = 0; y < layer.Height; ++y) bytes.insert(bytes.end(), layer.Pixel(0, y), layer.Pixel(0, y) + 4 * layer.Width);
  return bytes;
}

// The step a gesture opens: tile copies taken when announced, and the call order.
struct RecordedStep {
  std::map<std::pair<int, int>, std::vector<uint8_t>> tiles;
  std::vector<char> calls;  // 'B'egin, 'T'ouch, 'E'nd

  tools::GestureHooks Hooks(TBuffor_Rysowania& expected) {
    tools::GestureHooks hooks;
    hooks.Begin = [this] { calls.push_back('B'); };
    hooks.Touch = [this, &expected](TBuffor_Rysowania& layer, TileMask mask) {
      EXPECT_EQ(&layer, &expected);
      calls.push_back('T');
      for (int ty = 0; ty < TileMask::Grid; ++ty)
        for (int tx = 0; tx < TileMask::Grid; ++tx)
          if (mask.Has(tx, ty) && !tiles.count({tx, ty})) tiles[{tx, ty}] = TileBytes(layer, tx, ty);
    };
    hooks.End = [this] { calls.push_back('E'); };
    return hooks;
  }
  static std::vector<uint8_t> TileBytes(const TBuffor_Rysowania& layer, int tx, int ty) {
    std::vector<uint8_t> bytes;
    for (int y = ty * 256; y < std::min(layer.Height, ty * 256 + 256); ++y)
      for (int x = tx * 256; x < std::min(layer.Width, tx * 256 + 256); ++x)
        bytes.insert(bytes.end(), layer.Pixel(x, y), layer.Pixel(x, y) + 4);
    return bytes;
  }
  void Restore(TBuffor_Rysowania& layer) const {
    for (const auto& [tile, bytes] : tiles) {
      size_t k = 0;
      for (int y = tile.second * 256; y < std::min(layer.Height, tile.second * 256 + 256); ++y)
        for (int x = tile.first * 256; x < std::min(layer.Width, tile.first * 256 + 256); ++x, k += 4)
          std::copy_n(bytes.data() + k, 4, layer.Pixel(x, y));
    }
  }
};

class PaintTools : public tools_test::EditorFixture {
 protected:
  void SetUp() override {
    OpenDocument(600, 520);
    for (int y = 0; y < state.DocHeight; ++y)
      for (int x = 0; x < state.DocWidth; ++x) {
        uint8_t* p = state.PhotoLayer.Pixel(x, y);
        p[0] = static_cast<uint8_t>(x), p[1] = static_cast<uint8_t>(y), p[2] = static_cast<uint8_t>(x ^ y);
        state.PaintLayer.Pixel(x, y)[3] = static_cast<uint8_t>((x * 7 + y) % 200);  // earlier paint
      }
    brush::BuildBrush(state.Brush, brush::StartSize, brush::StartSize);
    state.PaintColour.Colour = 0x2020E0;
  }

  // Press at `from`, drag through `path`, release: the panel's order of events.
  void Stroke(tools::PanelDispatch& dispatch, tools::PanelPoint from, const std::vector<tools::PanelPoint>& path) {
    dispatch.MouseMove(from, false);
    dispatch.MouseDown(from, false);
    for (tools::PanelPoint p : path) dispatch.MouseMove(p, false);
    dispatch.MouseUp(path.empty() ? from : path.back());
  }
};

TEST_F(PaintTools, AStrokeAnnouncesEveryTileBeforeWritingAndIsOneGesture) {
  struct Case {
    const char* name;
    ToolMode mode;
    float zoom;
    float scroll;
  };
  // Across tile borders and off the document's corner; zoomed, the brush stays its size.
  const Case cases[] = {{"paint at fit", ToolMode::ModePaint, 1.0f, 0.0f},
                        {"paint zoomed 2 and scrolled", ToolMode::ModePaint, 2.0f, 300.0f},
                        {"erase zoomed 0.5", ToolMode::ModeErase, 0.5f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state.Zoom = c.zoom;
    state.ScrollX = state.ScrollY = static_cast<int32_t>(c.scroll);
    state.ToolMode = c.mode;
    RecordedStep step;
    BrushStrokeTool tool(c.mode == ToolMode::ModePaint ? BrushStrokeTool::Kind::Paint : BrushStrokeTool::Kind::Erase,
                         step.Hooks(state.PaintLayer));
    tools::PanelDispatch dispatch(state);
    dispatch.Register(c.mode, &tool);
    const std::vector<uint8_t> before = Bytes(state.PaintLayer);
    Stroke(dispatch, {5, 5}, {{120, 130}, {250, 250}, {260, 262}, {290, 240}, {300, 300}});
    EXPECT_FALSE(tool.InStroke());
    ASSERT_FALSE(step.calls.empty());
    EXPECT_EQ(step.calls.front(), 'B');
    EXPECT_EQ(step.calls.back(), 'E');
    EXPECT_EQ(std::count(step.calls.begin(), step.calls.end(), 'B'), 1);
    EXPECT_EQ(std::count(step.calls.begin(), step.calls.end(), 'E'), 1);
    const std::vector<uint8_t> after = Bytes(state.PaintLayer);
    ASSERT_NE(after, before);
    step.Restore(state.PaintLayer);
    EXPECT_EQ(Bytes(state.PaintLayer), before);
  }
}

TEST_F(PaintTools, StampsLandAtTheStoredPointerAndNothingOutsideAStroke) {
  state.ToolMode = ToolMode::ModePaint;
  RecordedStep step;
  BrushStrokeTool tool(BrushStrokeTool::Kind::Paint, step.Hooks(state.PaintLayer));
  tools::PanelDispatch dispatch(state);
  dispatch.Register(ToolMode::ModePaint, &tool);
  // A drag whose press went elsewhere (a Space pan) paints nothing and opens nothing.
  const std::vector<uint8_t> before = Bytes(state.PaintLayer);
  state.MouseIsDown = true;
  dispatch.MouseMove({100, 100}, false);
  dispatch.MouseUp({100, 100});
  EXPECT_EQ(Bytes(state.PaintLayer), before);
  EXPECT_TRUE(step.calls.empty());
  // The move to (400, 400) stamps where the pointer was before it: the press point.
  Stroke(dispatch, {200, 200}, {{400, 400}});
  EXPECT_EQ(state.PaintLayer.Pixel(200, 200)[3], 255);
  EXPECT_EQ(state.PaintLayer.Pixel(400, 400)[3], before[4 * (400 * 600 + 400) + 3]);
}

TEST_F(PaintTools, OpacityDragsFollowThePointerWithinTheLimitsAsOneGesture) {
  struct Case {
    const char* name;
    ToolMode mode;
    float start;
    std::vector<int> ys;  // pointer rows after the press at row 500
    float end;
    bool gesture;
  };
  const Case cases[] = {
      {"up 100 raises the paint by a quarter", ToolMode::ModePaintOpacity, 0.5f, {450, 400}, 0.75f, true},
      {"down past 0 stops there and up moves at once", ToolMode::ModeTintOpacity, 0.1f, {600, 560}, 0.1f, true},
      {"up past 1 stops at 1", ToolMode::ModePaintOpacity, 0.9f, {0}, 1.0f, true},
      {"a press without a move changes nothing", ToolMode::ModeTintOpacity, 0.7f, {500}, 0.7f, false},
      {"at the limit, a drag beyond it is no change", ToolMode::ModePaintOpacity, 1.0f, {300}, 1.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool onPaint = c.mode == ToolMode::ModePaintOpacity;
    float& opacity = onPaint ? state.PaintOpacity : state.TintOpacity;
    const float other = onPaint ? state.TintOpacity : state.PaintOpacity;
    opacity = c.start;
    state.ToolMode = c.mode;
    std::vector<char> calls;
    float atBegin = -1.0f;
    tools::GestureHooks hooks;
    hooks.Begin = [&] { calls.push_back('B'), atBegin = opacity; };
    hooks.End = [&] { calls.push_back('E'); };
    OpacityDragTool tool(onPaint ? OpacityDragTool::Layer::Paint : OpacityDragTool::Layer::Tint, hooks);
    tools::PanelDispatch dispatch(state);
    dispatch.Register(c.mode, &tool);
    dispatch.MouseMove({50, 500}, false);
    dispatch.MouseDown({50, 500}, false);
    for (int y : c.ys) dispatch.MouseMove({50, y}, false);
    dispatch.MouseUp({50, c.ys.back()});
    EXPECT_FLOAT_EQ(opacity, c.end);
    EXPECT_EQ(onPaint ? state.TintOpacity : state.PaintOpacity, other);
    const std::vector<char> expected = c.gesture ? std::vector<char>{'B', 'E'} : std::vector<char>{};
    EXPECT_EQ(calls, expected);
    if (c.gesture) {
      EXPECT_EQ(atBegin, c.start);  // the step sees the value before the drag
    }
  }
}

}  // namespace
