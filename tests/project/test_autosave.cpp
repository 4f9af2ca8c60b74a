// Keeping the open document against a crash: when a write is due, where it goes and
// what a kept-aside copy is called, and that the document copied a slice at a time, with
// edits landing between the slices, is written as the document stood at its last edit.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <random>
#include <set>

#include "Autosave.h"
#include "MemoryDocument.h"

using namespace project;

namespace {

constexpr uint32_t Soon = AutosavePolicy::SoonMs;
constexpr uint32_t Interval = AutosavePolicy::IntervalMs;

// One event at a time on the policy, and whether a write is due right after it.
struct PolicyEvent {
  enum Kind { Change, Write, Check } kind;
  uint32_t at;
  bool due;  // expected for Check
};

void Replay(const char* name, std::initializer_list<PolicyEvent> events) {
  AutosavePolicy policy;
  for (const PolicyEvent& event : events) {
    if (event.kind == PolicyEvent::Change) policy.Changed(event.at);
    if (event.kind == PolicyEvent::Write) policy.Started(event.at);
    if (event.kind == PolicyEvent::Check) {
      EXPECT_EQ(policy.Due(event.at), event.due) << name << ", at " << event.at;
    }
  }
}

}  // namespace

TEST(AutosavePolicy, WritesSoonAfterQuietThenAtMostOncePerInterval) {
  using E = PolicyEvent;
  Replay("nothing changed", {{E::Check, 100000, false}});
  Replay("first change after start", {{E::Change, 1000, false},
                                      {E::Check, 1000 + Soon - 1, false},
                                      {E::Check, 1000 + Soon, true}});
  // Edits keep coming: the first one's time counts, later ones do not push it back.
  Replay("a burst", {{E::Change, 1000, false},
                     {E::Change, 2500, false},
                     {E::Check, 1000 + Soon, true}});
  Replay("editing goes on after a write", {{E::Change, 0, false},
                                           {E::Write, Soon, false},
                                           {E::Check, Soon + 10, false},
                                           {E::Change, Soon + 100, false},
                                           {E::Check, Soon + Interval - 1, false},
                                           {E::Check, Soon + Interval, true}});
  Replay("a change left pending when editing stopped", {{E::Change, 0, false},
                                                        {E::Write, Soon, false},
                                                        {E::Change, Soon + 1, false},
                                                        {E::Check, 600000, true}});
  Replay("the first change after a quiet spell", {{E::Change, 0, false},
                                                  {E::Write, Soon, false},
                                                  {E::Change, 200000, false},
                                                  {E::Check, 200000 + Soon - 1, false},
                                                  {E::Check, 200000 + Soon, true}});
  Replay("written, nothing since", {{E::Change, 0, false}, {E::Write, Soon, false}, {E::Check, 900000, false}});
  // The millisecond counter wraps after 49 days.
  const uint32_t late = 0xFFFFFFFFu - 500;
  Replay("across the counter's wrap", {{E::Change, late, false},
                                       {E::Check, late + Soon - 1, false},
                                       {E::Check, late + Soon, true},
                                       {E::Write, late + Soon, false},
                                       {E::Change, late + Soon + 5, false},
                                       {E::Check, late + Soon + Interval - 1, false},
                                       {E::Check, late + Soon + Interval, true}});
}

TEST(AutosaveFolder, FollowsTheStateHomeRules) {
  struct Case {
    const char *state, *home, *folder;
  } cases[] = {
      {"/data/state", "/home/ann", "/data/state/restyler"},
      {"/data/state/", "/home/ann", "/data/state/restyler"},
      {"relative/state", "/home/ann", "/home/ann/.local/state/restyler"},
      {"", "/home/ann", "/home/ann/.local/state/restyler"},
      {nullptr, "/home/ann", "/home/ann/.local/state/restyler"},
      {nullptr, "relative", ""},
      {nullptr, nullptr, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AutosaveFolder(c.state, c.home).toStdString(), c.folder)
        << (c.state ? c.state : "(unset)") << ", " << (c.home ? c.home : "(unset)");

  QTemporaryDir dir;
  const QString folder = AutosaveFolder((dir.path() + "/new/state").toLocal8Bit().constData(), "/x");
  ASSERT_TRUE(MakePrivateFolder(folder));
  for (const QString& made : {folder, dir.path() + "/new/state"}) {
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(made).constData(), &info), 0) << made.toStdString();
    EXPECT_EQ(info.st_mode & 0777, 0700u) << made.toStdString();
  }
  EXPECT_TRUE(MakePrivateFolder(folder)) << "an existing folder will do";
  QFile blocker(dir.path() + "/file");
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  EXPECT_FALSE(MakePrivateFolder(dir.path() + "/file/restyler"));
}

