// The rims group's fit to a wheel: a click inside a wheel of the photo finds where the
// wheel's rim meets its tyre, an ellipse, and lays the rim under the pointer (the one the
// hover frame shows), or else a new rim from the element chooser's current picture,
// exactly over it, as one edit.
// Finding the ellipse is handed in (RimInPhoto does it on the photo) and the new rim comes
// from the shell's offer, so this file knows neither the image analysis nor the card.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "EditTransaction.h"
#include "Ellipse.h"
#include "Tool.h"
#include "ToolContext.h"
#include "zmienne.h"

namespace tools {

// The rim's ellipse around a document point, none when no rim stands out there.
using WheelSearch = std::function<std::optional<model::Ellipse>(const EditorState& state, PointF at)>;

// How much of the picture's useful area the rim's metal spans, across and down.
struct RimShare {
  double across = 1, down = 1;
};
// From the catalogue picture the element was placed from (its group and name); the whole
// useful area when the catalogue does not say.
RimShare RimShareOf(const EditorState& state, const PlacedElement& element);

// The corners that map the picture's rim circle onto `rim`: the parallelogram round the
// ellipse whose sides stand upright, grown by the useful area beyond the rim. Texture
// coordinates stay as `current` has them, and a mirrored element stays mirrored.
ElementQuad QuadOnEllipse(const model::Ellipse& rim, const ElementQuad& current, RimShare share);

class WheelFitTool : public Tool {
 public:
  WheelFitTool(const ToolContext& context, WheelSearch search)
      : edits_(context.Edits), shell_(context.Shell), search_(std::move(search)) {}

  static constexpr std::string_view StepName = "FitRimToWheel";

  void Press(EditorState& state, PanelPoint p) override;
  void Cancel(EditorState& state) override;
  ToolHint Hint(const EditorState& state) const override;

 private:
  enum class Outcome { None, Fitted, NoRim, NoPicture };

  model::EditTransaction& edits_;
  const ShellOffers& shell_;
  WheelSearch search_;
  Outcome outcome_ = Outcome::None;
  // The fitted rim's size for the hint, and the document it was fitted in: after an undo
  // or another edit the hint no longer speaks of it.
  std::vector<std::string> fittedSize_;
  uint64_t fittedIn_ = 0;
};

}  // namespace tools
