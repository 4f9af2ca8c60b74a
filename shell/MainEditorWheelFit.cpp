// The rims group's fit to a wheel: the wheel's rim is looked for in the accepted photo
// around the click, at the photo's own pixels (the paint and the placed parts over it
// would hide the rim being replaced), and a rim the click finds nothing under comes from
// the element chooser's current picture.
#include "MainEditor.h"
#include "PanelDispatch.h"
#include "WheelFinder.h"
#include "WheelFitTool.h"
#include "zmienne.h"

void TMainEditor::CreateWheelFitTool() {
  const auto search = [](const EditorState& state, PointF at) -> std::optional<model::Ellipse> {
    const TBuffor_Rysowania& photo = state.Doc.PhotoLayer;
    if (photo.IsEmpty() || photo.Rows.size() < 2 || state.Doc.DocWidth <= 0 || state.Doc.DocHeight <= 0)
      return std::nullopt;
    // The photo's alpha holds the inverse of the body selection; the search reads colour only.
    const vision::RgbaPicture picture{photo.Pixel(0, 0), state.Doc.DocWidth, state.Doc.DocHeight,
                                      static_cast<ptrdiff_t>(photo.Rows[0].size())};
    return vision::FindWheelRim(picture, {at.x, at.y});
  };
  const auto makeRim = [this](EditorState& state) -> std::optional<PlacedElement> {
    if (!OnNewChosenElement) return std::nullopt;
    return OnNewChosenElement(state.Tools.ActiveElementGroup);
  };
  auto tool = std::make_unique<tools::WheelFitTool>(*edits_, search, makeRim);
  dispatch_->Register(model::ToolMode::ModeWheelFit, tool.get());
  tools_.push_back(std::move(tool));
}
