#include "Compositor.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "CompositionParts.h"
#include "GLFuncs.h"
#include "LoweringComposition.h"

namespace {

constexpr int32_t Tile = TBuffor_Rysowania::TileSize;
constexpr int32_t MaxTiles = TBuffor_Rysowania::MaxTiles;

// |sin| scaled to 0..255 and truncated: the blinking grey of outlines and handles.
uint8_t BlinkGrey(uint32_t t, double period) {
  return static_cast<uint8_t>(std::trunc(std::abs(std::sin(t / period) * 255.0)));
}

// Pulsing alpha of the masks: base +- 15 with a period of 2 pi x 250 ms.
uint8_t MaskPulse(uint32_t t, int base) {
  return RoundToByte(std::nearbyint(std::sin(t / 250.0) * 15.0) + base);
}

using model::ViewTransform;

QuadView QuadViewOf(const ViewTransform& view) {
  return {view.Zoom, view.PanelWidth, view.PanelHeight};
}

// Live elements: entries 0 .. PlacedLast, never beyond what the list holds.
int32_t LiveElementCount(const EditorState& state) {
  return std::clamp(state.PlacedLast + 1, 0, static_cast<int32_t>(state.PlacedElements.size()));
}

void DrawBackdrop(const EditorState& state) {
  const float corners[4][2] = {{0, 0}, {512, 0}, {0, 512}, {512, 512}};
  for (int k = 0; k < 4; ++k)
    DrawTexturedRect(state.BackdropTextures[k], 255, 255, 255, 255, corners[k][0], corners[k][1],
                     512, 512, 1, 1);
}

void DrawElementGroup(const EditorState& state, const ViewTransform& view, int32_t group) {
  glPushMatrix();
  glLoadIdentity();  // the element primitive applies the offset itself
  const int32_t count = LiveElementCount(state);
  for (int32_t i = 0; i < count; ++i) {
    const PlacedElement& element = state.PlacedElements[i];
    if (element.InUse == 0 || element.Group != group) continue;
    const uint32_t colour = element.Colour.Colour;
    DrawElementQuad(QuadViewOf(view), element.Texture, element.Corners, colour & 0xFF,
                    (colour >> 8) & 0xFF, (colour >> 16) & 0xFF, element.Alpha, OriginX(view),
                    OriginY(view));
  }
  glPopMatrix();
}

void WhiteOutline(const ViewTransform& view, const ElementQuad& quad) {
  glBindTexture(GL_TEXTURE_2D, 0);
  glDisable(GL_TEXTURE_2D);
  DrawQuadOutline(QuadViewOf(view), quad, 255, 255, 255, 255, OriginX(view), OriginY(view));
}

// The edited group's corner handles in corner mode, otherwise the hover outline of the
// element the tick found under the pointer. Nothing while capturing.
void DrawElementOverlays(const EditorState& state, const ViewTransform& view, int32_t group,
                         int32_t hoverOutlined, uint32_t t) {
  if (state.Capturing) return;
  glPushMatrix();
  glLoadIdentity();
  const int32_t count = LiveElementCount(state);
  if (state.ToolMode == model::ToolMode::ModeElementCorner) {
    const uint8_t pr = BlinkGrey(t, 300.0), pg = BlinkGrey(t, 300.0), pb = BlinkGrey(t, 300.0);
    for (int32_t i = 0; i < count; ++i) {
      const PlacedElement& element = state.PlacedElements[i];
      if (element.InUse == 0 || element.Group != group) continue;
      WhiteOutline(view, element.Corners);
      for (const ElementCorner& corner : element.Corners) {
        const PointF c = view.DocumentToPanel(corner.X, corner.Y);
        DrawRect(pr, pg, pb, 150, c.x, c.y, 5, 5, 0, false);
      }
      glEnable(GL_TEXTURE_2D);
    }
  } else if (hoverOutlined >= 0 && hoverOutlined < count) {
    const PlacedElement& element = state.PlacedElements[hoverOutlined];
    if (element.InUse != 0 && element.Group == group) {
      WhiteOutline(view, element.Corners);
      glEnable(GL_TEXTURE_2D);
    }
  }
  glPopMatrix();
}

void DrawNormalComposition(const EditorState& state, const ViewTransform& view, uint32_t t,
                           int32_t hoverOutlined) {
  const bool selecting = state.CurrentGroup == "ZAZNACZANIE";
  TranslateToDocument(view);
  DrawLayer(view, state.PhotoLayer, 255, 1, 0);
  NormalBlending();
  if (!selecting) DrawLayer(view, state.PaintLayer, RoundToByte(state.PaintOpacity * 255.0), 1, 0);
  if (selecting) DrawLayer(view, state.SelectionMask, MaskPulse(t, 80), 1, 0);
  if (state.CurrentGroup == "LAKIEROWANIE") DrawLayer(view, state.PaintMask, MaskPulse(t, 40), 1, 0);
  // Stickers, lamp trims and captions sit under the photo's second pass, whose alpha is
  // zero only on the body: whatever sticks out of the body is covered again.
  DrawElementGroup(state, view, GroupStickers);
  DrawElementGroup(state, view, GroupTrimsAndCaptions);
  if (!selecting) DrawLayer(view, state.PhotoLayer, 255, 1, 0);
  DrawLayer(view, state.TintLayer, RoundToByte(state.TintOpacity * 255.0), 1, 0);
  for (int32_t group : {GroupFuelCaps, GroupDoorHandles, GroupRims, GroupFogLamps, GroupArchTrims})
    DrawElementGroup(state, view, group);
  glDisable(GL_BLEND);
  DrawElementOverlays(state, view, state.ActiveElementGroup, hoverOutlined, t);
  if (!state.Capturing && !state.OutlineClosed && state.OutlineCount > 0)
    DrawOutline(state, view, t);
}

}  // namespace

