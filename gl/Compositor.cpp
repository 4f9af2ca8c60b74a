/*
 * Draws one frame of the composed picture with fixed-function GL: clear, backdrop, then the
 * composition the scene asks for. DrawComposition derives the scene from the state and passes it
 * to DrawScene, which also accepts a ready-made one. Both take the state as const;
 * UploadDirtyTiles is the separate step that may change it, and it belongs before the drawing,
 * with the GL context current, so that the frame shows the latest pixels.
 */
#include "Compositor.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "CompositionParts.h"
#include "ElementPainter.h"
#include "FilmTint.h"
#include "FinishedPaintRefresh.h"
#include "GLFuncs.h"
#include "LoweringComposition.h"

namespace {

// Pulsing alpha of the masks: base +- 15 with a period of 2 pi x 250 ms.
uint8_t MaskPulse(uint32_t t, int base) {
  // The sine is rounded before the base is added, so base 80 runs from 65 to 95 and base 40 from
  // 25 to 55.
  return RoundToByte(std::nearbyint(std::sin(t / 250.0) * 15.0) + base);
}

using model::ViewTransform;

// Live elements: entries 0 .. PlacedLast, never beyond what the list holds.
int32_t LiveElementCount(const EditorState& state) {
  // PlacedLast is an index, so -1 gives no elements; a PlacedLast of 4 with 3 entries gives 5, cut
  // to 3.
  return std::clamp(state.Doc.PlacedLast + 1, 0, static_cast<int32_t>(state.Doc.PlacedElements.size()));
}

void DrawBackdrop(const EditorState& state) {
  // Four fixed 512-unit squares, drawn before the document's translation, so scrolling and zooming
  // leave them in place.
  const float corners[4][2] = {{0, 0}, {512, 0}, {0, 512}, {512, 512}};
  for (int k = 0; k < 4; ++k)
    DrawTexturedRect(state.View.BackdropTextures[k], 255, 255, 255, 255, corners[k][0], corners[k][1],
                     512, 512, 1, 1);
}

void DrawElementGroup(const EditorState& state, const ViewTransform& view, int32_t group) {
  glPushMatrix();
  glLoadIdentity();  // the element primitive applies the offset itself
  {
    ElementPainter painter(state, QuadViewOf(view), OriginX(view), OriginY(view));
    const int32_t count = LiveElementCount(state);
    // List order is the stacking order within a group; the order between groups is the caller's.
    for (int32_t i = 0; i < count; ++i) {
      const PlacedElement& element = state.Doc.PlacedElements[i];
      if (element.InUse == 0 || element.Group != group) continue;
      painter.Draw(element, element.Alpha);
    }
  }
  glPopMatrix();
}

void DrawNormalComposition(const EditorState& state, const ViewTransform& view, uint32_t t,
                           const tools::SceneDescription& scene) {
  TranslateToDocument(view);
  // Blending is still off from DrawScene, so the photo is opaque here even where its alpha is
  // zero.
  DrawLayer(view, state.Doc.PhotoLayer, 255, 1, 0);
  NormalBlending();
  if (!scene.SelectionPulses) {
    const TBuffor_Rysowania& paint = scene.FinishedPaint ? state.Doc.Finished.Picture : state.Doc.PaintLayer;
    DrawLayer(view, paint, RoundToByte(state.Doc.PaintOpacity * 255.0), 1, 0);
  }
  if (scene.SelectionPulses) DrawLayer(view, state.Doc.SelectionMask, MaskPulse(t, 80), 1, 0);
  if (scene.PaintMaskPulses) DrawLayer(view, state.Doc.PaintMask, MaskPulse(t, 40), 1, 0);
  // Stickers, lamp trims and captions sit under the photo's second pass, whose alpha is
  // zero only on the body: whatever sticks out of the body is covered again.
  DrawElementGroup(state, view, GroupStickers);
  DrawElementGroup(state, view, GroupTrimsAndCaptions);
  // Blended this time, so the body stays open. Skipped while the selection pulses, since it would
  // cover the mask outside the body.
  if (!scene.SelectionPulses) DrawLayer(view, state.Doc.PhotoLayer, 255, 1, 0);
  // The plain tint layer is the fallback, drawn when no film is wanted or DrawFilmTint returns
  // false.
  if (!scene.FilmTint || !DrawFilmTint(view, state)) {
    NormalBlending();
    DrawLayer(view, state.Doc.TintLayer, RoundToByte(state.Doc.TintOpacity * 255.0), 1, 0);
  }
  NormalBlending();
  for (int32_t group : {GroupFuelCaps, GroupDoorHandles, GroupRims, GroupFogLamps, GroupArchTrims})
    DrawElementGroup(state, view, group);
  glDisable(GL_BLEND);
  DrawOverlay(view, scene.Overlay);
}

}  // namespace

void UploadDirtyTiles(EditorState& state) {
  finish::UploadFrame(state);
  state.Doc.CleanPlate.UploadTiles(true);
  UploadPhotoLight(state);
}

void DrawComposition(const EditorState& state, const ViewTransform& view, uint32_t t,
                     int32_t hoverOutlined) {
  DrawScene(state, view, t, tools::DescribeScene(state, t, hoverOutlined));
}

void DrawScene(const EditorState& state, const ViewTransform& view, uint32_t t,
               const tools::SceneDescription& scene) {
  ClearView();
  glDisable(GL_BLEND);
  DrawBackdrop(state);
  glPushMatrix();
  switch (scene.Kind) {
    case tools::Composition::Before:
      // The photo's colours alone, opaque: the document as it was accepted.
      TranslateToDocument(view);
      DrawLayer(view, state.Doc.PhotoLayer, 255, 1, 0);
      break;
    case tools::Composition::Normal: DrawNormalComposition(state, view, t, scene); break;
    case tools::Composition::LoweredPicture:
    case tools::Composition::BodyMask: DrawLoweringComposition(state, view, t, scene); break;
  }
  // Drops the document translation that the compositions leave on the matrix.
  glPopMatrix();
}

