// What every tool receives: the edit transaction its changes go through, what the shell
// offers tools (a question, long work on a worker, the colour chooser) and the store of
// choices remembered for the next run. The window builds them once; a test builds its
// own, leaving unset what its tools never ask for, and a tool does without an offer that
// is unset.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "EditTransaction.h"
#include "UserSettings.h"

namespace tools {

struct ShellOffers {
  // A Yes/No question whose text is the language file's `key`: true for Yes.
  std::function<bool(std::string_view key)> Ask;
  // Runs `work` on a worker thread and returns once it has. Meanwhile the window keeps
  // drawing, shows that it is busy and takes no input but the ways to cancel the armed
  // tool (Escape, the right button), which reach the tool's Cancel as ever.
  std::function<void(const std::function<void()>& work)> RunLong;
  // Shows the colour chooser on ChooserColour with the window waiting for it; `closed`
  // is called when it closes, before the editor reacts to the chosen colour.
  std::function<void(std::function<void()> closed)> ShowColourChooser;
  // A new element of the element group from the element chooser's current picture, its
  // textures made, as the chooser's OK would place it; none when the picture cannot be read.
  std::function<std::optional<PlacedElement>(int32_t elementGroup)> NewChosenElement;
};

struct ToolContext {
  model::EditTransaction& Edits;
  const ShellOffers& Shell;
  // Null: nothing is remembered beyond the document.
  std::shared_ptr<UserSettings> Settings = nullptr;
};

}  // namespace tools
