// The language the program speaks: its own texts from the language file chosen for the
// user's locale, and Qt's own texts (the buttons of message boxes and file dialogs) in
// the same language, from the translations Qt ships.
#pragma once

#include <string>

struct EditorState;

// Opens the language file for localeName (a POSIX locale name such as "pl_PL.UTF-8")
// from state.AppDir into state.LangFile and switches Qt's own texts to its language;
// with "lang.ini" they stay Qt's English.
void UseLanguage(EditorState& state, const std::string& localeName);
