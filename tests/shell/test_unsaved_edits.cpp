// Edits that no saved project or picture holds: the title marks them, and every way that
// would lose them (X2, the window manager's close, closing the picture) first asks
// whether to save them as a project, discard them or stay. Without them the designed
// questions stay as they are.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QImage>

#include "AppFixture.h"
#include "EditTransaction.h"
#include "MainEditor.h"
#include "RestoreForm.h"

namespace {

// Drives the real main window through edits, saves, undo and close requests, and checks when the
// title gets its star and which question comes up before edits are lost. SetUp brings a 96 x 64
// photo in through the open dialog and the restore form, so each test starts with a document and
// no edits. Dialogs are scripted: a test fills the answers and file names before the call that
// needs them, then reads what was asked from dialogs.Log.
class UnsavedEdits : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    // The tests compare against these texts, so Quit? and Unsaved! have to differ for the two
    // questions to be told apart.
    WriteLang(
        "[Strings]\nPytanie=Question\nWyjscie=Quit?\nNiezapisaneZmiany=Unsaved!\n"
        "ZapiszProjekt=Save project\nOdrzuc=Discard\nCANCEL=Cancel\nBlad=Error\n");
    Start();
    main = formBack->MainEditor();
    QImage photo(96, 64, QImage::Format_RGB888);
    photo.fill(qRgb(40, 90, 160));
    // The red run fills x 0 to 47 of row 10; mirrored it lies at 48 to 95, while a plain fill
    // would look the same both ways.
    for (int x = 0; x < 48; ++x) photo.setPixel(x, 10, qRgb(250, 0, 0));  // mirroring shows
    const QString path = folder.filePath("sedan.png");
    ASSERT_TRUE(photo.save(path, "PNG"));
    dialogs.Files.push_back(path);
    main->OpenPhoto();
    dialogs.Answers = {DialogAnswer::No};  // use the photo without saving the retouched one
    formBack->RestoreForm()->ButtonImage3Click();
    ASSERT_EQ(state.Doc.DocWidth, 96);
    // Drops what SetUp itself asked, so that Log[0] and Asked() start with the test's own first
    // dialog.
    dialogs.Log.clear();
  }

  // One real edit: the photo group's mirror, an undo step of its own.
  void Edit() { main->MirrorDocument(); }

  // Joins kind and text, so one comparison checks the number, order, type and wording of the
  // dialogs.
  std::vector<QString> Asked() const {
    std::vector<QString> texts;
    for (const auto& asked : dialogs.Log) texts.push_back(asked.Kind + ":" + asked.Text);
    return texts;
  }
  bool Leaving() const { return !main->isVisible(); }

  TMainEditor* main = nullptr;
};

TEST_F(UnsavedEdits, TheTitleMarksEditsUntilTheyAreSavedOrUndone) {
  EXPECT_EQ(main->windowTitle(), "sedan.png \u2014 MainEditor");
  Edit();
  EXPECT_EQ(main->windowTitle(), "*sedan.png \u2014 MainEditor");
  main->Undo();
  EXPECT_EQ(main->windowTitle(), "sedan.png \u2014 MainEditor") << "undone back to the photo as accepted";
  main->Redo();
  EXPECT_EQ(main->windowTitle(), "*sedan.png \u2014 MainEditor");

  dialogs.Files.push_back(folder.filePath("work.ora"));
  ASSERT_TRUE(main->SaveProject(true));
  EXPECT_EQ(main->windowTitle(), "work.ora \u2014 MainEditor");
  // The mark follows the difference from what was saved, not the undo depth: one step back is now
  // the unsaved state, and redo clears the star.
  main->Undo();
  EXPECT_EQ(main->windowTitle(), "*work.ora \u2014 MainEditor") << "the project holds the mirrored picture";
  main->Redo();
  EXPECT_EQ(main->windowTitle(), "work.ora \u2014 MainEditor");

  // A saved picture holds the edits too.
  main->Undo();
  // The undone picture differs from work.ora, so only this save can clear the star; the title
  // still keeps the project's name.
  dialogs.Files.push_back(folder.filePath("out.png"));
  dialogs.SaveFilters.push_back(3);
  main->SavePicture();
  ASSERT_TRUE(QFile::exists(folder.filePath("out.png")));
  EXPECT_EQ(main->windowTitle(), "work.ora \u2014 MainEditor");

  main->ClosePicture();
  EXPECT_EQ(main->windowTitle(), "MainEditor");
}