TEST(AutosaveFolder, AKeptAsideNameNeverTakesAnEarlierOnes) {
  const QDateTime when(QDate(2026, 3, 7), QTime(9, 5, 2));
  std::set<QString> taken;
  const auto exists = [&taken](const QString& name) { return taken.count(name) > 0; };
  EXPECT_EQ(KeptAsideName("/s", when, exists), "/s/autosave-2026-03-07-090502.ora");
  taken = {"/s/autosave-2026-03-07-090502.ora", "/s/autosave-2026-03-07-090502-2.ora"};
  EXPECT_EQ(KeptAsideName("/s", when, exists), "/s/autosave-2026-03-07-090502-3.ora");
  taken = {"/s/autosave-2026-03-07-090502-2.ora"};  // a gap is used, the older file stays
  EXPECT_EQ(KeptAsideName("/s", when, exists), "/s/autosave-2026-03-07-090502.ora");
}

namespace {

// A small document with noise in every layer the tools size; the lowering surround is
// never sized, as before any lowering.
struct NoisyDocument {
  MemoryDocument doc;
  std::mt19937 random{11};
  uint64_t version = 1;

  NoisyDocument(int32_t width, int32_t height) {
    doc.Open(width, height);
    for (LayerRole role : LayerCreationOrder) {
      TBuffor_Rysowania& layer = doc.state.Doc.Layer(role);
      if (layer.IsEmpty()) continue;
      for (int32_t y = 0; y < height; ++y) Scribble(layer, y);
    }
    doc.state.Doc.PlacedElements.resize(1);
    doc.state.Doc.PlacedElements[0].Group = GroupRims;
    doc.state.Doc.PlacedElements[0].PictureName = "rim02";
    doc.state.Doc.PlacedLast = 0;
  }
  void Scribble(TBuffor_Rysowania& layer, int32_t y) {
    for (int32_t x = 0; x < layer.Width * 4; ++x) layer.Pixel(0, y)[x] = static_cast<uint8_t>(random());
  }
  // An edit: a row of one layer, the tint colour, and a new version.
  void Edit(LayerRole role, int32_t y) {
    Scribble(doc.state.Doc.Layer(role), y);
    doc.state.Doc.TintOpacity += 0.125f;
    ++version;
  }
};

// Every layer of `document` as the editor's state holds it, and the records with it.
void ExpectSameDocument(const ProjectDocument& document, const EditorState& state) {
  ASSERT_EQ(document.DocWidth, state.Doc.DocWidth);
  ASSERT_EQ(document.DocHeight, state.Doc.DocHeight);
  const size_t rowBytes = static_cast<size_t>(state.Doc.DocWidth) * 4;
  const std::vector<uint8_t> zero(rowBytes, 0);
  for (size_t k = 0; k < LayerEntries.size(); ++k) {
    const TBuffor_Rysowania& layer = state.Doc.Layer(LayerEntries[k].Role);
    for (int32_t y = 0; y < state.Doc.DocHeight; ++y) {
      const uint8_t* expected = layer.IsEmpty() ? zero.data() : layer.Pixel(0, y);
      ASSERT_EQ(std::memcmp(LayerRow(document, k, y), expected, rowBytes), 0)
          << LayerEntries[k].Name << ", row " << y;
    }
  }
  EXPECT_EQ(document.TintOpacity, state.Doc.TintOpacity);
  ASSERT_EQ(document.PlacedElements.size(), 1u);
  EXPECT_TRUE(SameSavedElement(document.PlacedElements[0], state.Doc.PlacedElements[0]));
}

}  // namespace

