/*
 * Joins an unsaved mark, the path's last component and the program's name.
 */
#include "DocumentTitle.h"

namespace model {

std::string DocumentTitle(std::string_view program, std::string_view path, bool unsaved) {
  const size_t slash = path.find_last_of("/\\");
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  std::string title = unsaved ? "*" : "";
  // Also taken when the path ends in a separator.
  if (name.empty()) return title.append(program);
  title.append(name).append(" \u2014 ").append(program);
  return title;
}

}  // namespace model
