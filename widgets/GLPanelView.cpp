#include "GLPanelView.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QResizeEvent>
#include <QSurfaceFormat>

// No alpha, accumulation or stencil; a compatibility profile because everything is drawn
// in immediate mode.
QSurfaceFormat GLPanelView::PanelFormat() {
  QSurfaceFormat format = QSurfaceFormat::defaultFormat();
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
  format.setRedBufferSize(8);
  format.setGreenBufferSize(8);
  format.setBlueBufferSize(8);
  format.setAlphaBufferSize(0);
  format.setDepthBufferSize(16);
  format.setStencilBufferSize(0);
  return format;
}

GLPanelView::GLPanelView(QWidget* parent) : QOpenGLWidget(parent) {
  setFormat(PanelFormat());
  // A frame stays in the framebuffer until the next one replaces it, so presenting
  // without drawing and reading back both see the last frame.
  setUpdateBehavior(QOpenGLWidget::PartialUpdate);
  // The panel's handlers follow the pointer with no button held (hover, edge scrolling).
  setMouseTracking(true);
}

void GLPanelView::WarmUpDriver() {
  QOffscreenSurface surface;
  surface.setFormat(PanelFormat());
  surface.create();
  QOpenGLContext context;
  context.setFormat(PanelFormat());
  if (context.create() && context.makeCurrent(&surface)) context.doneCurrent();
}

bool GLPanelView::EnsureContext() {
  if (context() != nullptr) return context()->isValid();
  // The main window makes its context and first textures before it is shown, but Qt
  // creates a QOpenGLWidget's context only when the widget is shown or grabbed. Creating
  // the top-level's native window first gives it the context the window is composed
  // with, so the panel's context shares with it and what is drawn now shows once the
  // window appears; the grab then creates the panel's context and framebuffer.
  window()->winId();
  skipRender_ = true;
  grabFramebuffer();
  skipRender_ = false;
  if (context() == nullptr || !context()->isValid()) return false;
  framebufferSize_ = size() * devicePixelRatio();
  return true;
}

bool GLPanelView::MakeCurrent() {
  if (!EnsureContext()) return false;
  makeCurrent();
  if (QOpenGLContext::currentContext() != context()) return false;
  if (!viewportSet_) {
    // The view keeps the viewport the context got when first made current: the whole
    // panel, in device pixels.
    const QSize device = size() * devicePixelRatio();
    context()->functions()->glViewport(0, 0, device.width(), device.height());
    viewportSet_ = true;
  }
  return true;
}

void GLPanelView::DoneCurrent() {
  if (context() != nullptr) doneCurrent();
}

void GLPanelView::Present() {
  // Inside paintGL Qt composes the frame as soon as paintGL returns.
  if (rendering_ || !isVisible()) return;
  // Drawn outside a paint: show the framebuffer as it is, without drawing again.
  skipRender_ = true;
  repaint();
  skipRender_ = false;
}

void* GLPanelView::Context() { return context(); }

QImage GLPanelView::ReadBack() {
  if (!EnsureContext()) return {};
  return grabFramebuffer();
}

void GLPanelView::initializeGL() {
  // Nothing: InitGL sets the view once the context is current.
}

void GLPanelView::resizeGL(int, int) {
  // The panel keeps its size; Qt sets the device-pixel viewport before every paint.
}

void GLPanelView::paintGL() {
  if (skipRender_ || !OnRender) return;
  rendering_ = true;
  OnRender();
  rendering_ = false;
}

void GLPanelView::resizeEvent(QResizeEvent* event) {
  // Qt 6.4 recreates the framebuffer on every resize event but hands the new one to the
  // window's compositor only when the size changed. A panel whose context was made
  // before it was shown receives a same-size resize when it appears; passing it on
  // would leave the screen showing the dead framebuffer.
  const QSize device = event->size() * devicePixelRatio();
  if (context() != nullptr && device == framebufferSize_) return;
  QOpenGLWidget::resizeEvent(event);
  if (context() != nullptr) framebufferSize_ = device;
}

void GLPanelView::mousePressEvent(QMouseEvent* e) {
  if (OnMousePress) OnMousePress(e);
}
void GLPanelView::mouseMoveEvent(QMouseEvent* e) {
  if (OnMouseMove) OnMouseMove(e);
}
void GLPanelView::mouseReleaseEvent(QMouseEvent* e) {
  if (OnMouseRelease) OnMouseRelease(e);
}
// Qt sends this in place of the second press of a quick double click. The left button's
// double click finishes an outline first; the press it stands for follows, as with any
// button, so the second of two quick clicks stamps, picks or starts a drag.
void GLPanelView::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && OnDoubleClick) OnDoubleClick(e);
  mousePressEvent(e);
}