TEST(AutosaveCopy, EditsBetweenSlicesStartTheCopyAgainAndTheLastEditIsWritten) {
  NoisyDocument noisy(64, 48);
  const EditorState& state = noisy.doc.state;
  const size_t slice = 64 * 4 * 10;  // ten rows a tick: 5 layers x 48 rows take 24 ticks
  DocumentCopy copy;
  copy.Start(noisy.version);

  int ticks = 0;
  while (!copy.Continue(state, noisy.version, false, slice)) {
    ++ticks;
    ASSERT_LT(ticks, 100);
    // Edits land between slices: in rows already copied and in rows still to come.
    if (ticks == 3) noisy.Edit(LayerRole::Snapshot, 1);
    if (ticks == 9) noisy.Edit(LayerRole::Tint, 0);
  }
  EXPECT_GT(ticks, 20) << "the copy was not spread over ticks";
  EXPECT_EQ(copy.Version(), noisy.version);
  const ProjectDocument copied = copy.Finish(state);
  ExpectSameDocument(copied, state);

  // Later edits do not reach the copy the writer holds.
  const size_t paint = 3;
  ASSERT_EQ(LayerEntries[paint].Role, LayerRole::Paint);
  const std::vector<uint8_t> before(LayerRow(copied, paint, 0), LayerRow(copied, paint, 0) + 64 * 4);
  noisy.Edit(LayerRole::Paint, 0);
  EXPECT_EQ(std::memcmp(LayerRow(copied, paint, 0), before.data(), before.size()), 0);
}

TEST(AutosaveCopy, NothingIsCopiedWhileAnEditIsHalfWay) {
  NoisyDocument noisy(32, 16);
  const EditorState& state = noisy.doc.state;
  DocumentCopy copy;
  copy.Start(noisy.version);
  ASSERT_FALSE(copy.Continue(state, noisy.version, false, 32 * 4));  // one row
  // A stroke in progress writes rows without a new version yet.
  noisy.Scribble(noisy.doc.state.Doc.PhotoLayer, 0);
  noisy.Scribble(noisy.doc.state.Doc.PhotoLayer, 5);
  for (int i = 0; i < 50; ++i) ASSERT_FALSE(copy.Continue(state, noisy.version, true, size_t{1} << 30));
  // It is ended: a new version, and the copy starts over.
  ++noisy.version;
  ASSERT_TRUE(copy.Continue(state, noisy.version, false, size_t{1} << 30));
  ExpectSameDocument(copy.Finish(state), state);
}

TEST(AutosaveWriter, WritesAProjectThatOpensAsTheDocumentAndReportsAFailure) {
  NoisyDocument noisy(80, 60);
  const EditorState& state = noisy.doc.state;
  QTemporaryDir dir;
  const QString path = dir.filePath("autosave.ora");
  AutosaveWriter writer;

  // The second copy reuses the buffers the first write has let go of: its pixels must
  // still be the document's then, not a mixture.
  for (int round = 0; round < 2; ++round) {
    DocumentCopy copy;
    copy.Start(noisy.version);
    ASSERT_TRUE(copy.Continue(state, noisy.version, false, size_t{1} << 30));
    ASSERT_TRUE(writer.Start(copy.Finish(state), path));
    writer.Wait();
    const std::optional<SaveResult> result = writer.TakeResult();
    ASSERT_TRUE(result && result->Ok) << (result ? result->Message.toStdString() : "no result");

    const LoadedProject loaded = ReadProject(path);
    ASSERT_EQ(loaded.Error, ProjectError::None) << "round " << round;
    ExpectSameDocument(loaded.Document, state);
    noisy.Edit(LayerRole::Selection, 30);
  }
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"autosave.ora"})
      << "the temporary file was left beside it";

  DocumentCopy copy;
  copy.Start(noisy.version);
  ASSERT_TRUE(copy.Continue(state, noisy.version, false, size_t{1} << 30));
  ASSERT_TRUE(writer.Start(copy.Finish(state), dir.filePath("gone/autosave.ora")));
  writer.Wait();
  const std::optional<SaveResult> failed = writer.TakeResult();
  ASSERT_TRUE(failed);
  EXPECT_FALSE(failed->Ok);
  EXPECT_FALSE(writer.TakeResult()) << "a result is taken once";
}
