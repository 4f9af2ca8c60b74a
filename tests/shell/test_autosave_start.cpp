// What the program does at start about an autosave: it asks only when one was left
// behind, and whatever the answer and whatever the file holds, the work in it is never
// lost: a file that cannot be opened is reported and kept aside like one answered No.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "AppFixture.h"
#include "Autosave.h"
#include "FormBack.h"
#include "ScriptedDialogs.h"

namespace {

class AutosaveAtStart : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    WriteLang("[Strings]\nPytanie=Question?\nBlad=Error!\n"
              "PrzywrocAutozapis=Restore it?\nProjektUszkodzony=Damaged.\n");
    services.AutosaveFolder = stateFolder.path().toStdString() + "/restyler";
  }
  void LeaveAutosave(const QByteArray& bytes) {
    ASSERT_TRUE(QDir().mkpath(Folder()));
    QFile file(Folder() + "/" + project::AutosaveFileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  QString Folder() const { return QString::fromStdString(services.AutosaveFolder); }
  QStringList Kept() const {
    return QDir(Folder()).entryList({"autosave-*.ora"}, QDir::Files);
  }
  std::vector<QString> Kinds() const {
    std::vector<QString> kinds;
    for (const ScriptedDialogs::Asked& asked : dialogs.Log) kinds.push_back(asked.Kind + ": " + asked.Text);
    return kinds;
  }

  QTemporaryDir stateFolder;
};

TEST_F(AutosaveAtStart, NothingLeftBehindAsksNothing) {
  Start();
  EXPECT_TRUE(dialogs.Log.empty());
  EXPECT_TRUE(Kept().isEmpty());
}

TEST_F(AutosaveAtStart, AnswersYesAndNoAndAFileThatCannotBeOpenedNeverLoseIt) {
  struct Case {
    const char* name;
    DialogAnswer answer;
    std::vector<QString> asked;
  } cases[] = {
      {"No", DialogAnswer::No, {"question: Restore it?"}},
      {"Yes on a damaged file", DialogAnswer::Yes, {"question: Restore it?", "error: Damaged."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QDir(Folder()).removeRecursively();
    dialogs.Log.clear();
    LeaveAutosave("the work of an hour, damaged");
    dialogs.Answers = {c.answer};
    formBack.reset();
    Start();
    std::vector<QString> asked = Kinds();
    // The error goes on to name the file; its first line is the reason.
    for (QString& text : asked) text = text.section('\n', 0, 0);
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(state.Doc.DocWidth, 0) << "something was opened";
    EXPECT_FALSE(QFile::exists(Folder() + "/" + project::AutosaveFileName))
        << "the next start would ask again";
    const QStringList kept = Kept();
    ASSERT_EQ(kept.size(), 1);
    QFile file(Folder() + "/" + kept[0]);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "the work of an hour, damaged");
  }
}

}  // namespace