// The outline being drawn: committed points and the one following the pointer, blinking
// between black and white (blending is off, so the 128 does not show).
void DrawOutline(const EditorState& state, const model::ViewTransform& view, uint32_t t) {
  const int32_t last = std::min(state.OutlineCount + 1,
                                static_cast<int32_t>(state.OutlinePoints.size()) - 1);
  glDisable(GL_TEXTURE_2D);
  glBegin(GL_LINE_STRIP);
  glColor4ub(BlinkGrey(t, 250.0), BlinkGrey(t, 250.0), BlinkGrey(t, 250.0), 128);
  for (int32_t i = 1; i <= last; ++i)
    glVertex2f(static_cast<float>(state.OutlinePoints[i].x) * view.Zoom,
               static_cast<float>(state.OutlinePoints[i].y) * view.Zoom);
  glEnd();
  glEnable(GL_TEXTURE_2D);
}

void UploadDirtyPaintTiles(EditorState& state) {
  if (!state.PaintLayer.IsEmpty()) state.PaintLayer.UploadTiles(true);
}

void DrawComposition(const EditorState& state, const ViewTransform& view, uint32_t t,
                     int32_t hoverOutlined) {
  ClearView();
  glDisable(GL_BLEND);
  DrawBackdrop(state);
  glPushMatrix();
  if (state.ShowingBefore && !state.Capturing) {
    // The photo's colours alone, opaque: the document as it was accepted.
    TranslateToDocument(view);
    DrawLayer(view, state.PhotoLayer, 255, 1, 0);
  } else if (state.CurrentGroup != "OBNI" && state.CurrentGroup != "KONIEC")
    DrawNormalComposition(state, view, t, hoverOutlined);
  else
    DrawLoweringComposition(state, view, t);
  glPopMatrix();
}

void DrawLayer(const ViewTransform& view, const TBuffor_Rysowania& layer, uint8_t alpha,
               float brightness, float lift) {
  // Whole document rows cut off at the bottom, so the lifted picture ends where the
  // unlifted one does.
  const double rows = lift > 0.0f ? std::ceil(static_cast<double>(lift)) : 0.0;
  const int32_t cut = static_cast<int32_t>(std::min(rows, double{Tile * MaxTiles + 1}));
  const uint8_t grey = RoundToByte(brightness * 255.0);
  const float size = static_cast<float>(Tile) * view.Zoom;
  const int32_t width = std::clamp(view.DocWidth, 0, Tile * MaxTiles);
  const int32_t height = std::clamp(view.DocHeight - cut, 0, Tile * MaxTiles);
  const int32_t nX = width / Tile, nY = height / Tile;
  const float fw = static_cast<float>(width % Tile) / Tile;
  const float fh = static_cast<float>(height % Tile) / Tile;

  const auto draw = [&](int32_t tx, int32_t ty, float x, float y, float w, float h, float s,
                        float tExtent) {
    DrawTexturedRect(layer.Textures[tx * MaxTiles + ty], grey, grey, grey, alpha, x, y, w, h, s,
                     tExtent);
  };

  if (cut > 0) {
    // The top fill strip: the first 2.56 texel rows stretched over the gap above the
    // picture, which the caller's downward shift opens.
    const float stripY = -lift * view.Zoom, stripH = lift * view.Zoom;
    for (int32_t tx = 0; tx < nX; ++tx) draw(tx, 0, tx * size, stripY, size, stripH, 1, 0.01f);
    if (fw > 0 && nX < MaxTiles) draw(nX, 0, nX * size, stripY, size * fw, stripH, fw, 0.01f);
  }
  for (int32_t tx = 0; tx < nX; ++tx)
    for (int32_t ty = 0; ty < nY; ++ty) draw(tx, ty, tx * size, ty * size, size, size, 1, 1);
  // Partial tiles are drawn with partial extents, so the tile margin never shows.
  if (fh > 0)
    for (int32_t tx = 0; tx < nX; ++tx) draw(tx, nY, tx * size, nY * size, size, size * fh, 1, fh);
  if (fw > 0)
    for (int32_t ty = 0; ty < nY; ++ty) draw(nX, ty, nX * size, ty * size, size * fw, size, fw, 1);
  if (fw > 0 && fh > 0) draw(nX, nY, nX * size, nY * size, size * fw, size * fh, fw, fh);
}

