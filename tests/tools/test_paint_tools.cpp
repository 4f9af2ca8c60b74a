// The brush, the eraser and the opacity drags as panel tools, driven through the
// dispatcher as the window drives them, writing through a real edit transaction. Its undo
// must give the layer as it was before the gesture, which fails if a stamp writes a tile
// it did not touch first, and the gesture must be exactly one step.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "Brush.h"
#include "BrushStrokeTool.h"
#include "EditTransaction.h"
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

class PaintTools : public tools_test::EditorFixture {
 protected:
  void SetUp() override {
    OpenDocument(600, 520);
    for (int y = 0; y < state.Doc.DocHeight; ++y)
      for (int x = 0; x < state.Doc.DocWidth; ++x) {
        uint8_t* p = state.Doc.PhotoLayer.Pixel(x, y);
        p[0] = static_cast<uint8_t>(x), p[1] = static_cast<uint8_t>(y), p[2] = static_cast<uint8_t>(x ^ y);
        state.Doc.PaintLayer.Pixel(x, y)[3] = static_cast<uint8_t>((x * 7 + y) % 200);  // earlier paint
      }
    brush::BuildBrush(state.Tools.Brush, brush::StartSize, brush::StartSize);
    state.Doc.PaintColour.Colour = 0x2020E0;
  }

  // Press at `from`, drag through `path`, release: the panel's order of events.
  void Stroke(tools::PanelDispatch& dispatch, tools::PanelPoint from, const std::vector<tools::PanelPoint>& path) {
    dispatch.MouseMove(from, false);
    dispatch.MouseDown(from, false);
    for (tools::PanelPoint p : path) dispatch.MouseMove(p, false);
    dispatch.MouseUp(path.empty() ? from : path.back());
  }
};

TEST_F(PaintTools, AStrokeTouchesEveryTileBeforeWritingAndIsOneUndoStep) {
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
    state.View.Zoom = c.zoom;
    state.View.ScrollX = state.View.ScrollY = static_cast<int32_t>(c.scroll);
    state.Tools.ToolMode = c.mode;
    model::EditTransaction edits(state);
    const bool painting = c.mode == ToolMode::ModePaint;
    const tools::ShellOffers shell;
    BrushStrokeTool tool(painting ? BrushStrokeTool::Kind::Paint : BrushStrokeTool::Kind::Erase, {edits, shell});
    tools::PanelDispatch dispatch(state);
    dispatch.Register(c.mode, &tool);
    const std::vector<uint8_t> before = Bytes(state.Doc.PaintLayer), coloursBefore = Bytes(state.Doc.PaintColourLayer);
    Stroke(dispatch, {5, 5}, {{120, 130}, {250, 250}, {260, 262}, {290, 240}, {300, 300}});
    EXPECT_FALSE(tool.InStroke());
    EXPECT_FALSE(edits.Open());
    EXPECT_EQ(edits.History().UndoName(), painting ? BrushStrokeTool::PaintStepName : BrushStrokeTool::EraseStepName);
    const std::vector<uint8_t> after = Bytes(state.Doc.PaintLayer), coloursAfter = Bytes(state.Doc.PaintColourLayer);
    ASSERT_NE(after, before);
    EXPECT_EQ(coloursAfter != coloursBefore, painting);
    ASSERT_TRUE(edits.Undo());
    EXPECT_EQ(Bytes(state.Doc.PaintLayer), before);
    EXPECT_EQ(Bytes(state.Doc.PaintColourLayer), coloursBefore);
    EXPECT_FALSE(edits.History().CanUndo()) << "one gesture, one step";
    ASSERT_TRUE(edits.Redo());
    EXPECT_EQ(Bytes(state.Doc.PaintLayer), after);
    EXPECT_EQ(Bytes(state.Doc.PaintColourLayer), coloursAfter);
  }
}

TEST_F(PaintTools, StampsLandAtTheStoredPointerAndNothingOutsideAStroke) {
  state.Tools.ToolMode = ToolMode::ModePaint;
  model::EditTransaction edits(state);
  const tools::ShellOffers shell;
  BrushStrokeTool tool(BrushStrokeTool::Kind::Paint, {edits, shell});
  tools::PanelDispatch dispatch(state);
  dispatch.Register(ToolMode::ModePaint, &tool);
  // A drag whose press went elsewhere (a Space pan) paints nothing and opens nothing.
  const std::vector<uint8_t> before = Bytes(state.Doc.PaintLayer);
  state.Tools.MouseIsDown = true;
  dispatch.MouseMove({100, 100}, false);
  dispatch.MouseUp({100, 100});
  EXPECT_EQ(Bytes(state.Doc.PaintLayer), before);
  EXPECT_FALSE(edits.History().CanUndo());
  // The move to (400, 400) stamps where the pointer was before it: the press point.
  Stroke(dispatch, {200, 200}, {{400, 400}});
  EXPECT_EQ(state.Doc.PaintLayer.Pixel(200, 200)[3], 255);
  EXPECT_EQ(state.Doc.PaintLayer.Pixel(400, 400)[3], before[4 * (400 * 600 + 400) + 3]);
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
    float& opacity = onPaint ? state.Doc.PaintOpacity : state.Doc.TintOpacity;
    const float other = onPaint ? state.Doc.TintOpacity : state.Doc.PaintOpacity;
    opacity = c.start;
    state.Tools.ToolMode = c.mode;
    model::EditTransaction edits(state);
    const tools::ShellOffers shell;
    OpacityDragTool tool(onPaint ? OpacityDragTool::Layer::Paint : OpacityDragTool::Layer::Tint, {edits, shell});
    tools::PanelDispatch dispatch(state);
    dispatch.Register(c.mode, &tool);
    dispatch.MouseMove({50, 500}, false);
    dispatch.MouseDown({50, 500}, false);
    for (int y : c.ys) dispatch.MouseMove({50, y}, false);
    dispatch.MouseUp({50, c.ys.back()});
    EXPECT_FLOAT_EQ(opacity, c.end);
    EXPECT_EQ(onPaint ? state.Doc.TintOpacity : state.Doc.PaintOpacity, other);
    EXPECT_FALSE(edits.Open());
    EXPECT_EQ(edits.History().CanUndo(), c.gesture);
    if (c.gesture) {
      ASSERT_TRUE(edits.Undo());  // the step kept the value from before the drag
      EXPECT_FLOAT_EQ(opacity, c.start);
      EXPECT_FALSE(edits.History().CanUndo()) << "one drag, one step";
    }
  }
}

}  // namespace