TEST_F(UnsavedEdits, LeavingWithoutEditsAsksTheDesignedQuestion) {
  dialogs.Answers = {DialogAnswer::No};
  main->ButtonImage26Click();
  EXPECT_EQ(Asked(), std::vector<QString>{"question:Quit?"});
  EXPECT_FALSE(Leaving());
  dialogs.Answers = {DialogAnswer::Yes};
  main->ButtonImage26Click();
  EXPECT_TRUE(Leaving());
}

struct LeaveCase {
  const char* name;
  DialogAnswer answer;
  std::optional<QString> file;  // the save dialog's answer, when it is shown
  bool leaves;
  bool written;
};

// GoogleTest finds this overload by argument type and prints the case name instead of raw bytes.
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

// The fixture is already a test class, so only the parameter interface is added.
class X2WithEdits : public UnsavedEdits, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(X2WithEdits, OffersToSaveDiscardOrStay) {
  const LeaveCase& c = GetParam();
  Edit();
  dialogs.Answers = {c.answer};
  if (c.file) dialogs.Files.push_back(folder.filePath(*c.file));
  main->ButtonImage26Click();
  // Stops here on an empty log, since the next check reads its first entry.
  ASSERT_FALSE(dialogs.Log.empty());
  EXPECT_EQ(dialogs.Log[0].Text, "Unsaved!");
  EXPECT_EQ(std::count_if(dialogs.Log.begin(), dialogs.Log.end(), [](const auto& a) { return a.Kind == "question"; }), 1)
      << "the unsaved question already means leaving";
  EXPECT_EQ(Leaving(), c.leaves);
  EXPECT_EQ(QFile::exists(folder.filePath("kept.ora")), c.written);
  if (!c.leaves) EXPECT_EQ(state.Doc.DocWidth, 96) << "the document stays as it was";
}

INSTANTIATE_TEST_SUITE_P(
    Answers, X2WithEdits,
    ::testing::Values(LeaveCase{"CancelStays", DialogAnswer::Cancel, std::nullopt, false, false},
                      LeaveCase{"SaveWithTheFileDialogCancelledStays", DialogAnswer::Yes, std::nullopt, false, false},
                      LeaveCase{"SaveWritesTheProjectAndLeaves", DialogAnswer::Yes, "kept.ora", true, true},
                      LeaveCase{"DiscardLeavesWithoutWriting", DialogAnswer::No, std::nullopt, true, false}),
    [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

TEST_F(UnsavedEdits, TheWindowManagersCloseAndClosingThePictureAskToo) {
  Edit();
  dialogs.Answers = {DialogAnswer::Cancel};
  // A QCloseEvent starts out accepted, so a false isAccepted() proves that the window refused it.
  QCloseEvent refused;
  QCoreApplication::sendEvent(main, &refused);
  EXPECT_FALSE(refused.isAccepted());
  EXPECT_EQ(terminated, 0);
  EXPECT_EQ(Asked(), std::vector<QString>{"question:Unsaved!"});

  dialogs.Log.clear();
  dialogs.Answers = {DialogAnswer::Cancel};
  main->ClosePicture();
  EXPECT_EQ(state.Doc.DocWidth, 96) << "cancel keeps the picture open";
  dialogs.Answers = {DialogAnswer::No};
  main->ClosePicture();
  EXPECT_EQ(state.Doc.DocWidth, 0);
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(Asked(), (std::vector<QString>{"question:Unsaved!", "question:Unsaved!"}));

  // With the picture closed nothing is left to lose: the close goes at once.
  dialogs.Log.clear();
  QCloseEvent accepted;
  QCoreApplication::sendEvent(main, &accepted);
  EXPECT_TRUE(accepted.isAccepted());
  EXPECT_TRUE(dialogs.Log.empty());
  // Counts one in total, so the refused close before it added nothing.
  EXPECT_EQ(terminated, 1);
}

}  // namespace
