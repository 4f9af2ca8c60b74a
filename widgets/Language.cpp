/*
 * Switches the program's texts and Qt's own texts together. UseLanguage lets ChooseLanguageFile
 * pick a file by testing names in the program's data folder, opens the choice into state.LangFile,
 * then passes its language to UseQtTexts.
 */
#include "Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <filesystem>
#include <memory>

#include "AppPaths.h"
#include "IniFile.h"
#include "LanguageChoice.h"
#include "zmienne.h"

namespace {

// One translator for the whole run, replaced when the language changes.
std::unique_ptr<QTranslator>& QtTexts() {
  static std::unique_ptr<QTranslator> translator;
  return translator;
}

void UseQtTexts(const std::string& language) {
  std::unique_ptr<QTranslator>& current = QtTexts();
  if (current) QCoreApplication::removeTranslator(current.get());
  current.reset();
  // The old translator is already gone here, so an empty language also undoes an earlier choice.
  if (language.empty()) return;
  auto translator = std::make_unique<QTranslator>();
  // Without Debian's Qt translations the buttons simply stay English.
  if (!translator->load(QStringLiteral("qtbase_") + QString::fromStdString(language),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return;
  QCoreApplication::installTranslator(translator.get());
  // Installing does not transfer ownership; the static pointer keeps the translator alive while Qt
  // uses it.
  current = std::move(translator);
}

}  // namespace

void UseLanguage(EditorState& state, const std::string& localeName) {
  const LanguageChoice choice = ChooseLanguageFile(localeName, [&state](const std::string& name) {
    // With an error code, a failed check counts as no file instead of throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(DataPath(state.AppDir, name), error);
  });
  state.LangFile = IniFile::Open(DataPath(state.AppDir, "\\" + choice.FileName));
  UseQtTexts(choice.Language);
}
