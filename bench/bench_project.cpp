// Saving and opening a project of the largest document: seven 2048 x 2048 layers with
// the contents an edited photo has (a photo-like picture, a body mask, paint and tint
// inside it, the lowering layers) and 50 placed elements. The capture is given, not
// drawn: its cost is the capture's own benchmark.
#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>
#include <sys/resource.h>
#include <cmath>
#include <cstdint>
#include <chrono>
#include <random>
#include <thread>

#include "Autosave.h"
#include "DocumentAutosave.h"
#include "MemoryDocument.h"
#include "ProjectArchive.h"
#include "zmienne.h"

namespace {

struct EditedDocument {
  MemoryDocument Doc;
  QImage Merged;
  EditedDocument() {
    constexpr int32_t N = 2048;
    Doc.Open(N, N);
    EditorState& s = Doc.state;
    s.Doc.SurroundLayer.SetSize(N, N);
    std::mt19937 random(3);
    Merged = QImage(N, N, QImage::Format_RGB888);
    for (int32_t y = 0; y < N; ++y) {
      uchar* merged = Merged.scanLine(y);
      for (int32_t x = 0; x < N; ++x) {
        // Smooth light and shade with a little sensor noise, as in a photo.
        const int noise = static_cast<int>(random() % 7);
        const uint8_t r = static_cast<uint8_t>(90 + 60 * std::sin(x / 300.0) + noise);
        const uint8_t g = static_cast<uint8_t>(110 + 50 * std::cos(y / 250.0) + noise);
        const uint8_t b = static_cast<uint8_t>(120 + (x + y) / 40 % 60 + noise);
        const double dx = (x - 1024) / 800.0, dy = (y - 1200) / 450.0;
        const bool body = dx * dx + dy * dy < 1.0;
        const bool window = body && y < 1000;
        const uint8_t inBody = body ? 255 : 0;
        uint8_t* photo = s.Doc.PhotoLayer.Pixel(x, y);
        photo[0] = r, photo[1] = g, photo[2] = b, photo[3] = static_cast<uint8_t>(255 - inBody);
        s.Doc.SelectionMask.Pixel(x, y)[3] = inBody;
        s.Doc.PaintMask.Pixel(x, y)[3] = inBody;
        uint8_t* paint = s.Doc.PaintLayer.Pixel(x, y);
        paint[0] = static_cast<uint8_t>(r / 2 + 100), paint[1] = static_cast<uint8_t>(g / 3);
        paint[2] = static_cast<uint8_t>(b / 3), paint[3] = inBody;
        uint8_t* tint = s.Doc.TintLayer.Pixel(x, y);
        tint[3] = window ? 255 : 0;
        uint8_t* snapshot = s.Doc.SnapshotLayer.Pixel(x, y);
        snapshot[0] = r, snapshot[1] = g, snapshot[2] = b, snapshot[3] = inBody;
        uint8_t* surround = s.Doc.SurroundLayer.Pixel(x, y);
        surround[0] = r, surround[1] = g, surround[2] = b, surround[3] = static_cast<uint8_t>(255 - inBody);
        merged[x * 3] = body ? paint[0] : r, merged[x * 3 + 1] = body ? paint[1] : g;
        merged[x * 3 + 2] = body ? paint[2] : b;
      }
    }
    for (int i = 0; i < 50; ++i) {
      PlacedElement element;
      element.Group = i % ElementGroupCount;
      element.PictureName = "picture" + std::to_string(i);
      for (int c = 0; c < 4; ++c) element.Corners[c] = {i * 30.5f + c * 11, i * 20.25f + c * 7, c * 0.25f, c * 0.5f};
      s.Doc.PlacedElements.push_back(element);
    }
    s.Doc.PlacedLast = 49;
  }
};

// The processor time of every thread of the process: the pictures are packed on
// several threads, which the benchmark's own CPU column does not see.
double ProcessCpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

EditedDocument& Document() {
  static EditedDocument document;
  return document;
}

void BM_SaveProject_2048(benchmark::State& bench) {
  EditedDocument& doc = Document();
  QTemporaryDir dir;
  const QString path = dir.filePath("car.ora");
  const double cpu = ProcessCpuMs();
  for (auto _ : bench) {
    const project::SaveResult saved = project::WriteProject(
        path, project::BuildProject(project::TakeProject(doc.Doc.state), doc.Merged));
    if (!saved.Ok) bench.SkipWithError("saving failed");
  }
  bench.counters["all_threads_cpu_ms"] = (ProcessCpuMs() - cpu) / bench.iterations();
  bench.counters["file_MB"] = QFileInfo(path).size() / 1e6;
}
BENCHMARK(BM_SaveProject_2048)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenProject_2048(benchmark::State& bench) {
  EditedDocument& doc = Document();
  QTemporaryDir dir;
  const QString path = dir.filePath("car.ora");
  project::WriteProject(path, project::BuildProject(project::TakeProject(doc.Doc.state), doc.Merged));
  MemoryDocument target;
  const double cpu = ProcessCpuMs();
  for (auto _ : bench) {
    const project::LoadedProject loaded = project::ReadProject(path);
    if (loaded.Error != project::ProjectError::None) bench.SkipWithError("opening failed");
    project::ApplyProject(target.state, loaded.Document, nullptr);
    benchmark::ClobberMemory();
  }
  bench.counters["all_threads_cpu_ms"] = (ProcessCpuMs() - cpu) / bench.iterations();
}
BENCHMARK(BM_OpenProject_2048)->Unit(benchmark::kMillisecond)->UseRealTime();

// The autosave's part on the GUI thread. The whole document copied at once, for scale:
// this is what one frame would wait if the copy were not spread.
void BM_AutosaveCopyAtOnce_2048(benchmark::State& bench) {
  EditedDocument& doc = Document();
  project::DocumentCopy copy;
  uint64_t version = 0;
  for (auto _ : bench) {
    copy.Start(++version);  // a new version each time: nothing of the last copy counts
    if (!copy.Continue(doc.Doc.state, version, false, SIZE_MAX)) bench.SkipWithError("not copied");
    benchmark::DoNotOptimize(copy.Finish(doc.Doc.state));
  }
}
BENCHMARK(BM_AutosaveCopyAtOnce_2048)->Unit(benchmark::kMillisecond)->UseRealTime();

// One timer tick of the copy as the program does it (DocumentAutosave's share of a
// tick), and on the tick that completes it the records taken and the document handed
// over. Arg 0: every copy on fresh buffers, as the first autosave of a session; arg 1:
// the buffers of the last copy used again, as every later one.
void BM_AutosaveTick_2048(benchmark::State& bench) {
  EditedDocument& doc = Document();
  project::DocumentCopy copy;
  uint64_t version = 1;
  copy.Start(version);
  int64_t ticks = 0, copies = 0;
  for (auto _ : bench) {
    if (DocumentAutosave::CopyForOneTick(copy, doc.Doc.state, version)) {
      benchmark::DoNotOptimize(copy.Finish(doc.Doc.state));
      if (bench.range(0) == 0) copy = project::DocumentCopy();
      copy.Start(++version);
      ++copies;
    }
    ++ticks;
  }
  if (copies > 0) bench.counters["ticks_per_copy"] = static_cast<double>(ticks) / copies;
}
BENCHMARK(BM_AutosaveTick_2048)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The write on its own thread: packing without the composed picture, and the file.
void BM_AutosaveWrite_2048(benchmark::State& bench) {
  EditedDocument& doc = Document();
  QTemporaryDir dir;
  const QString path = dir.filePath("autosave.ora");
  project::AutosaveWriter writer;
  project::DocumentCopy copy;
  const double cpu = ProcessCpuMs();
  uint64_t version = 0;
  for (auto _ : bench) {
    bench.PauseTiming();
    copy.Start(++version);
    copy.Continue(doc.Doc.state, version, false, SIZE_MAX);
    project::ProjectDocument copied = copy.Finish(doc.Doc.state);
    bench.ResumeTiming();
    writer.Start(std::move(copied), path);
    writer.Wait();
    const auto result = writer.TakeResult();
    if (!result || !result->Ok) bench.SkipWithError("writing failed");
  }
  bench.counters["all_threads_cpu_ms"] = (ProcessCpuMs() - cpu) / bench.iterations();
  bench.counters["file_MB"] = QFileInfo(path).size() / 1e6;
}
BENCHMARK(BM_AutosaveWrite_2048)->Unit(benchmark::kMillisecond)->UseRealTime();

// A whole autosave as the program runs it, traced from the GUI thread's side: a frame
// every 16 ms, each tick doing the autosave's slice while the copy lasts, and the writer
// then busy beside the frames. Reported: how late the latest frame came (the user's
// wait), and how long a tick's own work took at most.
void BM_AutosaveFramesWhileWriting_2048(benchmark::State& bench) {
  using Clock = std::chrono::steady_clock;
  EditedDocument& doc = Document();
  QTemporaryDir dir;
  const QString path = dir.filePath("autosave.ora");
  double worstLateMs = 0, worstTickMs = 0;
  uint64_t version = 0;
  for (auto _ : bench) {
    project::AutosaveWriter writer;
    project::DocumentCopy copy;
    copy.Start(++version);
    bool copying = true, started = false;
    Clock::time_point next = Clock::now() + std::chrono::milliseconds(16);
    while (copying || writer.Busy()) {
      std::this_thread::sleep_until(next);
      const Clock::time_point woke = Clock::now();
      worstLateMs = std::max(worstLateMs, std::chrono::duration<double, std::milli>(woke - next).count());
      if (copying && DocumentAutosave::CopyForOneTick(copy, doc.Doc.state, version)) {
        writer.Start(copy.Finish(doc.Doc.state), path);
        copying = false;
        started = true;
      }
      worstTickMs = std::max(worstTickMs, std::chrono::duration<double, std::milli>(Clock::now() - woke).count());
      next += std::chrono::milliseconds(16);
      if (next < Clock::now()) next = Clock::now() + std::chrono::milliseconds(1);
    }
    if (!started) bench.SkipWithError("never written");
  }
  bench.counters["worst_frame_late_ms"] = worstLateMs;
  bench.counters["worst_tick_work_ms"] = worstTickMs;
}
BENCHMARK(BM_AutosaveFramesWhileWriting_2048)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
