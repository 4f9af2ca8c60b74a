// What a frame shows, decided before anything is drawn: the composition (the photo as it
// was, the ordinary layers, or the lowered picture and its body mask), the layers that
// only some groups show, and the overlay the armed tool puts over the picture. The
// compositor draws this as it is given, without asking which group or tool is on.
#pragma once

#include <cstdint>
#include <vector>

#include "zmienne.h"

namespace tools {

enum class Composition : uint8_t {
  Before,          // the accepted photo alone, opaque
  Normal,          // the layers and the placed elements
  LoweredPicture,  // the frozen picture with the body shifted down
  BodyMask,        // the frozen picture with the body breathing brighter and darker
};

struct OverlayColour {
  uint8_t R = 0, G = 0, B = 0, A = 255;
};

// One shape over the picture, in document coordinates; drawn in list order with
// blending off and texturing off.
struct OverlayShape {
  enum class Kind : uint8_t {
    QuadOutline,  // the four corners of Quad joined
    Handle,       // a 5 x 5 panel-pixel square outline centred on At
    LineStrip,    // Points joined in order
  };
  Kind Shape = Kind::LineStrip;
  OverlayColour Colour;
  ElementQuad Quad{};
  PointF At{};
  std::vector<PointF> Points;
};

struct SceneDescription {
  Composition Kind = Composition::Normal;
  bool SelectionPulses = false;  // the selection mask over the photo, the paint hidden
  bool PaintMaskPulses = false;  // the paint area over the paint
  // The paint as its finish shows it (state.Doc.Finished.Picture) in place of the paint
  // layer, made for the finish chosen; false for CLASSIC, or before it is made.
  bool FinishedPaint = false;
  bool FilmTint = false;  // the tint drawn as window film of the grade 1 - TintOpacity
  std::vector<OverlayShape> Overlay;
};

// The frame at time t (milliseconds) with `hoverOutlined` the element the tick found
// under the pointer (-1 none). Nothing is shown over the picture while capturing, except
// the outline that edits the body mask.
SceneDescription DescribeScene(const EditorState& state, uint32_t t, int32_t hoverOutlined);

}  // namespace tools
