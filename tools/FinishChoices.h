// The paint finish and the film grade as the editor chooses them: the paint group's key
// F cycles the finish, the tint group's keys 1 to 5 set a film grade and 0 goes back to
// the designed tint. Each choice is one undo step of the document's records, shows in
// the hint line, and is remembered for the next document and the next run.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "EditTransaction.h"
#include "Tool.h"
#include "UserSettings.h"

namespace tools {

// Names in the settings: the finish by its name, the grade in percent (0: no grade).
inline constexpr std::string_view FinishSetting = "PaintFinish";
inline constexpr std::string_view FilmGradeSetting = "FilmGrade";

// What a new document starts with: the finish and the grade chosen last, or the designed
// paint and tint when none was (or the settings hold something no editor wrote).
void ApplyRememberedChoices(EditorState& state, const UserSettings& settings);

// The film's grade in whole percent: the grade when one is chosen, else what the designed
// tint gives mid-grey glass.
int32_t ShownTransmission(const EditorState& state);

// A key tool whose choice is a document record, taken as one undo step, and remembered
// in the settings for the next photo.
class RememberedChoiceKeys : public Tool {
 public:
  RememberedChoiceKeys(model::EditTransaction& edits, std::shared_ptr<UserSettings> settings)
      : edits_(edits), settings_(std::move(settings)) {}

 protected:
  model::EditTransaction& edits_;
  std::shared_ptr<UserSettings> settings_;
};

class PaintFinishKeys : public RememberedChoiceKeys {
 public:
  static constexpr std::string_view StepName = "Finish";
  using RememberedChoiceKeys::RememberedChoiceKeys;
  bool Key(EditorState& state, int32_t key, bool pressed, KeyModifiers held) override;
  // "Finish" + the finish's name, e.g. "FinishGLOSS".
  ToolHint Hint(const EditorState& state) const override;
};

class FilmGradeKeys : public RememberedChoiceKeys {
 public:
  static constexpr std::string_view StepName = "FilmGrade";
  using RememberedChoiceKeys::RememberedChoiceKeys;
  bool Key(EditorState& state, int32_t key, bool pressed, KeyModifiers held) override;
  // "FilmGrade" with the grade, or "TintTransmission" with the designed tint's.
  ToolHint Hint(const EditorState& state) const override;
};

}  // namespace tools
