// The box tool that finds a shape: what it writes is what a polygon of the same shape
// writes, as one undo step, and a cancelled search leaves everything as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

#include "EditTransaction.h"
#include "FindBoxTool.h"
#include "MemoryDocument.h"
#include "OutlineTool.h"
#include "OutlineTools.h"
#include "PanelDispatch.h"
#include "SceneDescription.h"

namespace {

using model::ToolMode;
using tools::DocumentBox;
using tools::FoundShape;

constexpr int32_t Width = 300, Height = 200;

// The shape both ways: a rectangle whose polygon fills x 40 .. 139 and y 30 .. 109.
constexpr int32_t Left = 40, Top = 30, Right = 140, Bottom = 110;

FoundShape RectangleMask() {
  FoundShape shape{std::vector<uint8_t>(static_cast<size_t>(Width) * Height, 0), Width, Height};
  for (int32_t y = Top; y < Bottom; ++y) std::memset(shape.Mask.data() + y * Width + Left, 255, Right - Left);
  return shape;
}

std::vector<uint8_t> Bytes(const TBuffor_Rysowania& layer) {
  std::vector<uint8_t> bytes;
  for (int32_t y = 0; y < layer.PaddedHeight; ++y)
    bytes.insert(bytes.end(), layer.Pixel(0, y), layer.Pixel(0, y) + layer.PaddedWidth * 4);
  return bytes;
}

// How a group arms its target, and what the target holds before the edit.
struct Group {
  const char* name;
  TBuffor_Rysowania DocumentState::*target;
  bool alphaOnly;
  bool subtract;
  uint32_t before;  // the target's fill
};

struct Document {
  MemoryDocument memory;
  EditorState& state = memory.state;
  model::EditTransaction edits{state};

