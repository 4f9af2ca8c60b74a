#include "GLFuncs.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "GLSurface.h"
#include "TexturePixels.h"

int32_t InitGL(EditorState& state, GLViewHandles& gl, int32_t width, int32_t height, GLSurface* window) {
  if (window == nullptr || !window->MakeCurrent()) return GLFailure;
  gl.GLWindowHandle = window;
  gl.GLDeviceContext = window;
  gl.GLRenderContext = window->Context();
  if (state.Doc.LayerShared.Tiles == nullptr) state.Doc.LayerShared.Tiles = &GLTileTextures();
  SetView(state, width, height);
  glEnable(GL_TEXTURE_2D);
  return 0;
}

void SetView(EditorState& state, int32_t width, int32_t height) {
  state.View.ViewWidth = width;
  state.View.ViewHeight = height;
  SetProjection(width, height);
}

void SetProjection(int32_t width, int32_t height) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // Logical pixels: on a high-density screen the viewport is in device pixels and this
  // projection stretches the same coordinates over it.
  gluOrtho2D(0.0, width, height, 0.0);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void ClearView() {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();
}

void PresentView(const GLViewHandles& gl) {
  glFlush();
  if (gl.GLDeviceContext != nullptr && gl.GLWindowHandle != nullptr) gl.GLWindowHandle->Present();
}

void ReleaseGL(GLViewHandles& gl) {
  if (gl.GLWindowHandle != nullptr) gl.GLWindowHandle->DoneCurrent();
  // The context itself belongs to the panel and goes with it; from here on nothing
  // refers to it, so nothing presents into it.
  gl.GLRenderContext = nullptr;
  gl.GLDeviceContext = nullptr;
}

void SetClearColour(float red, float green, float blue, float alpha) {
  glClearColor(red, green, blue, alpha);
}

void DrawRect(uint8_t r, uint8_t g, uint8_t b, uint8_t a, float cx, float cy, float w, float h,
              float angle, bool filled) {
  glPushMatrix();
  glPolygonMode(GL_FRONT_AND_BACK, filled ? GL_FILL : GL_LINE);
  const float phi = angle - 3.0f * std::numbers::pi_v<float> / 4.0f;
  const float s = std::numbers::sqrt2_v<float> * std::sin(phi);
  const float c = std::numbers::sqrt2_v<float> * std::cos(phi);
  const float hw = w / 2.0f, hh = h / 2.0f;
  glBegin(GL_POLYGON);
  glColor4ub(r, g, b, a);
  glVertex2f(cx - hw * s, cy + hh * c);
  glVertex2f(cx + hw * c, cy + hh * s);
  glVertex2f(cx + hw * s, cy - hh * c);
  glVertex2f(cx - hw * c, cy - hh * s);
  glEnd();
  if (!filled) glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glPopMatrix();
}

void DrawTexturedRect(int32_t texture, uint8_t r, uint8_t g, uint8_t b, uint8_t a, float x,
                      float y, float w, float h, float sMax, float tMax) {
  if (texture == -1) return;
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
  glPushMatrix();
  glBegin(GL_POLYGON);
  glColor4ub(r, g, b, a);
  glTexCoord2f(0.0f, tMax);
  glVertex2f(x, y + h);
  glTexCoord2f(sMax, tMax);
  glVertex2f(x + w, y + h);
  glTexCoord2f(sMax, 0.0f);
  glVertex2f(x + w, y);
  glTexCoord2f(0.0f, 0.0f);
  glVertex2f(x, y);
  glEnd();
  glPopMatrix();
}

namespace {

// A quad that touches an edge still counts as inside.
bool QuadOutsideView(const QuadView& view, const ElementQuad& quad, float ox, float oy) {
  const auto [minX, maxX] = std::minmax({quad[0].X, quad[1].X, quad[2].X, quad[3].X});
  const auto [minY, maxY] = std::minmax({quad[0].Y, quad[1].Y, quad[2].Y, quad[3].Y});
  const float zoom = view.Zoom;
  return minX * zoom + ox > static_cast<float>(view.Width) ||
         minY * zoom + oy > static_cast<float>(view.Height) || maxX * zoom + ox < 0.0f ||
         maxY * zoom + oy < 0.0f;
}

ElementCorner Midpoint(const ElementCorner& a, const ElementCorner& b) {
  return {(a.X + b.X) / 2.0f, (a.Y + b.Y) / 2.0f, (a.U + b.U) / 2.0f, (a.V + b.V) / 2.0f};
}

void QuadVertex(const ElementCorner& corner, float zoom, float ox, float oy) {
  glTexCoord2f(corner.U, corner.V);
  glVertex2f(corner.X * zoom + ox, corner.Y * zoom + oy);
}

}  // namespace

