#include "WheelFitTool.h"

#include <cmath>

#include "ElementGestures.h"
#include "ElementPicking.h"
#include "ElementPlacement.h"
#include "RimInPhoto.h"
#include "ToolTable.h"
#include "ViewTransform.h"

namespace tools {

namespace {

// Twice the signed area, in screen coordinates (y down): negative for the corners as the
// chooser places them, positive once the element was mirrored.
double Orientation(const ElementQuad& quad) {
  double twice = 0;
  for (size_t k = 0; k < quad.size(); ++k) {
    const ElementCorner &a = quad[k], &b = quad[(k + 1) % quad.size()];
    twice += static_cast<double>(a.X) * b.Y - static_cast<double>(b.X) * a.Y;
  }
  return twice;
}

// The rim under the click, chosen as the hover choice is (the first of the group whose
// quad holds the point), but at the click itself: the tick makes the hover choice a
// moment after the pointer moves, and a click straight after a move must not refit the
// rim the pointer has just left.
PlacedElement* RimUnder(EditorState& state, const model::ViewTransform& view, PanelPoint p) {
  const PointF at = view.PanelToZoomed(p.X, p.Y);
  for (int32_t i = 0; i < elements::LiveCount(state); ++i) {
    PlacedElement& element = state.Doc.PlacedElements[i];
    if (element.InUse != 0 && element.Group == state.Tools.ActiveElementGroup &&
        model::PointInQuad(element.Corners, view.Zoom, at))
      return &element;
  }
  return nullptr;
}

}  // namespace

RimShare RimShareOf(const EditorState& state, const PlacedElement& element) {
  if (element.Group < 0 || element.Group >= static_cast<int32_t>(state.Catalogue.size()) ||
      element.PictureName.empty())
    return {};
  for (const CataloguePicture& picture : state.Catalogue[element.Group].Pictures)
    if (picture.Name == element.PictureName && picture.RimDiameter > 0 && picture.Width > 0 && picture.Height > 0)
      return {static_cast<double>(picture.RimDiameter) / picture.Width,
              static_cast<double>(picture.RimDiameter) / picture.Height};
  return {};
}

ElementQuad QuadOnEllipse(const model::Ellipse& rim, const ElementQuad& current, RimShare share) {
  const model::UprightFrame frame = model::UprightFrameOf(rim);
  // The picture's rim circle goes onto the unit circle of the frame; its useful area
  // reaches 1 / share of the rim's radius each way.
  const double mirror = Orientation(current) > 0 ? -1 : 1;
  const model::Point2 across{mirror * frame.across.x / share.across, mirror * frame.across.y / share.across};
  const model::Point2 down{frame.down.x / share.down, frame.down.y / share.down};
  // Corner 0 lower left, 1 lower right, 2 upper right, 3 upper left, as placed.
  constexpr double kAcross[] = {-1, 1, 1, -1}, kDown[] = {1, 1, -1, -1};
  ElementQuad quad = current;
  for (size_t k = 0; k < quad.size(); ++k) {
    quad[k].X = static_cast<float>(frame.centre.x + kAcross[k] * across.x + kDown[k] * down.x);
    quad[k].Y = static_cast<float>(frame.centre.y + kAcross[k] * across.y + kDown[k] * down.y);
  }
  return quad;
}

void WheelFitTool::Press(EditorState& state, PanelPoint p) {
  Tool::Press(state, p);
  // The click is the whole gesture: the pointer picks the next rim by hovering again.
  state.Tools.MouseIsDown = false;
  if (state.Doc.DocWidth <= 0 || state.Doc.DocHeight <= 0 || !search_) return;
  const model::ViewTransform view = model::ViewTransform::FromState(state);
  const PointF at = view.PanelToDocument(static_cast<float>(p.X), static_cast<float>(p.Y));
  const std::optional<model::Ellipse> rim = search_(state, at);
  if (!rim) {
    outcome_ = Outcome::NoRim;
    return;
  }
  if (PlacedElement* selected = RimUnder(state, view, p)) {
    const ElementQuad quad = QuadOnEllipse(*rim, selected->Corners, RimShareOf(state, *selected));
    edits_.Begin(StepName);
    edits_.TouchRecords();
    selected->Corners = quad;
    edits_.End();
  } else {
    std::optional<PlacedElement> made =
        shell_.NewChosenElement ? shell_.NewChosenElement(state.Tools.ActiveElementGroup) : std::nullopt;
    if (!made) {
      outcome_ = Outcome::NoPicture;
      return;
    }
    made->Corners = QuadOnEllipse(*rim, made->Corners, RimShareOf(state, *made));
    edits_.Begin(StepName);
    edits_.TouchRecords();
    catalogue::AppendElement(state, *made);
    edits_.End();
  }
  const model::Point2 size = model::BoundingSize(*rim);
  fittedSize_ = {std::to_string(std::lround(size.x)), std::to_string(std::lround(size.y))};
  fittedIn_ = edits_.Version();
  outcome_ = Outcome::Fitted;
}

void WheelFitTool::Cancel(EditorState&) { outcome_ = Outcome::None; }

ToolHint WheelFitTool::Hint(const EditorState&) const {
  switch (outcome_) {
    case Outcome::Fitted:
      if (edits_.Version() == fittedIn_) return {"DopasujFelgeGotowe", fittedSize_};
      break;
    case Outcome::NoRim: return {"DopasujFelgeBrak", {}};
    case Outcome::NoPicture: return {"DopasujFelgeObraz", {}};
    case Outcome::None: break;
  }
  return {"DopasujFelgePodpowiedz", {}};
}

std::unique_ptr<Tool> MakeWheelFitTool(const ToolRow&, const ToolContext& context) {
  return std::make_unique<WheelFitTool>(context, RimInPhoto());
}

}  // namespace tools
