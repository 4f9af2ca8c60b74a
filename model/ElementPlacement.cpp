/*
 * Builds a quad, then an element, then puts it in the state's list, where PlacedLast marks the end
 * of the live entries. Nothing here records undo, so a caller that wants the change undoable saves
 * the records first.
 */
#include "ElementPlacement.h"

#include <algorithm>

namespace model {

ElementQuad NewElementCorners(const EditorState& state, double width, double height,
                              double fullWidth, double fullHeight) {
  // Worked out in extended precision, stored as floats.
  using Extended = long double;
  const Extended zoom = state.Zoom;
  const Extended middleX = Extended(state.ScrollX) + Extended(state.ViewWidth) / 2;
  const Extended middleY = Extended(state.ScrollY) + Extended(state.ViewHeight) / 2;
  // A quarter of the width on each side of the middle, with the zoom divided out: width 200,
  // middleX 500 and zoom 2 give left 225 and right 275, so 50 document pixels shown as 100.
  const Extended left = (middleX - Extended(width) / 4) / zoom;
  const Extended right = (middleX + Extended(width) / 4) / zoom;
  const Extended lower = (middleY + Extended(height) / 4) / zoom;
  const Extended upper = (middleY - Extended(height) / 4) / zoom;
  // Width 200 in a fullWidth of 256 gives u0 = 28/256 and u1 = 228/256. The full sizes are
  // divisors and must not be 0.
  const Extended u0 = (Extended(fullWidth) / 2 - Extended(width) / 2) / Extended(fullWidth);
  const Extended u1 = (Extended(fullWidth) / 2 + Extended(width) / 2) / Extended(fullWidth);
  const Extended v0 = (Extended(fullHeight) / 2 - Extended(height) / 2) / Extended(fullHeight);
  const Extended v1 = (Extended(fullHeight) / 2 + Extended(height) / 2) / Extended(fullHeight);
  const auto corner = [](Extended x, Extended y, Extended u, Extended v) {
    return ElementCorner{static_cast<float>(x), static_cast<float>(y), static_cast<float>(u),
                         static_cast<float>(v)};
  };
  return {corner(left, lower, u0, v0), corner(right, lower, u1, v0), corner(right, upper, u1, v1),
          corner(left, upper, u0, v1)};
}

PlacedElement NewElement(const EditorState& state, int32_t texture, int32_t greyTexture,
                         const ElementQuad& corners) {
  PlacedElement element;
  element.InUse = 1;
  element.Texture = texture;
  element.GreyTexture = greyTexture;
  element.Alpha = 255;
  element.Group = state.ActiveElementGroup;
  element.Colour = state.ElementColourDefault;
  element.Corners = corners;
  return element;
}

void AppendElement(EditorState& state, const PlacedElement& element) {
  // Entries past PlacedLast are dead (deleted or undone): the new element replaces the
  // first of them instead of growing the list behind them.
  const size_t index = static_cast<size_t>(std::max(state.PlacedLast + 1, 0));
  // The resize may move the list, so `element` must not refer to an entry of PlacedElements.
  if (state.PlacedElements.size() <= index) state.PlacedElements.resize(index + 1);
  state.PlacedElements[index] = element;
  state.PlacedLast = static_cast<int32_t>(index);
}

}  // namespace model