  explicit Document(const Group& group) {
    memory.Open(Width, Height);
    state.Tools.CurrentGroup = group.name;
    state.Tools.OutlineTarget = &(state.Doc.*group.target);
    state.Tools.OutlineAlphaOnly = group.alphaOnly;
    state.Tools.OutlineTarget->Fill(group.before);
  }
  TBuffor_Rysowania& Target() { return *state.Tools.OutlineTarget; }
};

// The polygon tool's answer for the rectangle: its corners clicked, closed near point 1.
std::vector<uint8_t> PolygonResult(const Group& group, bool* paintAreaOn = nullptr) {
  Document doc(group);
  tools::ShellOffers shell;
  shell.Ask = [](std::string_view) { return true; };
  tools::OutlineTool tool({doc.edits, shell});
  outline::StartOutline(doc.state, nullptr, group.subtract);
  for (tools::PanelPoint p : {tools::PanelPoint{Left, Top}, {Right, Top}, {Right, Bottom}, {Left, Bottom}, {Left + 2, Top + 1}})
    tool.Release(doc.state, p);
  EXPECT_EQ(doc.edits.History().UndoName(), tools::OutlineTool::StepName);
  if (paintAreaOn) *paintAreaOn = doc.state.Doc.PaintMaskActive;
  return Bytes(doc.Target());
}

class FindBoxTest : public ::testing::TestWithParam<Group> {};

// A box dragged on the panel, the shape found inside it, written on each group's target:
// byte for byte the polygon's result (feathered edge, add or subtract, alpha only on the
// tint), as one step that undoes and redoes byte-identical.
TEST_P(FindBoxTest, TheFoundShapeIsWrittenAsThePolygonWouldBeInOneStep) {
  const Group& group = GetParam();
  bool polygonPaintArea = false;
  const std::vector<uint8_t> polygon = PolygonResult(group, &polygonPaintArea);

  Document doc(group);
  const std::vector<uint8_t> before = Bytes(doc.Target());
  std::optional<DocumentBox> asked;
  bool boxShownWhileSearching = false;
  const tools::ShellOffers shell;
  tools::FindBoxTool tool(
      {doc.edits, shell},
      [&](const EditorState& state, const DocumentBox& box, const std::atomic<bool>&) {
        asked = box;
        const tools::SceneDescription scene = tools::DescribeScene(state, 0, -1);
        for (const tools::OverlayShape& shape : scene.Overlay)
          if (shape.Points.size() == 5 && shape.Points[0].x == 30 && shape.Points[2].x == 150 &&
              shape.Points[0].y == 20 && shape.Points[2].y == 120)
            boxShownWhileSearching = true;
        return std::optional<FoundShape>(RectangleMask());
      });
  tools::PanelDispatch dispatch(doc.state);
  dispatch.Register(ToolMode::ModeFindBox, &tool);
  doc.state.Tools.ToolMode = ToolMode::ModeFindBox;

  dispatch.MouseDown({30, 20}, false);
  dispatch.MouseMove({90, 70}, false);
  dispatch.MouseMove({150, 120}, false);
  // Ctrl held where the button comes up subtracts.
  dispatch.MouseUp({150, 120, {false, group.subtract}});

  ASSERT_TRUE(asked.has_value());
  EXPECT_EQ(asked->X, 30);
  EXPECT_EQ(asked->Y, 20);
  EXPECT_EQ(asked->Width, 120);
  EXPECT_EQ(asked->Height, 100);
  EXPECT_TRUE(boxShownWhileSearching);
  EXPECT_TRUE(tools::DescribeScene(doc.state, 0, -1).Overlay.empty()) << "the box goes with the search";

  const std::vector<uint8_t> found = Bytes(doc.Target());
  EXPECT_NE(found, before);
  EXPECT_TRUE(found == polygon) << "the same bytes as the polygon of the same shape";
  EXPECT_EQ(doc.state.Doc.PaintMaskActive, polygonPaintArea);
  EXPECT_TRUE(doc.state.Tools.OutlineClosed) << "no outline is left open";
  EXPECT_EQ(doc.state.Tools.ToolMode, ToolMode::ModeFindBox) << "the tool stays armed for the next box";
  for (uint8_t byte : doc.state.Tools.OutlineScratch()) ASSERT_EQ(byte, 0);

  EXPECT_FALSE(doc.edits.Open());
  EXPECT_EQ(doc.edits.History().UndoName(), tools::FindBoxTool::StepName);
  ASSERT_TRUE(doc.edits.Undo());
  EXPECT_TRUE(Bytes(doc.Target()) == before);
  EXPECT_FALSE(doc.state.Doc.PaintMaskActive) << "the paint area's switch is part of the step";
  EXPECT_FALSE(doc.edits.History().CanUndo()) << "one box, one step";
  ASSERT_TRUE(doc.edits.Redo());
  EXPECT_TRUE(Bytes(doc.Target()) == found);
  EXPECT_EQ(doc.state.Doc.PaintMaskActive, polygonPaintArea);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, FindBoxTest,
    ::testing::Values(Group{"ZAZNACZANIE", &DocumentState::SelectionMask, false, false, 0},
                      Group{"ZAZNACZANIE", &DocumentState::SelectionMask, false, true, 0xFFFFFFFFu},
                      Group{"LAKIEROWANIE", &DocumentState::PaintMask, false, false, 0},
                      Group{"PRZYCIEMNIANIE", &DocumentState::TintLayer, true, false, 0x00203040u},
                      Group{"PRZYCIEMNIANIE", &DocumentState::TintLayer, true, true, 0xC0203040u}),
    [](const auto& info) {
      return std::string(info.param.name) + (info.param.subtract ? "_Subtracting" : "_Adding");
    });

// Escape or the right button while the search runs raise its cancel flag; what the
// search then returns is dropped, and a search that finds nothing or a mere click change
// nothing either. None of them leaves a step.
TEST(FindBoxCancel, ACancelledOrEmptySearchChangesNothing) {
  enum class During { Escape, RightButton, NothingFound, Click };
  for (During during : {During::Escape, During::RightButton, During::NothingFound, During::Click}) {
    SCOPED_TRACE(static_cast<int>(during));
    Document doc(Group{"ZAZNACZANIE", &DocumentState::SelectionMask, false, false, 0x11223344u});
    const std::vector<uint8_t> before = Bytes(doc.Target());
    tools::PanelDispatch* dispatchSeen = nullptr;
    bool cancelSeen = false;
    int searches = 0;
    const tools::ShellOffers shell;
    tools::FindBoxTool tool({doc.edits, shell}, [&](const EditorState&, const DocumentBox&, const std::atomic<bool>& cancel) {
      ++searches;
      if (during == During::Escape) dispatchSeen->CancelTool();
      if (during == During::RightButton) dispatchSeen->MouseDown({60, 60}, true);
      cancelSeen = cancel;
      if (during == During::NothingFound) return std::optional<FoundShape>();
      return std::optional<FoundShape>(RectangleMask());
    });
    tools::PanelDispatch dispatch(doc.state);
    dispatchSeen = &dispatch;
    dispatch.Register(ToolMode::ModeFindBox, &tool);
    doc.state.Tools.ToolMode = ToolMode::ModeFindBox;

    const tools::PanelPoint end = during == During::Click ? tools::PanelPoint{33, 22} : tools::PanelPoint{150, 120};
    dispatch.MouseDown({30, 20}, false);
    dispatch.MouseMove(end, false);
    dispatch.MouseUp(end);

    EXPECT_EQ(searches, during == During::Click ? 0 : 1);
    EXPECT_EQ(cancelSeen, during == During::Escape || during == During::RightButton);
    EXPECT_TRUE(Bytes(doc.Target()) == before);
    EXPECT_FALSE(doc.edits.History().CanUndo());
    EXPECT_FALSE(doc.state.Tools.FindBoxShown);
  }
}

}  // namespace
