// The program-wide editor state, split by what it is: the document (what undo and the
// project file copy), the view of it, the tools' scratch and the music player's state,
// beside what the program loads once (folder, language, catalogue, colour templates).
// One EditorState is owned by the application and handed to every window by reference,
// so a test builds its own and nothing hides in globals.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CatalogueRecords.h"
#include "DocumentState.h"
#include "ToolMode.h"
#include "ToolScratch.h"
#include "ViewState.h"
#include "dbuff.h"

class IniFile;

// The background music's place in its play list and the exit fade.
struct MusicState {
  float Volume = 0.0f;
  int32_t TrackIndex = -1;
  bool MusicStopped = false;
  int32_t FadeCounter = 100;  // steps of the exit fade still to go
};

struct EditorState {
  EditorState() = default;
  EditorState(const EditorState&) = delete;
  EditorState& operator=(const EditorState&) = delete;

  DocumentState Doc;
  ViewState View;
  ToolScratch Tools;
  MusicState Music;

  // Colour templates, set once while the main window is built.
  ColourChoice StartColour{0, 0, 0, 0, 0, 0, 0};
  ColourChoice ElementColourDefault{0, 0, 0, 0, 0, 0, 0};

  std::vector<CatalogueGroup> Catalogue;

  // Files
  std::string PictureFileName;
  std::string AppDir;  // program folder, always ending with '/'
  std::shared_ptr<IniFile> LangFile;
};

// Sets the two colour templates; the main window does this once while it is built.
void SetColourTemplates(EditorState& state);
