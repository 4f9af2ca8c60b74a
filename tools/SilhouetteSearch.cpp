#include "SilhouetteSearch.h"

#include <cstring>
#include <vector>

#include "Silhouette.h"

namespace tools {

ShapeSearch SilhouetteSearch(const ShellOffers& shell) {
  return [&shell](const EditorState& state, const DocumentBox& box,
                  const std::atomic<bool>& cancel) -> std::optional<FoundShape> {
    const int32_t width = state.Doc.DocWidth, height = state.Doc.DocHeight;
    if (state.Doc.PhotoLayer.IsEmpty() || width <= 0 || height <= 0) return std::nullopt;
    // The worker gets a copy of its own. The photo's alpha holds the inverse of the body
    // selection once the group has been left; the search looks at colour only, so it is
    // copied as it is.
    std::vector<uint8_t> photo(static_cast<size_t>(width) * height * 4);
    for (int32_t y = 0; y < height; ++y)
      std::memcpy(photo.data() + static_cast<size_t>(y) * width * 4, state.Doc.PhotoLayer.Pixel(0, y),
                  static_cast<size_t>(width) * 4);
    const vision::RgbaPicture picture{photo.data(), width, height, static_cast<ptrdiff_t>(width) * 4};
    vision::SilhouetteOptions options;
    // Glass comes in panes with the body between them; a car is one piece.
    options.onePiece = model::ToolGroupFromName(state.Tools.CurrentGroup) != model::ToolGroup::Tint;

    vision::Silhouette found;
    const auto find = [&] {
      found = vision::FindSilhouette(picture, {box.X, box.Y, box.Width, box.Height}, options, &cancel);
    };
    if (shell.RunLong) shell.RunLong(find);
    else find();
    if (found.outcome != vision::SilhouetteOutcome::Found || found.width != width || found.height != height)
      return std::nullopt;
    return FoundShape{std::move(found.mask), found.width, found.height};
  };
}

}  // namespace tools
