/*
 * Passes the GL widget's paint and mouse events to callbacks assigned from outside; with no
 * callback set, the event ends here. The base mouse handlers are not called, so Qt offers nothing
 * to the parent unless a callback ignores the event.
 */
#include "GLPanelView.h"
GLPanelView::GLPanelView(QWidget* parent) : QOpenGLWidget(parent) {}
bool GLPanelView::MakeCurrent() { return false; }
void GLPanelView::DoneCurrent() {}
void GLPanelView::Present() {}
void* GLPanelView::Context() { return nullptr; }
QImage GLPanelView::ReadBack() { return {}; }
void GLPanelView::initializeGL() {}
void GLPanelView::resizeGL(int, int) {}
void GLPanelView::paintGL() { if (OnRender) OnRender(); }
void GLPanelView::mousePressEvent(QMouseEvent* e) { if (OnMousePress) OnMousePress(e); }
void GLPanelView::mouseMoveEvent(QMouseEvent* e) { if (OnMouseMove) OnMouseMove(e); }
void GLPanelView::mouseReleaseEvent(QMouseEvent* e) { if (OnMouseRelease) OnMouseRelease(e); }
void GLPanelView::mouseDoubleClickEvent(QMouseEvent* e) { if (OnDoubleClick) OnDoubleClick(e); }
