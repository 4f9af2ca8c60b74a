#include "ElementPlacement.h"

#include <algorithm>

#include "ViewTransform.h"

namespace catalogue {

namespace {

using Real = long double;

// The middle of the document's stretch seen along one axis of the panel, in document
// pixels. The panel's own middle is not it: a fitted picture sits at the centring offset
// (a portrait photo leaves a wide band on each side), and the panel then reaches past
// the picture's far edge. With no document there is nothing to see: the panel's middle,
// mapped as a point of the picture would be.
Real SeenMiddle(int32_t panel, int32_t scroll, float offset, float zoom, int32_t length) {
  const auto toDocument = [&](Real at) { return (at + scroll - offset) / zoom; };
  const Real first = std::max<Real>(toDocument(0), 0);
  const Real last = std::min<Real>(toDocument(panel), length);
  if (length <= 0 || !(first < last)) return toDocument(Real(panel) / 2);
  return (first + last) / 2;
}

}  // namespace

ElementQuad PlacementQuad(const EditorState& state, const CataloguePicture& picture) {
  // The offsets are worked out from the zoom and ranges, not read from the state: the
  // tick that stores them may not have run since the last zoom.
  const model::ViewTransform view = model::ViewTransform::FromState(state);
  const Real zoom = view.Zoom;
  const Real midX = SeenMiddle(view.PanelWidth, view.ScrollX.Value, view.ViewOffsetX(), view.Zoom, view.DocWidth);
  const Real midY = SeenMiddle(view.PanelHeight, view.ScrollY.Value, view.ViewOffsetY(), view.Zoom, view.DocHeight);
  const Real w = picture.Width, h = picture.Height;
  const Real bw = picture.BigWidth, bh = picture.BigHeight;
  const auto f = [](Real value) { return static_cast<float>(value); };
  // Half the useful area on screen at any zoom: a quarter of it each way from the middle.
  const float left = f(midX - w / 4 / zoom), right = f(midX + w / 4 / zoom);
  const float lower = f(midY + h / 4 / zoom), upper = f(midY - h / 4 / zoom);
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
  element.Group = state.Tools.ActiveElementGroup;
  element.Colour = state.ElementColourDefault;
  element.Corners = PlacementQuad(state, picture);
  element.MatchLight = true;
  return element;
}

void AppendElement(EditorState& state, const PlacedElement& element) {
  state.Doc.PlacedLast = std::max(state.Doc.PlacedLast, -1) + 1;
  if (static_cast<int32_t>(state.Doc.PlacedElements.size()) <= state.Doc.PlacedLast)
    state.Doc.PlacedElements.resize(state.Doc.PlacedLast + 1);
  state.Doc.PlacedElements[state.Doc.PlacedLast] = element;
}

}  // namespace catalogue
