#include "Autosave.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>

#include "HugePages.h"

namespace project {

namespace {

// A layer's copy. Fresh 4 KB pages cost a fault each on first touch, which made the
// first copy of a session many times slower than the later ones; huge pages make it a
// few faults per layer.
std::shared_ptr<uint8_t[]> CopyBuffer(size_t bytes) {
  size_t mapped = 0;
  if (bytes >= huge_pages::Size)
    if (uint8_t* block = huge_pages::MapZeroed(bytes, mapped))
      return std::shared_ptr<uint8_t[]>(block, [mapped](uint8_t* b) { huge_pages::Unmap(b, mapped); });
  return std::make_shared_for_overwrite<uint8_t[]>(bytes);
}

}  // namespace

void AutosavePolicy::Changed(uint32_t now) {
  if (pending_) return;  // the time of the first change not yet written counts
  pending_ = true;
  pendingSince_ = now;
}

void AutosavePolicy::Started(uint32_t now) {
  pending_ = false;
  written_ = true;
  lastWrite_ = now;
}

bool AutosavePolicy::Due(uint32_t now) const {
  if (!pending_) return false;
  // Unsigned differences stay right across the counter's wrap.
  if (now - pendingSince_ < SoonMs) return false;
  return !written_ || now - lastWrite_ >= IntervalMs;
}

QString AutosaveFolder(const char* xdgStateHome, const char* home) {
  QString base;
  if (xdgStateHome && *xdgStateHome && QDir::isAbsolutePath(QString::fromLocal8Bit(xdgStateHome)))
    base = QString::fromLocal8Bit(xdgStateHome);
  else if (home && *home && QDir::isAbsolutePath(QString::fromLocal8Bit(home)))
    base = QString::fromLocal8Bit(home) + "/.local/state";
  if (base.isEmpty()) return {};
  return QDir::cleanPath(base + "/restyler");
}

bool MakePrivateFolder(const QString& folder) {
  if (folder.isEmpty()) return false;
  // Parents made here are the user's state home, which the base directory rules also
  // want private.
  const QFileInfo info(folder);
  if (!info.exists()) {
    const QString parent = info.absolutePath();
    if (parent != folder && !QFileInfo(parent).exists() && !MakePrivateFolder(parent)) return false;
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && !QFileInfo(folder).isDir())
      return false;
  }
  return QFileInfo(folder).isDir();
}

QString KeptAsideName(const QString& folder, const QDateTime& when,
                      const std::function<bool(const QString&)>& exists) {
  const QString stem = folder + "/autosave-" + when.toString("yyyy-MM-dd-HHmmss");
  QString name = stem + ".ora";
  for (int n = 2; exists(name); ++n) name = stem + '-' + QString::number(n) + ".ora";
  return name;
}

void DocumentCopy::Start(uint64_t version) {
  started_ = true;
  sized_ = false;
  version_ = version;
}

void DocumentCopy::Reset(const EditorState& state) {
  width_ = state.Doc.DocWidth;
  height_ = state.Doc.DocHeight;
  layer_ = 0;
  row_ = 0;
  const size_t bytes = static_cast<size_t>(width_) * 4 * height_;
  for (size_t k = 0; k < LayerEntries.size(); ++k) {
    const TBuffor_Rysowania& layer = state.Doc.Layer(LayerEntries[k].Role);
    const bool holds = !layer.IsEmpty() && layer.Width >= width_ && layer.Height >= height_;
    // Not zero-filled: every row is written before the copy counts as done. A buffer of
    // the right size from an earlier copy the writer has let go of is used again.
    if (!holds) pixels_[k].reset();
    else if (!pixels_[k] || pixels_[k].use_count() > 1 || bufferBytes_ != bytes)
      pixels_[k] = CopyBuffer(bytes);
  }
  bufferBytes_ = bytes;
  zeroRow_ = std::make_shared<std::vector<uint8_t>>(static_cast<size_t>(width_) * 4, 0);
  sized_ = true;
}

bool DocumentCopy::Continue(const EditorState& state, uint64_t version, bool editOpen,
                            size_t byteBudget) {
  if (!started_ || editOpen) return false;
  if (version != version_ || !sized_ || width_ != state.Doc.DocWidth || height_ != state.Doc.DocHeight) {
    version_ = version;
    Reset(state);
  }
  const size_t rowBytes = static_cast<size_t>(width_) * 4;
  size_t copied = 0;
  while (layer_ < LayerEntries.size()) {
    if (!pixels_[layer_] || row_ >= height_) {
      ++layer_;
      row_ = 0;
      continue;
    }
    if (copied >= byteBudget) return false;
    const TBuffor_Rysowania& layer = state.Doc.Layer(LayerEntries[layer_].Role);
    if (layer.IsEmpty() || layer.Width < width_ || layer.Height <= row_) {
      // Resized without a new version (a document being set up): start again on it.
      Reset(state);
      return false;
    }
    std::memcpy(pixels_[layer_].get() + rowBytes * row_, layer.Pixel(0, row_), rowBytes);
    ++row_;
    copied += rowBytes;
  }
  return true;
}

ProjectDocument DocumentCopy::Finish(const EditorState& state) {
  ProjectDocument document = TakeRecords(state);
  const size_t rowBytes = static_cast<size_t>(width_) * 4;
  for (size_t k = 0; k < LayerEntries.size(); ++k) {
    if (pixels_[k]) {
      document.LayerRows[k] = [pixels = pixels_[k], rowBytes](int32_t y) {
        return pixels.get() + rowBytes * y;
      };
    } else {
      // A layer never sized (the lowering layers before any lowering) is transparent.
      document.LayerRows[k] = [zero = zeroRow_](int32_t) { return zero->data(); };
    }
  }
  started_ = false;
  return document;
}

bool AutosaveWriter::Start(ProjectDocument document, const QString& path) {
  if (Busy()) return false;
  Wait();
  done_.store(false, std::memory_order_relaxed);
  resultTaken_ = false;
  thread_ = std::thread([this, document = std::move(document), path]() mutable {
    result_ = WriteProject(path, BuildProject(document, QImage()));
    // The copied layers are let go before the write counts as done, so that the next
    // copy finds them free and uses them again instead of faulting in fresh pages.
    document = ProjectDocument();
    done_.store(true, std::memory_order_release);
  });
  return true;
}

void AutosaveWriter::Wait() {
  if (thread_.joinable()) thread_.join();
}

std::optional<SaveResult> AutosaveWriter::TakeResult() {
  if (resultTaken_ || Busy()) return std::nullopt;
  Wait();
  resultTaken_ = true;
  return result_;
}

}  // namespace project
