#include "Application.h"

#include <QApplication>
#include <QSurfaceFormat>

#include "AppPaths.h"
#include "Cursors.h"
#include "Dialogs.h"
#include "FormBack.h"
#include "zmienne.h"

namespace {
// A double-buffered RGBA context with a 16-bit depth buffer, legacy GL allowed.
void RequestGLFormat() {
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
  format.setRedBufferSize(8);
  format.setGreenBufferSize(8);
  format.setBlueBufferSize(8);
  format.setDepthBufferSize(16);
  QSurfaceFormat::setDefaultFormat(format);
}
}  // namespace

int RunRestyler(int argc, char** argv) {
  RequestGLFormat();
  QApplication app(argc, argv);
  QApplication::setApplicationName("Restyler");

  EditorState state;
  QtDialogs dialogs;
  CursorTable cursors;
  AppServices services{dialogs, cursors, [] { return ProgramFolder(); },
                       [] { QApplication::quit(); }};

  TFormBack formBack(state, services);
  formBack.show();
  cursors.LoadFrom(QString::fromStdString(ProgramFolder()));

  const int result = app.exec();
  state.LangFile.reset();
  return result;
}
