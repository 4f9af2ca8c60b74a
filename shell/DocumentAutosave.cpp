#include "DocumentAutosave.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>

#include "Clock.h"
#include "zmienne.h"

DocumentAutosave::DocumentAutosave(EditorState& state, QString folder,
                                   std::function<uint64_t()> version,
                                   std::function<bool()> editOpen)
    : state_(state),
      folder_(std::move(folder)),
      version_(std::move(version)),
      editOpen_(std::move(editOpen)) {
  if (!project::MakePrivateFolder(folder_)) return;
  filePath_ = folder_ + '/' + project::AutosaveFileName;
  // The kernel lets the lock go with the process, however it ends, so a crashed run never
  // keeps the next one out; a program still running does.
  const QByteArray lockPath = QFile::encodeName(folder_ + '/' + project::AutosaveLockName);
  const int fd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return;
  }
  lockFd_ = fd;
  const QByteArray pid = QByteArray::number(static_cast<qint64>(::getpid())) + '\n';
  if (::ftruncate(fd, 0) == 0 && ::write(fd, pid.constData(), pid.size()) < 0) {
    // Only a note for whoever looks into the folder; the lock is what counts.
  }
  // Unfinished temporary files of a write the crash cut short; the autosave beside them
  // is the older, whole one.
  for (const QString& name :
       QDir(folder_).entryList({QString(project::AutosaveFileName) + ".??????"}, QDir::Files))
    QFile::remove(folder_ + '/' + name);

  timer_.setInterval(TickMs);
  connect(&timer_, &QTimer::timeout, this, &DocumentAutosave::Tick);
}

DocumentAutosave::~DocumentAutosave() {
  timer_.stop();
  writer_.Wait();
  if (lockFd_ >= 0) ::close(lockFd_);
}

bool DocumentAutosave::LeftBehind() const { return Active() && QFileInfo::exists(filePath_); }

QString DocumentAutosave::KeepAside() {
  if (!LeftBehind()) return {};
  // Dated by when the work was last saved, which is what the user will recognise.
  const QDateTime when = QFileInfo(filePath_).lastModified();
  const QString name = project::KeptAsideName(folder_, when.isValid() ? when : QDateTime::currentDateTime(),
                                              [](const QString& path) { return QFileInfo::exists(path); });
  // rename(2) would replace a file created meanwhile; QFile::rename never overwrites.
  return QFile::rename(filePath_, name) ? name : QString();
}

void DocumentAutosave::Adopt() {
  seen_ = written_ = version_();
  policy_.Settled();
  copy_ = project::DocumentCopy();
}

void DocumentAutosave::Begin() {
  if (!Active()) return;
  seen_ = version_();
  timer_.start();
}

void DocumentAutosave::Finish() {
  timer_.stop();
  copy_ = project::DocumentCopy();
  writer_.Wait();
  if (Active()) RemoveFile();
}

void DocumentAutosave::RemoveFile() {
  QFile::remove(filePath_);
  written_ = 0;
  removePending_ = false;
}

bool DocumentAutosave::CopyForOneTick(project::DocumentCopy& copy, const EditorState& state,
                                      uint64_t version) {
  const auto start = std::chrono::steady_clock::now();
  while (!copy.Continue(state, version, false, SliceBytes))
    if (std::chrono::steady_clock::now() - start >= SliceTime) return false;
  return true;
}

void DocumentAutosave::Tick() {
  if (!Active()) return;
  const uint32_t now = Clock::Milliseconds();
  if (const auto result = writer_.TakeResult(); result && !result->Ok) {
    // A full disk or a vanished folder: tried again on the next turn, never asked about.
    qWarning().noquote() << "autosave:" << result->Message;
    written_ = 0;
    policy_.Changed(now);
  }
  const uint64_t version = version_();
  if (version != seen_) {
    seen_ = version;
    policy_.Changed(now);
  }
  if (state_.Doc.DocWidth <= 0 || state_.Doc.DocHeight <= 0) {
    // Closed: nothing is left to keep. A write in flight is let finish, then removed.
    copy_ = project::DocumentCopy();
    if (policy_.Pending()) {
      policy_.Settled();
      removePending_ = true;
    }
    if (removePending_ && !writer_.Busy()) RemoveFile();
    return;
  }
  if (!copy_.Started() && policy_.Due(now) && !writer_.Busy()) {
    if (version == written_) policy_.Settled();  // undone back to what the file holds
    else copy_.Start(version);
  }
  // Half-way through an edit the layers are half-written: the copy waits.
  if (copy_.Started() && !editOpen_() && CopyForOneTick(copy_, state_, version)) {
    written_ = copy_.Version();
    writer_.Start(copy_.Finish(state_), filePath_);
    policy_.Started(now);
  }
}
