// The open document kept in the user's state folder while the user works, so that a
// crash, a power cut or a hasty exit does not take the work with it. The layers are
// copied a slice per timer tick and packed and written on a thread of their own; a
// normal exit and closing the picture remove the file, so one found at start was left
// by a run that did not end normally. One program at a time keeps it: a second one,
// started while the first runs, leaves the folder alone.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <functional>

#include "Autosave.h"

struct EditorState;

class DocumentAutosave : public QObject {
 public:
  // A tick copies slices of this many bytes for about this long: the frame that waits
  // for it waits a few milliseconds at most, on a quick machine or a loaded one, and
  // the first copy's fresh pages cost time rather than a longer tick.
  static constexpr size_t SliceBytes = size_t{1} << 20;
  static constexpr std::chrono::microseconds SliceTime{4000};
  static constexpr int TickMs = 20;
  // One tick's share of the copy; true when the copy is complete.
  static bool CopyForOneTick(project::DocumentCopy& copy, const EditorState& state, uint64_t version);

  // `version` names the document as its edits have left it; `editOpen` tells that an edit
  // is half-way. Nothing is written before Begin.
  DocumentAutosave(EditorState& state, QString folder, std::function<uint64_t()> version,
                   std::function<bool()> editOpen);
  ~DocumentAutosave() override;

  // False when the folder cannot be made or another running program keeps it.
  bool Active() const { return lockFd_ >= 0; }
  QString FilePath() const { return filePath_; }
  // An autosave left by a run that did not end normally.
  bool LeftBehind() const;
  // Renames it to a dated name beside it; that name, or empty when it could not.
  QString KeepAside();
  // The document is now the autosave just restored: nothing to write until it changes.
  void Adopt();
  // Starts watching the document.
  void Begin();
  // A normal end: waits for a write in flight, then removes the file.
  void Finish();

  // One tick of the work; the timer calls it, tests may too.
  void Tick();
  bool Writing() const { return writer_.Busy(); }

 private:
  void RemoveFile();

  EditorState& state_;
  QString folder_, filePath_;
  std::function<uint64_t()> version_;
  std::function<bool()> editOpen_;
  int lockFd_ = -1;
  QTimer timer_;
  project::AutosavePolicy policy_;
  project::DocumentCopy copy_;
  project::AutosaveWriter writer_;
  uint64_t seen_ = 0;
  uint64_t written_ = 0;  // the version the file holds, or is being written with
  bool removePending_ = false;
};
