// Placed elements as the compositor and the capture draw them: the textured quad of
// DrawElementQuad in the element's colour, and for an element that matches the photo's
// light, the same quad with every pixel's colour multiplied by the light where it lies.
//
// The light is sampled per pixel by a small GLSL program rather than by fixed-function
// multitexturing: a decal's shading divides the photo's full-resolution lightness by the
// light map's, and the light reaches above 1 where the photo is brighter than its well-lit
// level; texture combiners can neither divide nor carry values above 1 without a scale
// that would cost precision everywhere else. The program reads the same immediate-mode
// colour, texture coordinate and vertex the fixed pipeline does, so an element that does
// not match the light is drawn by the designed fixed pipeline exactly as before, and a
// context without GLSL draws every element that way.
#pragma once

#include <cstdint>

#include "GLFuncs.h"
#include "zmienne.h"

// Brings the photo's light on the card up to date with the photo layer's textures; the
// frame's one upload calls it after the tiles.
void UploadPhotoLight(EditorState& state);

class ElementPainter {
 public:
  // Elements at (X * zoom + ox, Y * zoom + oy) of a target `view` wide and high.
  ElementPainter(const EditorState& state, const QuadView& view, float ox, float oy);
  // Leaves the fixed pipeline and texture unit 0 active, as the primitives expect.
  ~ElementPainter();
  ElementPainter(const ElementPainter&) = delete;
  ElementPainter& operator=(const ElementPainter&) = delete;

  // The element in its colour at opacity `alpha`; false when culled.
  bool Draw(const PlacedElement& element, uint8_t alpha);

 private:
  // The light program bound with this painter's uniforms, or false without one.
  bool UseLight(bool printed);
  void UseFixedPipeline();

  const EditorState& state_;
  QuadView view_;
  float ox_, oy_;
  enum class Pipeline { Fixed, Light, PrintedLight } bound_ = Pipeline::Fixed;
};
