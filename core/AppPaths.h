// Data paths of the program: AppDir followed by a relative path. The relative paths
// are written with "\" separators in one place, the program's own tables; this is the
// one place that turns them into the platform's form.
#pragma once

#include <string>

// The folder of the running program file, ending with '/'.
std::string ProgramFolder();

// AppDir + relative, with "\" turned into "/" and doubled separators folded.
std::string DataPath(const std::string& appDir, const std::string& relative);
