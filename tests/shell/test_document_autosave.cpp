// The autosave as the program runs it, tick by tick on a set clock: the document written
// when the time has come and rewritten with the latest edit, removed when the picture is
// closed and at a normal end, a left-behind file kept aside without loss, and one program
// at a time keeping the folder.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <thread>

#include "Autosave.h"
#include "Clock.h"
#include "DocumentAutosave.h"
#include "MemoryDocument.h"

namespace {

class DocumentAutosaveTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The keeper's timer wants an application; the test ticks it by hand.
    static int argc = 1;
    static char name[] = "test_document_autosave";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
  }
  void SetUp() override {
    Clock::SetSource([this] { return now; });
    doc.Open(40, 30);
    for (int32_t y = 0; y < 30; ++y) doc.state.Doc.PaintLayer.Pixel(0, y)[3] = static_cast<uint8_t>(y + 1);
  }
  void TearDown() override { Clock::SetSource(nullptr); }

  std::unique_ptr<DocumentAutosave> Keeper() {
    return std::make_unique<DocumentAutosave>(
        doc.state, dir.path(), [this] { return version; }, [] { return false; });
  }
  QString File() const { return dir.filePath(project::AutosaveFileName); }
  // Ticks at `at`, and waits for a write it starts to reach the disk.
  void TickAt(DocumentAutosave& keeper, uint32_t at) {
    now = at;
    keeper.Tick();
    for (int i = 0; i < 3000 && keeper.Writing(); ++i)  // a bound against hanging only
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    keeper.Tick();
  }
  float SavedTintOpacity() const {
    const project::LoadedProject loaded = project::ReadProject(File());
    EXPECT_EQ(loaded.Error, project::ProjectError::None);
    return loaded.Document.TintOpacity;
  }
  void Edit(float tint) {
    doc.state.Doc.TintOpacity = tint;
    ++version;
  }

  QTemporaryDir dir;
  MemoryDocument doc;
  uint32_t now = 100000;
  uint64_t version = 1;
};

}  // namespace

TEST_F(DocumentAutosaveTest, WritesWhenDueKeepsTheLatestEditAndGoesWithThePicture) {
  auto keeper = Keeper();
  ASSERT_TRUE(keeper->Active());
  keeper->Begin();
  TickAt(*keeper, 200000);
  EXPECT_FALSE(QFileInfo::exists(File())) << "written with nothing changed";

  Edit(0.25f);
  TickAt(*keeper, 200000);
  TickAt(*keeper, 200000 + project::AutosavePolicy::SoonMs - 1);
  EXPECT_FALSE(QFileInfo::exists(File())) << "written before its time";
  TickAt(*keeper, 200000 + project::AutosavePolicy::SoonMs);
  ASSERT_TRUE(QFileInfo::exists(File()));
  EXPECT_EQ(SavedTintOpacity(), 0.25f);
  const project::LoadedProject loaded = project::ReadProject(File());
  EXPECT_EQ(loaded.Document.DocWidth, 40);
  EXPECT_EQ(project::LayerRow(loaded.Document, 3, 29)[3], 30) << "the paint layer's pixels";

  // Editing goes on: the next write waits for the interval, then holds the last edit.
  const uint32_t first = 200000 + project::AutosavePolicy::SoonMs;
  Edit(0.5f);
  TickAt(*keeper, first + 100);
  Edit(0.75f);
  TickAt(*keeper, first + project::AutosavePolicy::IntervalMs - 1);
  EXPECT_EQ(SavedTintOpacity(), 0.25f);
  TickAt(*keeper, first + project::AutosavePolicy::IntervalMs);
  EXPECT_EQ(SavedTintOpacity(), 0.75f);

  // Closing the picture is an edit that leaves no document: nothing is left to recover.
  doc.state.Doc.DocWidth = doc.state.Doc.DocHeight = 0;
  ++version;
  TickAt(*keeper, first + project::AutosavePolicy::IntervalMs + 10);
  EXPECT_FALSE(QFileInfo::exists(File()));
  // Undoing the close brings it back, and with it the autosave.
  doc.state.Doc.DocWidth = 40, doc.state.Doc.DocHeight = 30;
  --version;
  TickAt(*keeper, first + 3 * project::AutosavePolicy::IntervalMs);
  TickAt(*keeper, first + 3 * project::AutosavePolicy::IntervalMs + project::AutosavePolicy::SoonMs);
  EXPECT_TRUE(QFileInfo::exists(File()));

  keeper->Finish();
  EXPECT_FALSE(QFileInfo::exists(File())) << "a normal end left the autosave";
}

TEST_F(DocumentAutosaveTest, OneProgramAtATimeAndALeftBehindFileIsKeptAsideWhole) {
  {
    QFile left(File());
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.write("first crash");
  }
  auto first = Keeper();
  ASSERT_TRUE(first->Active());
  EXPECT_TRUE(first->LeftBehind());
  auto second = Keeper();
  EXPECT_FALSE(second->Active()) << "two programs keeping one autosave";
  EXPECT_FALSE(second->LeftBehind()) << "the running program's autosave offered as a crash's";
  second.reset();

  const QString kept = first->KeepAside();
  ASSERT_FALSE(kept.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(File()));
  first.reset();  // the lock goes with it, as with a crash

  // Another crash within the same second: its autosave is kept beside, not over, the first.
  {
    QFile left(File());
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.write("second crash");
    left.setFileTime(QFileInfo(kept).lastModified(), QFileDevice::FileModificationTime);
  }
  auto third = Keeper();
  ASSERT_TRUE(third->Active());
  const QString keptAgain = third->KeepAside();
  ASSERT_FALSE(keptAgain.isEmpty());
  EXPECT_NE(kept, keptAgain);
  const auto contents = [](const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  };
  EXPECT_EQ(contents(kept), "first crash");
  EXPECT_EQ(contents(keptAgain), "second crash");
}
