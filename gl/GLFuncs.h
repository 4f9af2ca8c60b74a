// The GL view of the picture panel and the primitives everything else draws with.
// Legacy GL 1.1 in immediate mode with a pixel-exact projection: (0, 0) is the panel's
// top-left pixel, y grows downwards, one unit is one logical pixel.
#pragma once

#include <cstdint>

#include "zmienne.h"

class GLSurface;
class QImage;

// The picture panel's GL view: the surface its context draws into, what PresentView
// swaps (the same surface here) and the one rendering context. They belong to the
// windows, not to the editor's state: the shell keeps them and hands them to the
// windows that draw or make textures.
struct GLViewHandles {
  GLSurface* GLWindowHandle = nullptr;
  void* GLDeviceContext = nullptr;
  void* GLRenderContext = nullptr;
};

inline constexpr int32_t GLFailure = static_cast<int32_t>(0x80004005u);

// The layers' tiles as textures of the current context.
TileTextures& GLTileTextures();

// Makes the surface's context current, keeps it in `gl`, sets the view and enables 2D
// texturing. From then on the state's layers keep their tiles in this context, unless a
// test gave them its own. 0 on success, GLFailure otherwise.
int32_t InitGL(EditorState& state, GLViewHandles& gl, int32_t width, int32_t height, GLSurface* window);
void SetView(EditorState& state, int32_t width, int32_t height);
// The pixel-exact projection of a width x height target, leaving the state alone.
void SetProjection(int32_t width, int32_t height);
void ClearView();
void PresentView(const GLViewHandles& gl);
void ReleaseGL(GLViewHandles& gl);
void SetClearColour(float red, float green, float blue, float alpha);

// Rectangle of w x h centred on (cx, cy), turned by angle radians. Binds no texture.
void DrawRect(uint8_t r, uint8_t g, uint8_t b, uint8_t a, float cx, float cy, float w, float h,
              float angle, bool filled);
// Axis-aligned textured rectangle; t = 0 at its top edge. texture -1 draws nothing.
void DrawTexturedRect(int32_t texture, uint8_t r, uint8_t g, uint8_t b, uint8_t a, float x,
                      float y, float w, float h, float sMax, float tMax);
// The zoom the element primitives scale by and the view extent they cull against.
struct QuadView {
  float Zoom = 1.0f;
  int32_t Width = 0, Height = 0;
};
// The state's own view: its Zoom, ViewWidth and ViewHeight.
QuadView QuadViewOf(const EditorState& state);

// The quad at (X * Zoom + ox, Y * Zoom + oy), cut into eight triangles.
// False, with nothing bound or drawn, when it lies wholly outside the view.
bool DrawElementQuad(const QuadView& view, int32_t texture, const ElementQuad& quad, uint8_t r,
                     uint8_t g, uint8_t b, uint8_t a, float ox, float oy);
void DrawQuadOutline(const QuadView& view, const ElementQuad& quad, uint8_t r, uint8_t g,
                     uint8_t b, uint8_t a, float ox, float oy);
inline bool DrawElementQuad(const EditorState& state, int32_t texture, const ElementQuad& quad,
                            uint8_t r, uint8_t g, uint8_t b, uint8_t a, float ox, float oy) {
  return DrawElementQuad(QuadViewOf(state), texture, quad, r, g, b, a, ox, oy);
}
inline void DrawQuadOutline(const EditorState& state, const ElementQuad& quad, uint8_t r,
                            uint8_t g, uint8_t b, uint8_t a, float ox, float oy) {
  DrawQuadOutline(QuadViewOf(state), quad, r, g, b, a, ox, oy);
}

// A picture with an alpha channel becomes RGBA with its bottom row at t = 0;
// an opaque one RGB with its top row at t = 0.
int32_t TextureFromGraphic(const QImage& picture, bool linear);
// White texels whose alpha is 255 minus the picture's blue byte, bottom row at t = 0.
int32_t TextureFromMask(const QImage& bitmap, bool linear);
// Gives a texture made by the two above back to the card; a negative name is none.
void DeleteTexture(int32_t texture);
