/*
 * Looks a name up in ToolGroupNames, whose order must match ToolGroup's values.
 */
#include "ToolMode.h"

namespace model {

std::optional<ToolGroup> ToolGroupFromName(std::string_view name) {
  for (size_t i = 0; i < ToolGroupNames.size(); ++i)
    if (ToolGroupNames[i] == name) return static_cast<ToolGroup>(i);
  return std::nullopt;
}

}  // namespace model
