// The program speaks the locale's language where the program folder has its file: the
// program's own texts from lang.pl.ini and Qt's own dialog buttons in Polish too; back on
// lang.ini both are English again.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>

#include "Device.h"
#include "Dialogs.h"
#include "Language.h"
#include "zmienne.h"

namespace {

struct ButtonTexts {
  QString yes, no, cancel;
};

ButtonTexts QuestionButtons() {
  const auto box = MakeQuestionBox(nullptr, "caption", "text", true);
  return {box->button(QMessageBox::Yes)->text(), box->button(QMessageBox::No)->text(),
          box->button(QMessageBox::Cancel)->text()};
}

TEST(Language, APolishLocaleGetsPolishTextsAndPolishDialogButtons) {
  QTemporaryDir folder;
  for (const char* name : {"lang.ini", "lang.pl.ini"})
    ASSERT_TRUE(QFile::copy(QStringLiteral(RESTYLER_SOURCE_DIR "/") + name, folder.filePath(name)));
  EditorState state;
  state.AppDir = folder.path().toStdString() + "/";

  UseLanguage(state, "pl_PL.UTF-8");
  EXPECT_EQ(LangString(state, "Pytanie"), QStringLiteral("Pytanie"));
  const ButtonTexts polish = QuestionButtons();
  EXPECT_EQ(polish.yes, QStringLiteral("&Tak"));
  EXPECT_EQ(polish.no, QStringLiteral("&Nie"));
  EXPECT_EQ(polish.cancel, QStringLiteral("Anuluj"));

  UseLanguage(state, "de_DE.UTF-8");
  EXPECT_EQ(LangString(state, "Pytanie"), QStringLiteral("Question"));
  const ButtonTexts english = QuestionButtons();
  EXPECT_EQ(english.yes, QStringLiteral("&Yes"));
  EXPECT_EQ(english.no, QStringLiteral("&No"));
  EXPECT_EQ(english.cancel, QStringLiteral("Cancel"));
}

}  // namespace
