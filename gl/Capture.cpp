#include "Capture.h"

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <cstring>
#include <vector>

#include "Clock.h"
#include "CompositionParts.h"
#include "Compositor.h"
#include "ElementPainter.h"
#include "GLFuncs.h"
#include "GLSurface.h"

namespace {

// One document pixel per framebuffer pixel: zoom 1, nothing scrolled, and a target of
// the document's own size, so nothing is centred and elements are culled against the
// document's true edges.
model::ViewTransform CaptureView(const EditorState& state) {
  model::ViewTransform view;
  view.DocWidth = view.PanelWidth = state.Doc.DocWidth;
  view.DocHeight = view.PanelHeight = state.Doc.DocHeight;
  view.Zoom = 1.0f;
  return view;
}

// Where the panel's drawing goes: its framebuffer and viewport, taken before the capture
// binds its own and given back afterwards.
struct PanelTarget {
  GLint framebuffer = 0;
  GLint viewport[4] = {0, 0, 0, 0};
};

// GL rows come bottom-up and packed; the picture wants them top-down in its own stride.
QImage UprightPicture(const std::vector<uint8_t>& rows, int width, int height) {
  QImage picture(width, height, QImage::Format_RGB888);
  const size_t rowBytes = static_cast<size_t>(width) * 3;
  for (int y = 0; y < height; ++y)
    std::memcpy(picture.scanLine(y), rows.data() + static_cast<size_t>(height - 1 - y) * rowBytes,
                rowBytes);
  return picture;
}

}  // namespace

QImage PrintToBMP(EditorState& state, GLSurface* surface) {
  if (state.Doc.DocWidth <= 0 || state.Doc.DocHeight <= 0) return {};
  if (surface == nullptr || !surface->MakeCurrent()) return {};
  QOpenGLContext* context = QOpenGLContext::currentContext();
  if (context == nullptr) return {};
  QOpenGLFunctions* gl = context->functions();

  const int width = state.Doc.DocWidth, height = state.Doc.DocHeight;
  PanelTarget panel;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &panel.framebuffer);
  glGetIntegerv(GL_VIEWPORT, panel.viewport);

  state.View.Capturing = true;

  QImage picture;
  {
    QOpenGLFramebufferObject target(width, height);
    if (target.isValid() && target.bind()) {
      SetProjection(width, height);
      glViewport(0, 0, width, height);
      UploadDirtyTiles(state);
      DrawComposition(state, CaptureView(state), Clock::Milliseconds(), -1);
      glFinish();

      std::vector<uint8_t> rows(static_cast<size_t>(width) * height * 3);
      GLint alignment = 4;
      glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
      glPixelStorei(GL_PACK_ALIGNMENT, 1);
      glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
      glPixelStorei(GL_PACK_ALIGNMENT, alignment);
      picture = UprightPicture(rows, width, height);
      target.release();
    }
    gl->glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(panel.framebuffer));
  }

  SetProjection(state.View.ViewWidth, state.View.ViewHeight);
  glViewport(panel.viewport[0], panel.viewport[1], panel.viewport[2], panel.viewport[3]);
  state.View.Capturing = false;
  return picture;
}

namespace {

// Draws with `draw` into a width x height target cleared to transparent, blending off,
// and reads it back top-down as straight RGBA. The panel's target, viewport and clear
// colour are given back.
template <typename Draw>
QImage DrawAlone(EditorState& state, GLSurface* surface, int width, int height, Draw draw) {
  if (width <= 0 || height <= 0) return {};
  if (surface == nullptr || !surface->MakeCurrent()) return {};
  QOpenGLContext* context = QOpenGLContext::currentContext();
  if (context == nullptr) return {};
  PanelTarget panel;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &panel.framebuffer);
  glGetIntegerv(GL_VIEWPORT, panel.viewport);
  GLfloat clear[4] = {0, 0, 0, 0};
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);

  QImage picture;
  {
    QOpenGLFramebufferObjectFormat format;
    format.setInternalTextureFormat(GL_RGBA8);
    QOpenGLFramebufferObject target(width, height, format);
    if (target.isValid() && target.bind()) {
      SetProjection(width, height);
      glViewport(0, 0, width, height);
      glClearColor(0, 0, 0, 0);
      glClear(GL_COLOR_BUFFER_BIT);
      glDisable(GL_BLEND);
      draw();
      glFinish();
      picture = QImage(width, height, QImage::Format_RGBA8888);
      GLint alignment = 4;
      glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
      glPixelStorei(GL_PACK_ALIGNMENT, 4);  // RGBA rows are always whole words
      std::vector<uint8_t> rows(static_cast<size_t>(width) * height * 4);
      glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
      glPixelStorei(GL_PACK_ALIGNMENT, alignment);
      const size_t rowBytes = static_cast<size_t>(width) * 4;
      for (int y = 0; y < height; ++y)
        std::memcpy(picture.scanLine(y), rows.data() + static_cast<size_t>(height - 1 - y) * rowBytes, rowBytes);
      target.release();
    }
    context->functions()->glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(panel.framebuffer));
  }
  glClearColor(clear[0], clear[1], clear[2], clear[3]);
  SetProjection(state.View.ViewWidth, state.View.ViewHeight);
  glViewport(panel.viewport[0], panel.viewport[1], panel.viewport[2], panel.viewport[3]);
  return picture;
}

}  // namespace

QImage CaptureElement(EditorState& state, GLSurface* surface, const PlacedElement& element, const QRect& area) {
  if (state.Doc.DocWidth <= 0 || state.Doc.DocHeight <= 0 || element.InUse == 0) return {};
  return DrawAlone(state, surface, area.width(), area.height(), [&] {
    UploadPhotoLight(state);
    // The document's origin lies at (-left, -top) of this target.
    ElementPainter painter(state, QuadView{1.0f, area.width(), area.height()}, static_cast<float>(-area.x()),
                           static_cast<float>(-area.y()));
    painter.Draw(element, 255);
  });
}

QImage CaptureLoweredBody(EditorState& state, GLSurface* surface) {
  if (state.Doc.DocWidth <= 0 || state.Doc.DocHeight <= 0) return {};
  const model::ViewTransform view = CaptureView(state);
  return DrawAlone(state, surface, state.Doc.DocWidth, state.Doc.DocHeight, [&] {
    const float lift = static_cast<float>(view.DocHeight) * std::max(state.Doc.LowerAmount, 0.0f) / 5.0f;
    glTranslatef(0.0f, lift, 0.0f);
    DrawLayer(view, state.Doc.SnapshotLayer, 255, 1, lift);
  });
}
