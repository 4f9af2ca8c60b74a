// The picture panel's GL surface: a QOpenGLWidget whose context is the program's one
// rendering context. Drawing happens inside its paint; Present repaints at once, so a
// render tick is synchronous and its frame time is real.
#pragma once

#include <QOpenGLWidget>
#include <QSurfaceFormat>
#include <functional>

#include "GLSurface.h"

class GLPanelView : public QOpenGLWidget, public GLSurface {
  Q_OBJECT
 public:
  explicit GLPanelView(QWidget* parent = nullptr);

  // Called with the context current and the panel's framebuffer bound.
  std::function<void()> OnRender;
  // Mouse events are forwarded to the owner (the panel's handlers). A double click comes
  // as OnDoubleClick (left button only) followed by OnMousePress.
  std::function<void(QMouseEvent*)> OnMousePress, OnMouseMove, OnMouseRelease, OnDoubleClick;

  // GLSurface
  bool MakeCurrent() override;
  void DoneCurrent() override;
  void Present() override;
  void* Context() override;

  // RGB with 24 colour bits, 16 depth bits, double-buffered, compatibility profile.
  static QSurfaceFormat PanelFormat();

  // Loads the GL driver with a throw-away context, so that the first panel made later
  // does not pay for it. The splash calls it while it waits.
  static void WarmUpDriver();

  // Draws one frame now through OnRender and returns what the panel shows.
  QImage ReadBack();

 protected:
  void initializeGL() override;
  void resizeGL(int w, int h) override;
  void paintGL() override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;

 private:
  // Creates the context of a panel that has not been shown yet.
  bool EnsureContext();

  bool rendering_ = false;       // inside paintGL
  bool skipRender_ = false;      // paint only composes what is already in the framebuffer
  bool viewportSet_ = false;     // the first MakeCurrent sets the panel-sized viewport
  QSize framebufferSize_;        // device size the framebuffer was last made for
};
