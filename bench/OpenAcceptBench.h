// What the open-and-accept benchmarks share: a 4000 x 3000 JPEG on disk, a real panel
// context, and the open and the accept as the program does them (decode, halve to
// 2000 x 1500, size and fill the seven layers, upload their tiles).
#pragma once

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include "DocumentSetup.h"
#include "GLFuncs.h"
#include "GLPanelView.h"
#include "PictureCodecs.h"
#include "zmienne.h"

namespace open_accept {

// Writes the photo from a child process, so that drawing and encoding it leave nothing
// warm (heap, pages, codec) in the process that is measured.
inline bool WritePhotoApart(const QString& path) {
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    QImage photo(4000, 3000, QImage::Format_RGB888);
    for (int y = 0; y < photo.height(); ++y) {
      uchar* row = photo.scanLine(y);
      for (int x = 0; x < photo.width(); ++x) {
        row[x * 3] = static_cast<uchar>(x * 7 / 100);
        row[x * 3 + 1] = static_cast<uchar>(y * 11 / 100);
        row[x * 3 + 2] = static_cast<uchar>((x ^ y) & 0x3F);
      }
    }
    _exit(WriteJpeg(photo, path).Ok ? 0 : 1);
  }
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct Fixture {
  Fixture() {
    window.setGeometry(0, 0, 895, 581);
    panel = new GLPanelView(&window);
    panel->setGeometry(0, 0, 895, 581);
    path = folder.filePath("car.jpg");
    ready = folder.isValid() && WritePhotoApart(path) && InitGL(state, gl, 895, 581, panel) == 0;
  }

  EditorState state;
  GLViewHandles gl;
  QWidget window;
  GLPanelView* panel = nullptr;
  QTemporaryDir folder;
  QString path;
  bool ready = false;
};

// Never destroyed: its widgets must not outlive the application at exit.
inline Fixture& Shared() {
  static Fixture* fixture = new Fixture;
  return *fixture;
}

// One open and accept per iteration.
inline void Run(benchmark::State& bench) {
  Fixture& f = Shared();
  if (!f.ready || !f.panel->MakeCurrent()) {
    bench.SkipWithError("no GL context or no JPEG writer");
    return;
  }
  for (auto _ : bench) {
    const LoadedPicture loaded = LoadPicture(f.path);
    if (loaded.Error != PictureError::None) {
      bench.SkipWithError("the photo did not decode");
      return;
    }
    const QImage document = DocumentSetup::ReducedToLimit(loaded.Picture);
    DocumentSetup::AcceptPhoto(f.state, document, {895, 581});
  }
}

}  // namespace open_accept
