#include "ElementPlacement.h"

#include <algorithm>

namespace catalogue {

ElementQuad PlacementQuad(const EditorState& state, const CataloguePicture& picture) {
  using Real = long double;
  const Real zoom = state.Zoom;
  const Real midX = state.ScrollX + Real(state.ViewWidth) / 2;
  const Real midY = state.ScrollY + Real(state.ViewHeight) / 2;
  const Real w = picture.Width, h = picture.Height;
  const Real bw = picture.BigWidth, bh = picture.BigHeight;
  const auto f = [](Real value) { return static_cast<float>(value); };
  const float left = f((midX - w / 4) / zoom), right = f((midX + w / 4) / zoom);
  const float lower = f((midY + h / 4) / zoom), upper = f((midY - h / 4) / zoom);
  const float uL = f((bw / 2 - w / 2) / bw), uR = f((bw / 2 + w / 2) / bw);
  const float vB = f((bh / 2 - h / 2) / bh), vT = f((bh / 2 + h / 2) / bh);
  return {{{left, lower, uL, vB}, {right, lower, uR, vB}, {right, upper, uR, vT},
           {left, upper, uL, vT}}};
}

PlacedElement NewElement(const EditorState& state, const CataloguePicture& picture) {
  PlacedElement element;
  element.InUse = 1;
  element.Texture = picture.Texture;
  element.GreyTexture = picture.GreyTexture;
  element.PictureName = picture.Name;
  element.Alpha = 255;
  element.Group = state.ActiveElementGroup;
  element.Colour = state.ElementColourDefault;
  element.Corners = PlacementQuad(state, picture);
  return element;
}

void AppendElement(EditorState& state, const PlacedElement& element) {
  state.PlacedLast = std::max(state.PlacedLast, -1) + 1;
  if (static_cast<int32_t>(state.PlacedElements.size()) <= state.PlacedLast)
    state.PlacedElements.resize(state.PlacedLast + 1);
  state.PlacedElements[state.PlacedLast] = element;
}

}  // namespace catalogue
