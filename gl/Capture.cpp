#include "Capture.h"

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <cstring>
#include <vector>

#include "Clock.h"
#include "Compositor.h"
#include "GLFuncs.h"
#include "GLSurface.h"

namespace {

// One document pixel per framebuffer pixel: zoom 1, nothing scrolled, and a target of
// the document's own size, so nothing is centred and elements are culled against the
// document's true edges.
model::ViewTransform CaptureView(const EditorState& state) {
  model::ViewTransform view;
  view.DocWidth = view.PanelWidth = state.DocWidth;
  view.DocHeight = view.PanelHeight = state.DocHeight;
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

QImage PrintToBMP(EditorState& state) {
  if (state.DocWidth <= 0 || state.DocHeight <= 0) return {};
  if (state.GLWindowHandle == nullptr || !state.GLWindowHandle->MakeCurrent()) return {};
  QOpenGLContext* context = QOpenGLContext::currentContext();
  if (context == nullptr) return {};
  QOpenGLFunctions* gl = context->functions();

  const int width = state.DocWidth, height = state.DocHeight;
  PanelTarget panel;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &panel.framebuffer);
  glGetIntegerv(GL_VIEWPORT, panel.viewport);

  state.Capturing = true;

  QImage picture;
  {
    QOpenGLFramebufferObject target(width, height);
    if (target.isValid() && target.bind()) {
      SetProjection(width, height);
      glViewport(0, 0, width, height);
      UploadDirtyPaintTiles(state);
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

  SetProjection(state.ViewWidth, state.ViewHeight);
  glViewport(panel.viewport[0], panel.viewport[1], panel.viewport[2], panel.viewport[3]);
  state.Capturing = false;
  return picture;
}
