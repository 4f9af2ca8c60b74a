#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "CompositionParts.h"
#include "GLFuncs.h"

namespace {

constexpr int32_t Tile = TBuffor_Rysowania::TileSize;
constexpr int32_t MaxTiles = TBuffor_Rysowania::MaxTiles;

}  // namespace

using model::ViewTransform;

QuadView QuadViewOf(const ViewTransform& view) {
  return {view.Zoom, view.PanelWidth, view.PanelHeight};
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


// Frames and handles are placed on the panel by the view; lines are drawn under the
// document's translation, which the compositions leave in place for them.
void DrawOverlay(const ViewTransform& view, const std::vector<tools::OverlayShape>& overlay) {
  if (overlay.empty()) return;
  using Kind = tools::OverlayShape::Kind;
  glBindTexture(GL_TEXTURE_2D, 0);
  glDisable(GL_TEXTURE_2D);
  for (const tools::OverlayShape& shape : overlay) {
    const tools::OverlayColour& c = shape.Colour;
    switch (shape.Shape) {
      case Kind::QuadOutline:
      case Kind::Handle: {
        glPushMatrix();
        glLoadIdentity();
        if (shape.Shape == Kind::QuadOutline) {
          DrawQuadOutline(QuadViewOf(view), shape.Quad, c.R, c.G, c.B, c.A, OriginX(view), OriginY(view));
        } else {
          const PointF at = view.DocumentToPanel(shape.At.x, shape.At.y);
          DrawRect(c.R, c.G, c.B, c.A, at.x, at.y, 5, 5, 0, false);
        }
        glPopMatrix();
        break;
      }
      case Kind::LineStrip:
        glBegin(GL_LINE_STRIP);
        glColor4ub(c.R, c.G, c.B, c.A);
        for (const PointF& p : shape.Points) glVertex2f(p.x * view.Zoom, p.y * view.Zoom);
        glEnd();
        break;
    }
  }
  glEnable(GL_TEXTURE_2D);
}
