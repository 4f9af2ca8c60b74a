// Work kept through a crash: the open document written now and then as a project file
// into the user's state folder, so that a run that did not end normally leaves it behind
// for the next one to offer back. The pieces here decide when to write, where, and under
// which name an unwanted copy is kept aside; they copy the document off the editor's
// layers a slice at a time, and pack and write it on a thread of its own, so the user
// never waits for any of it.
#pragma once

#include <QDateTime>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "ProjectArchive.h"
#include "ProjectDocument.h"

namespace project {

// When the next write is due. The first change after a quiet spell is written soon
// (a burst of quick edits lands in one write); while changes keep coming there is at
// most one write per Interval; a change left pending is written when its time comes,
// even if the editing has stopped by then. Times are milliseconds of a counter that may
// wrap (Clock::Milliseconds).
class AutosavePolicy {
 public:
  static constexpr uint32_t SoonMs = 2000;
  static constexpr uint32_t IntervalMs = 30000;

  // The document is no longer what was last written.
  void Changed(uint32_t now);
  // Nothing needs writing after all (undone back to what was written, or closed).
  void Settled() { pending_ = false; }
  // A write of everything changed so far has begun.
  void Started(uint32_t now);
  bool Pending() const { return pending_; }
  bool Due(uint32_t now) const;

 private:
  bool pending_ = false;
  uint32_t pendingSince_ = 0;
  bool written_ = false;
  uint32_t lastWrite_ = 0;
};

// <state home>/restyler: XDG_STATE_HOME when it is an absolute path (a relative one is
// ignored, as the base directory rules ask), else <home>/.local/state. Empty when
// neither gives an absolute path.
QString AutosaveFolder(const char* xdgStateHome, const char* home);
// Creates the folder (and its parents) readable by the user alone; true when it exists.
bool MakePrivateFolder(const QString& folder);

inline constexpr const char* AutosaveFileName = "autosave.ora";
inline constexpr const char* AutosaveLockName = "autosave.lock";

// Where an autosave the user did not want back is kept, in `folder`:
// autosave-YYYY-MM-DD-HHMMSS.ora after `when`, with -2, -3... added when that name is
// taken, so no earlier one is ever overwritten.
QString KeptAsideName(const QString& folder, const QDateTime& when,
                      const std::function<bool(const QString&)>& exists);

// The document copied off the editor's layers for the writer, a slice at a time: the
// layers change under the user, and copying a large document at once would hold up a
// frame. A copy belongs to one Version of the document; when the version moves on (or
// the size changes) it starts again. While an edit is in progress nothing is copied,
// since the layers are then half-written.
class DocumentCopy {
 public:
  // Forgets any partial copy; the next Continue starts on `version`.
  void Start(uint64_t version);
  bool Started() const { return started_; }
  // Copies about `byteBudget` bytes of layer rows. True once every layer is copied and
  // the document is still at the version the copy began with.
  bool Continue(const EditorState& state, uint64_t version, bool editOpen, size_t byteBudget);
  // The copied document with its records taken from `state` now; the copy is reset.
  // Call only after Continue returned true, before the state changes again.
  ProjectDocument Finish(const EditorState& state);
  uint64_t Version() const { return version_; }

 private:
  void Reset(const EditorState& state);

  bool started_ = false;
  bool sized_ = false;
  uint64_t version_ = 0;
  int32_t width_ = 0, height_ = 0;
  size_t bufferBytes_ = 0;
  size_t layer_ = 0;
  int32_t row_ = 0;
  std::array<std::shared_ptr<uint8_t[]>, LayerEntries.size()> pixels_;
  std::shared_ptr<std::vector<uint8_t>> zeroRow_;
};

// Packs and writes one document at a time on a thread of its own. Destroying it waits
// for a write in flight, which the rename at its end makes whole or leaves undone.
class AutosaveWriter {
 public:
  AutosaveWriter() = default;
  AutosaveWriter(const AutosaveWriter&) = delete;
  AutosaveWriter& operator=(const AutosaveWriter&) = delete;
  ~AutosaveWriter() { Wait(); }

  // False (and nothing started) while an earlier write is still running. The composed
  // picture is left to the photo, which costs nothing to compose.
  bool Start(ProjectDocument document, const QString& path);
  bool Busy() const { return thread_.joinable() && !done_.load(std::memory_order_acquire); }
  void Wait();
  // The result of the last finished write, once.
  std::optional<SaveResult> TakeResult();

 private:
  std::thread thread_;
  std::atomic<bool> done_{false};
  SaveResult result_;
  bool resultTaken_ = true;
};

}  // namespace project
