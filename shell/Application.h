// What every window gets from the program besides the editor state: the dialogs, the
// cursor table and the ways to find the program folder and to end the program. Tests
// hand in scripted dialogs, a temporary folder and a recording Terminate.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "GLFuncs.h"
#include "UserSettings.h"

class Dialogs;
class CursorTable;
namespace audio {
class AudioLibrary;
}

struct AppServices {
  Dialogs& dialogs;
  CursorTable& cursors;
  // The folder of the program file, ending with '/'.
  std::function<std::string()> ProgramFolder;
  // Ends the event loop.
  std::function<void()> Terminate;
  // The music's audio layer, outliving the windows; none plays nothing.
  audio::AudioLibrary* Audio = nullptr;
  // Where the open document is kept against a crash; empty keeps nothing (tests).
  std::string AutosaveFolder;
  // The choices kept between runs; for the run only unless the program gives it a file.
  std::shared_ptr<UserSettings> Settings = std::make_shared<UserSettings>();
  // The picture panel's GL view, once the main editor has made it; the pickers make their
  // textures in it.
  GLViewHandles GLView;
};

// The program's entry, for main(): creates the backdrop with its splash, loads the
// cursors, runs the event loop and closes the language file after it.
int RunRestyler(int argc, char** argv);
