// The whole work kept: the project saved as an OpenRaster file and opened again exactly,
// the pictures of its own that captions and dropped stickers carry, and the question
// that keeps unsaved edits from being lost. None of it is an undo step.
#pragma once

#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <memory>
#include <vector>

#include "Application.h"
#include "EditTransaction.h"
#include "SavedState.h"

struct EditorState;
struct PlacedElement;
class QWidget;

class ProjectFiles {
 public:
  // `window` is the dialogs' parent.
  ProjectFiles(EditorState& state, model::EditTransaction& edits, model::SavedState& saved,
               AppServices& services, QWidget& window);
  ~ProjectFiles();

  // Asks for a name when told to or when the document has none yet; false when nothing
  // was written (no document, cancelled, refused with its message shown).
  bool Save(bool askName);
  // Replaces the document as accepting a photo does, with a new history, no tool armed
  // and the saved view; false for a refused file, whose message is shown and which
  // changes nothing. The view's ranges for this panel are the caller's.
  bool Open(const QString& path);
  // The work a crashed run left, opened as a project but with no name of its own yet,
  // so saving asks where to keep it.
  bool Restore(const QString& path);

  // A caption or a dropped sticker keeps its picture in a file for the session, so that
  // a saved project carries it; without the file it still works in this session. Its
  // texture is its own, made for it alone, and kept until ReleaseOwnTextures.
  PlacedElement KeepOwnPicture(PlacedElement element, const QImage& picture);
  // Another document has taken this one's place (a photo accepted): neither the document
  // nor the history names its own pictures now. Opening a project does this itself.
  void ReleaseOwnTextures();

  // Before edits could be lost: what the user wants done with them. Nothing to ask is
  // Discard.
  enum class UnsavedAnswer { Save, Discard, Keep };
  UnsavedAnswer AskAboutUnsavedEdits();

 private:
  QTemporaryDir& Pictures();
  void ReleaseTextures(std::vector<int32_t> textures);

  EditorState& state_;
  model::EditTransaction& edits_;
  model::SavedState& saved_;
  AppServices& services_;
  QWidget& window_;
  std::unique_ptr<QTemporaryDir> pictures_;  // own pictures of captions, stickers and opened projects
  // The textures of the document's own pictures. Undo may bring a removed element back,
  // so they stay as long as the document does; released when a photo is accepted or a
  // project opened, or every reopening would leave a texture on the card per caption.
  std::vector<int32_t> ownTextures_;
};
