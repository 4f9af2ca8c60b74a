#include "Compositor.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "GLFuncs.h"

namespace {

constexpr int32_t Tile = TBuffor_Rysowania::TileSize;
constexpr int32_t MaxTiles = TBuffor_Rysowania::MaxTiles;

// Nearest integer, halves to the even neighbour (the default rounding mode), kept to a byte
// so that an opacity outside 0..1 cannot wrap around.
uint8_t RoundToByte(double value) {
  return static_cast<uint8_t>(std::clamp(std::nearbyint(value), 0.0, 255.0));
}

// |sin| scaled to 0..255 and truncated: the blinking grey of outlines and handles.
uint8_t BlinkGrey(uint32_t t, double period) {
  return static_cast<uint8_t>(std::trunc(std::abs(std::sin(t / period) * 255.0)));
}

// Pulsing alpha of the masks: base +- 15 with a period of 2 pi x 250 ms.
uint8_t MaskPulse(uint32_t t, int base) {
  return RoundToByte(std::nearbyint(std::sin(t / 250.0) * 15.0) + base);
}

void NormalBlending() {
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

float ElementOffsetX(const EditorState& state) {
  return state.ViewOffsetX - static_cast<float>(state.ScrollX);
}
float ElementOffsetY(const EditorState& state) {
  return state.ViewOffsetY - static_cast<float>(state.ScrollY);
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

// Half the free space, rounded to a whole panel pixel (halves to the even neighbour, as
// everywhere a real becomes an integer). An offset of x.5, which every even document side
// in the odd-sized panel gave, puts each texel border on a pixel centre: which texel a
// pixel showed was left to the rasteriser's rounding, the first row and column fell
// outside the quads and the last ones sampled the tile margin, a black line. On whole
// pixels every pixel centre lies inside one texel at whole zooms, and the offset is the
// one the pointer mapping uses, so picking stays exact.
float CentringOffset(int32_t viewSize, int32_t docSize, float zoom) {
  const float free = static_cast<float>(viewSize) - static_cast<float>(docSize) * zoom;
  return std::nearbyint(free / 2.0f);
}

void CentreDocument(EditorState& state) {
  state.ViewOffsetX =
      state.ScrollRangeX != 0 ? 0.0f : CentringOffset(state.ViewWidth, state.DocWidth, state.Zoom);
  state.ViewOffsetY =
      state.ScrollRangeY != 0 ? 0.0f : CentringOffset(state.ViewHeight, state.DocHeight, state.Zoom);
}

// The outline being drawn: committed points and the one following the pointer, blinking
// between black and white (blending is off, so the 128 does not show).
void DrawOutline(const EditorState& state, uint32_t t) {
  const int32_t last = std::min(state.OutlineCount + 1,
                                static_cast<int32_t>(state.OutlinePoints.size()) - 1);
  glDisable(GL_TEXTURE_2D);
  glBegin(GL_LINE_STRIP);
  glColor4ub(BlinkGrey(t, 250.0), BlinkGrey(t, 250.0), BlinkGrey(t, 250.0), 128);
  for (int32_t i = 1; i <= last; ++i)
    glVertex2f(static_cast<float>(state.OutlinePoints[i].x) * state.Zoom,
               static_cast<float>(state.OutlinePoints[i].y) * state.Zoom);
  glEnd();
  glEnable(GL_TEXTURE_2D);
}

void TranslateToDocument(const EditorState& state) {
  glTranslatef(ElementOffsetX(state), ElementOffsetY(state), 0.0f);
}

void DrawNormalComposition(EditorState& state, uint32_t t) {
  const bool selecting = state.CurrentGroup == "ZAZNACZANIE";
  TranslateToDocument(state);
  DrawLayer(state, state.PhotoLayer, 255, 1, 0);
  NormalBlending();
  if (!state.PaintLayer.IsEmpty()) state.PaintLayer.UploadTiles(true);
  if (!selecting) DrawLayer(state, state.PaintLayer, RoundToByte(state.PaintOpacity * 255.0), 1, 0);
  if (selecting) DrawLayer(state, state.SelectionMask, MaskPulse(t, 80), 1, 0);
  if (state.CurrentGroup == "LAKIEROWANIE") DrawLayer(state, state.PaintMask, MaskPulse(t, 40), 1, 0);
  // Stickers, lamp trims and captions sit under the photo's second pass, whose alpha is
  // zero only on the body: whatever sticks out of the body is covered again.
  DrawElementGroup(state, GroupStickers);
  DrawElementGroup(state, GroupTrimsAndCaptions);
  if (!selecting) DrawLayer(state, state.PhotoLayer, 255, 1, 0);
  DrawLayer(state, state.TintLayer, RoundToByte(state.TintOpacity * 255.0), 1, 0);
  for (int32_t group : {GroupFuelCaps, GroupDoorHandles, GroupRims, GroupFogLamps, GroupArchTrims})
    DrawElementGroup(state, group);
  glDisable(GL_BLEND);
  DrawElementOverlays(state, state.ActiveElementGroup, t);
  if (!state.Capturing && !state.OutlineClosed && state.OutlineCount > 0) DrawOutline(state, t);
}

void DrawLoweringComposition(const EditorState& state, uint32_t t) {
  const float lift = static_cast<float>(state.DocHeight) * state.LowerAmount / 5.0f;
  const float shift = lift * state.Zoom;
  TranslateToDocument(state);
  const uint8_t mode = model::CodeOf(state.ToolMode);
  if (mode == 35 || mode == 0 || mode == 8 || mode == 9) {
    // The frozen picture shifted down with its top gap filled, the surroundings over it,
    // and the body alone shifted down once more over those.
    glDisable(GL_BLEND);
    glTranslatef(0.0f, shift, 0.0f);
    DrawLayer(state, state.SnapshotLayer, 255, 1, lift);
    glTranslatef(0.0f, -shift, 0.0f);
    NormalBlending();
    DrawLayer(state, state.SurroundLayer, 255, 1, 0);
    glTranslatef(0.0f, shift, 0.0f);
    DrawLayer(state, state.SnapshotLayer, 255, 1, lift);
    glDisable(GL_BLEND);
  } else {
    // Editing the body mask: the body brightens and dims additively.
    glDisable(GL_BLEND);
    DrawLayer(state, state.SnapshotLayer, 255, 1, 0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    DrawLayer(state, state.SnapshotLayer, RoundToByte((std::sin(t / 250.0) * 0.15 + 0.3) * 255.0),
              1, 0);
    glDisable(GL_BLEND);
    if (state.OutlineCount > 0) DrawOutline(state, t);
  }
}

// Cross product of (p2 - p1) and (p3 - p1), as a single-precision value.
float Cross(PointF p1, PointF p2, PointF p3) {
  const float value = p1.x * (p2.y - p3.y) + p2.x * (p3.y - p1.y) + p3.x * (p1.y - p2.y);
  return value;
}

int Sign(float value) { return (value > 0.0f) - (value < 0.0f); }

// A point on an edge line gives sign 0 and so is outside, whatever side the corner lies.
bool PointInTriangle(PointF a, PointF b, PointF c, PointF p) {
  return Sign(Cross(a, b, p)) == Sign(Cross(a, b, c)) &&
         Sign(Cross(b, c, p)) == Sign(Cross(b, c, a)) &&
         Sign(Cross(c, a, p)) == Sign(Cross(c, a, b));
}

}  // namespace

void DrawComposition(EditorState& state, uint32_t t) {
  ClearView();
  glDisable(GL_BLEND);
  DrawBackdrop(state);
  CentreDocument(state);
  if (!state.MouseIsDown) state.SelectedElement = -1;
  glPushMatrix();
  if (state.CurrentGroup != "OBNI" && state.CurrentGroup != "KONIEC")
    DrawNormalComposition(state, t);
  else
    DrawLoweringComposition(state, t);
  glPopMatrix();
}

void DrawLayer(const EditorState& state, const TBuffor_Rysowania& layer, uint8_t alpha,
               float brightness, float lift) {
  // Whole document rows cut off at the bottom, so the lifted picture ends where the
  // unlifted one does.
  const double rows = lift > 0.0f ? std::ceil(static_cast<double>(lift)) : 0.0;
  const int32_t cut = static_cast<int32_t>(std::min(rows, double{Tile * MaxTiles + 1}));
  const uint8_t grey = RoundToByte(brightness * 255.0);
  const float size = static_cast<float>(Tile) * state.Zoom;
  const int32_t width = std::clamp(state.DocWidth, 0, Tile * MaxTiles);
  const int32_t height = std::clamp(state.DocHeight - cut, 0, Tile * MaxTiles);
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
    const float stripY = -lift * state.Zoom, stripH = lift * state.Zoom;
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

void DrawElementGroup(const EditorState& state, int32_t group) {
  glPushMatrix();
  glLoadIdentity();  // the element primitive applies the offset itself
  const int32_t count = LiveElementCount(state);
  for (int32_t i = 0; i < count; ++i) {
    const PlacedElement& element = state.PlacedElements[i];
    if (element.InUse == 0 || element.Group != group) continue;
    const uint32_t colour = element.Colour.Colour;
    DrawElementQuad(state, element.Texture, element.Corners, colour & 0xFF, (colour >> 8) & 0xFF,
                    (colour >> 16) & 0xFF, element.Alpha, ElementOffsetX(state),
                    ElementOffsetY(state));
  }
  glPopMatrix();
}

void DrawElementOverlays(EditorState& state, int32_t group, uint32_t t) {
  glPushMatrix();
  glLoadIdentity();
  const float ox = ElementOffsetX(state), oy = ElementOffsetY(state);
  const int32_t count = LiveElementCount(state);
  for (int32_t i = 0; i < count; ++i) {
    const PlacedElement& element = state.PlacedElements[i];
    if (element.InUse == 0 || element.Group != group || state.Capturing) continue;
    if (state.ToolMode == model::ToolMode::ModeElementCorner) {
      // Corner editing: every corner gets a blinking handle; the first corner within
      // sqrt(70) panel pixels of the pointer is picked.
      glBindTexture(GL_TEXTURE_2D, 0);
      glDisable(GL_TEXTURE_2D);
      DrawQuadOutline(state, element.Corners, 255, 255, 255, 255, ox, oy);
      const uint8_t pr = BlinkGrey(t, 300.0), pg = BlinkGrey(t, 300.0), pb = BlinkGrey(t, 300.0);
      for (int32_t k = 1; k <= 4; ++k) {
        const ElementCorner& corner = element.Corners[k - 1];
        const float cx = corner.X * state.Zoom + ox, cy = corner.Y * state.Zoom + oy;
        DrawRect(pr, pg, pb, 150, cx, cy, 5, 5, 0, false);
        const float dx = cx - static_cast<float>(state.MouseX);
        const float dy = cy - static_cast<float>(state.MouseY);
        if (state.SelectedElement == -1 && dx * dx + dy * dy < 70.0f) {
          state.SelectedElement = i;
          state.SelectedCorner = k;
        }
      }
      glEnable(GL_TEXTURE_2D);
    } else {
      const PointF pointer{static_cast<float>(state.MouseX + state.ScrollX) - state.ViewOffsetX,
                           static_cast<float>(state.MouseY + state.ScrollY) - state.ViewOffsetY};
      if (state.SelectedElement == -1 && PointInQuad(element.Corners, state.Zoom, pointer)) {
        state.SelectedElement = i;
        glBindTexture(GL_TEXTURE_2D, 0);
        glDisable(GL_TEXTURE_2D);
        DrawQuadOutline(state, element.Corners, 255, 255, 255, 255, ox, oy);
        glEnable(GL_TEXTURE_2D);
      }
    }
  }
  glPopMatrix();
}

bool PointInQuad(const ElementQuad& quad, float zoom, PointF p) {
  PointF c[4];
  for (int k = 0; k < 4; ++k) c[k] = {quad[k].X * zoom, quad[k].Y * zoom};
  return PointInTriangle(c[0], c[1], c[2], p) || PointInTriangle(c[3], c[0], c[2], p);
}
