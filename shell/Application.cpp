#include "Application.h"

#include <QApplication>
#include <QFileInfo>
#include <QStringList>
#include <QSurfaceFormat>

#include <cstdlib>

#include "AppPaths.h"
#include "Autosave.h"
#include "Cursors.h"
#include "Dialogs.h"
#include "EditTransaction.h"
#include "FormBack.h"
#include "GLPanelView.h"
#include "SdlMixerAudio.h"
#include "Theme.h"
#include "zmienne.h"

int RunRestyler(int argc, char** argv) {
  QSurfaceFormat::setDefaultFormat(GLPanelView::PanelFormat());
  QApplication app(argc, argv);
  QApplication::setApplicationName("Restyler");
  ApplyProgramTheme();

  EditorState state;
  model::EditTransaction edits(state);
  QtDialogs dialogs;
  CursorTable cursors;
  // Ends the event loop outright. Qt 6's quit() first asks every window to close, and the
  // backdrop refuses the window manager's close (it asks as "X2" does), so a quit would be
  // dropped and the program would linger on a black screen.
  AppServices services{dialogs, cursors, [] { return ProgramFolder(); },
                       [] { QCoreApplication::exit(0); }};
  // Bound before the windows exist and released after they have gone.
  const std::unique_ptr<audio::AudioLibrary> audioLibrary = audio::BindSdlMixer();
  services.Audio = audioLibrary.get();
  services.AutosaveFolder =
      project::AutosaveFolder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")).toStdString();
  services.Settings =
      std::make_shared<UserSettings>(UserSettingsPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")));

  TFormBack formBack(state, edits, services);
  // Desktops pass the file to open as the one argument (the menu entry's "%f").
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() > 1) formBack.PhotoAtStart = QFileInfo(arguments[1]).absoluteFilePath();
  formBack.show();
  cursors.LoadFrom(QString::fromStdString(ProgramFolder()));

  const int result = app.exec();
  // Every way out ends the event loop; only a crash or a kill skips this.
  formBack.FinishAutosave();
  state.LangFile.reset();
  return result;
}
