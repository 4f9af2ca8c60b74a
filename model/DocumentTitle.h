// The main window's title: the document's name, marked while it has edits that no saved
// project or picture holds, then the program's name.
#pragma once

#include <string>
#include <string_view>

namespace model {

// `path` is the project's file, or the photo's while there is no project; empty when
// there is no document, or for one without a file (restored work). Only the file's own
// name shows.
std::string DocumentTitle(std::string_view program, std::string_view path, bool unsaved);

}  // namespace model
