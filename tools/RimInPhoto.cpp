#include "RimInPhoto.h"

#include "WheelFinder.h"

namespace tools {

WheelSearch RimInPhoto() {
  return [](const EditorState& state, PointF at) -> std::optional<model::Ellipse> {
    const TBuffor_Rysowania& photo = state.Doc.PhotoLayer;
    if (photo.IsEmpty() || photo.Rows.size() < 2 || state.Doc.DocWidth <= 0 || state.Doc.DocHeight <= 0)
      return std::nullopt;
    // Read in place: a click's search takes a few tens of milliseconds, on the window's
    // own thread, so nothing changes the photo under it.
    const vision::RgbaPicture picture{photo.Pixel(0, 0), state.Doc.DocWidth, state.Doc.DocHeight,
                                      static_cast<ptrdiff_t>(photo.Rows[0].size())};
    return vision::FindWheelRim(picture, {at.x, at.y});
  };
}

}  // namespace tools
