#include "SceneDescription.h"

#include <algorithm>
#include <cmath>

#include "FinishedPaintRefresh.h"
#include "RenderTickRules.h"
#include "ToolTable.h"

namespace tools {

namespace {

// |sin| scaled to 0..255 and truncated: the blinking grey of outlines and handles.
uint8_t BlinkGrey(uint32_t t, double period) {
  return static_cast<uint8_t>(std::trunc(std::abs(std::sin(t / period) * 255.0)));
}

// Live elements: entries 0 .. PlacedLast, never beyond what the list holds.
int32_t LiveElementCount(const EditorState& state) {
  return std::clamp(state.Doc.PlacedLast + 1, 0, static_cast<int32_t>(state.Doc.PlacedElements.size()));
}

bool InEditedGroup(const EditorState& state, int32_t index) {
  const PlacedElement& element = state.Doc.PlacedElements[index];
  return element.InUse != 0 && element.Group == state.Tools.ActiveElementGroup;
}

OverlayShape QuadOutline(const ElementQuad& quad) {
  OverlayShape shape;
  shape.Shape = OverlayShape::Kind::QuadOutline;
  shape.Colour = {255, 255, 255, 255};
  shape.Quad = quad;
  return shape;
}

// Every element of the edited group framed, with a blinking handle on each corner
// (blending is off, so the 150 does not show).
void AddElementHandles(const EditorState& state, uint32_t t, std::vector<OverlayShape>& overlay) {
  const OverlayColour handle{BlinkGrey(t, 300.0), BlinkGrey(t, 300.0), BlinkGrey(t, 300.0), 150};
  const int32_t count = LiveElementCount(state);
  for (int32_t i = 0; i < count; ++i) {
    if (!InEditedGroup(state, i)) continue;
    overlay.push_back(QuadOutline(state.Doc.PlacedElements[i].Corners));
    for (const ElementCorner& corner : state.Doc.PlacedElements[i].Corners) {
      OverlayShape shape;
      shape.Shape = OverlayShape::Kind::Handle;
      shape.Colour = handle;
      shape.At = {corner.X, corner.Y};
      overlay.push_back(shape);
    }
  }
}

void AddHoverFrame(const EditorState& state, int32_t hoverOutlined, std::vector<OverlayShape>& overlay) {
  if (hoverOutlined < 0 || hoverOutlined >= LiveElementCount(state)) return;
  if (InEditedGroup(state, hoverOutlined))
    overlay.push_back(QuadOutline(state.Doc.PlacedElements[hoverOutlined].Corners));
}

// The outline being drawn: committed points and the one following the pointer, the band
// to it bent along the photo's edges when it follows them, blinking between black and
// white (blending is off, so the 128 does not show).
void AddOutline(const EditorState& state, uint32_t t, std::vector<OverlayShape>& overlay) {
  const ToolScratch& tools = state.Tools;
  const int32_t last = std::min(tools.OutlineCount + 1, static_cast<int32_t>(tools.OutlinePoints.size()) - 1);
  OverlayShape shape;
  shape.Shape = OverlayShape::Kind::LineStrip;
  shape.Colour = {BlinkGrey(t, 250.0), BlinkGrey(t, 250.0), BlinkGrey(t, 250.0), 128};
  const auto add = [&shape](ToolScratch::OutlinePoint p) {
    shape.Points.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
  };
  for (int32_t i = 1; i < last; ++i) add(tools.OutlinePoints[i]);
  for (const ToolScratch::OutlinePoint& bend : tools.OutlineBand) add(bend);
  if (last >= 1) add(tools.OutlinePoints[last]);
  overlay.push_back(std::move(shape));
}

// The box a find tool is dragging or searching in, blinking as the outline does.
void AddFindBox(const EditorState& state, uint32_t t, std::vector<OverlayShape>& overlay) {
  OverlayShape shape;
  shape.Shape = OverlayShape::Kind::LineStrip;
  shape.Colour = {BlinkGrey(t, 250.0), BlinkGrey(t, 250.0), BlinkGrey(t, 250.0), 128};
  const auto x0 = static_cast<float>(state.Tools.FindBoxFrom.x), y0 = static_cast<float>(state.Tools.FindBoxFrom.y);
  const auto x1 = static_cast<float>(state.Tools.FindBoxTo.x), y1 = static_cast<float>(state.Tools.FindBoxTo.y);
  shape.Points = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
  overlay.push_back(std::move(shape));
}

}  // namespace

SceneDescription DescribeScene(const EditorState& state, uint32_t t, int32_t hoverOutlined) {
  SceneDescription scene;
  const std::optional<model::ToolGroup> group = model::ToolGroupFromName(state.Tools.CurrentGroup);
  if (state.View.ShowingBefore && !state.View.Capturing) {
    scene.Kind = Composition::Before;
  } else if (group == model::ToolGroup::Lowering || group == model::ToolGroup::Final) {
    scene.Kind = ShowsLoweredPicture(state.Tools.ToolMode) ? Composition::LoweredPicture : Composition::BodyMask;
    if (scene.Kind == Composition::BodyMask && state.Tools.OutlineCount > 0) AddOutline(state, t, scene.Overlay);
  } else {
    scene.SelectionPulses = group == model::ToolGroup::Selection;
    scene.PaintMaskPulses = group == model::ToolGroup::Paint;
    scene.FinishedPaint = finish::ShowsFinishedPaint(state);
    scene.FilmTint = state.Doc.TintGraded;
    if (state.View.Capturing) return scene;
    const ToolRow* armed = ToolArming(state.Tools.ToolMode);
    if (armed != nullptr && armed->Overlay == ToolOverlay::ElementHandles)
      AddElementHandles(state, t, scene.Overlay);
    else
      AddHoverFrame(state, hoverOutlined, scene.Overlay);
    if (!state.Tools.OutlineClosed && state.Tools.OutlineCount > 0) AddOutline(state, t, scene.Overlay);
    if (state.Tools.FindBoxShown) AddFindBox(state, t, scene.Overlay);
  }
  return scene;
}

}  // namespace tools
