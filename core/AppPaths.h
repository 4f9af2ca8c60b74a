// Data paths of the program: AppDir followed by a relative path. The relative paths
// are written with "\" separators in one place, the program's own tables; this is the
// one place that turns them into the platform's form.
#pragma once

#include <functional>
#include <string>

// The program folder, ending with '/': the running program file's own folder when its
// data is beside it (a build, an unpacked copy), else the installed data folder
// <prefix>/share/restyler/ of a program file installed as <prefix>/bin/restyler.
std::string ProgramFolder();

// The same choice for a program file in exeFolder (ending with '/'); isFolder answers
// whether a path names an existing folder.
std::string ProgramFolderFor(const std::string& exeFolder,
                             const std::function<bool(const std::string& path)>& isFolder);

// AppDir + relative, with "\" turned into "/" and doubled separators folded.
std::string DataPath(const std::string& appDir, const std::string& relative);