QuadView QuadViewOf(const EditorState& state) {
  return {state.View.Zoom, state.View.ViewWidth, state.View.ViewHeight};
}

bool DrawElementQuad(const QuadView& view, int32_t texture, const ElementQuad& quad, uint8_t r,
                     uint8_t g, uint8_t b, uint8_t a, float ox, float oy) {
  if (QuadOutsideView(view, quad, ox, oy)) return false;
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
  glPushMatrix();
  const ElementCorner& c0 = quad[0];
  const ElementCorner& c1 = quad[1];
  const ElementCorner& c2 = quad[2];
  const ElementCorner& c3 = quad[3];
  const ElementCorner m01 = Midpoint(c0, c1), m12 = Midpoint(c1, c2);
  const ElementCorner m23 = Midpoint(c2, c3), m03 = Midpoint(c0, c3);
  // The centre is the mean of the corners, not of the midpoints' midpoints, so a distorted
  // quad shows the middle of its picture at the middle of its corners.
  const ElementCorner q{(c0.X + c1.X + c2.X + c3.X) / 4.0f, (c0.Y + c1.Y + c2.Y + c3.Y) / 4.0f,
                        (c0.U + c1.U + c2.U + c3.U) / 4.0f, (c0.V + c1.V + c2.V + c3.V) / 4.0f};
  const float zoom = view.Zoom;
  const auto vertex = [&](const ElementCorner& corner) { QuadVertex(corner, zoom, ox, oy); };

  glBegin(GL_TRIANGLES);
  glColor4ub(r, g, b, a);
  for (const auto& [corner, first, second] :
       {std::tuple{c0, m01, m03}, std::tuple{c1, m01, m12}, std::tuple{c3, m03, m23},
        std::tuple{c2, m12, m23}}) {
    vertex(corner);
    vertex(first);
    vertex(second);
  }
  glEnd();

  glBegin(GL_TRIANGLE_FAN);
  glColor4ub(r, g, b, a);
  for (const ElementCorner& corner : {q, m01, m03, m23, m12, m01}) vertex(corner);
  glEnd();

  glPopMatrix();
  return true;
}

void DrawQuadOutline(const QuadView& view, const ElementQuad& quad, uint8_t r, uint8_t g,
                     uint8_t b, uint8_t a, float ox, float oy) {
  if (QuadOutsideView(view, quad, ox, oy)) return;
  glPushMatrix();
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  glBegin(GL_POLYGON);
  glColor4ub(r, g, b, a);
  for (const ElementCorner& corner : quad) glVertex2f(corner.X * view.Zoom + ox,
                                                       corner.Y * view.Zoom + oy);
  glEnd();
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glPopMatrix();
}

namespace {

// Generates and binds a texture with the makers' filtering and wrapping and uploads the
// pixels. Sides need not be powers of two: every GL from 2.0 on (and so every context the
// panel can get) takes any size, so a picture is uploaded as it is, never scaled or padded.
int32_t UploadTexture(const TexturePixels& pixels, bool linear) {
  GLuint name = 0;
  glGenTextures(1, &name);
  if (name == 0) return -1;  // no current context
  glBindTexture(GL_TEXTURE_2D, name);
  const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  // Clamp to the edge texel: GL 1.1's plain clamp would blend a linearly filtered edge
  // with the black border colour and draw dark seams between the backdrop's tiles.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (pixels.Width > 0 && pixels.Height > 0) {
    // Rows are packed without padding; 3-byte rows of any width need alignment 1.
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLenum format = pixels.Components == 4 ? GL_RGBA : GL_RGB;
    glTexImage2D(GL_TEXTURE_2D, 0, pixels.Components, pixels.Width, pixels.Height, 0, format,
                 GL_UNSIGNED_BYTE, pixels.Bytes.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
  }
  return static_cast<int32_t>(name);
}

}  // namespace

int32_t TextureFromGraphic(const QImage& picture, bool linear) {
  return UploadTexture(PixelsFromGraphic(picture), linear);
}

int32_t TextureFromMask(const QImage& bitmap, bool linear) {
  return UploadTexture(PixelsFromMask(bitmap), linear);
}

void DeleteTexture(int32_t texture) {
  if (texture < 0) return;
  const GLuint name = static_cast<GLuint>(texture);
  glDeleteTextures(1, &name);
}
