/*
 * Lets keys choose the paint finish and the film grade, and carries the choices over to new
 * documents through the settings. A key press changes the document's records inside one edit, then
 * writes the setting if there are settings. ApplyRememberedChoices reads those settings back, so
 * names and percentages must be written in the form it expects.
 */
#include "FinishChoices.h"

#include <cmath>
#include <string>

#include "FilmGrade.h"
#include "ToolContext.h"
#include "ToolTable.h"

namespace tools {

namespace {

// The toolkit's code of a letter or a digit key is its upper-case ASCII.
constexpr int32_t FinishKey = 'F';
constexpr int32_t NoGradeKey = '0', FirstGradeKey = '1';

// Rounds, because 1 less an opacity can fall just under a whole percent and truncation would then
// show one too few.
int32_t Percent(float fraction) { return static_cast<int32_t>(std::lround(fraction * 100.0f)); }

}  // namespace

void ApplyRememberedChoices(EditorState& state, const UserSettings& settings) {
  state.Doc.Finish = FinishFromName(settings.Text(FinishSetting, FinishName(PaintFinish::Classic)))
                     .value_or(PaintFinish::Classic);
  const int32_t grade = settings.Number(FilmGradeSetting, 0);
  // Only 1 to 99 count as a grade. Otherwise the document's TintOpacity stays as it was.
  state.Doc.TintGraded = grade > 0 && grade < 100;
  // The grade is the share of light let through, so 35 gives an opacity of 0.65.
  if (state.Doc.TintGraded) state.Doc.TintOpacity = 1.0f - static_cast<float>(grade) / 100.0f;
}

int32_t ShownTransmission(const EditorState& state) {
  if (state.Doc.TintGraded) return Percent(1.0f - state.Doc.TintOpacity);
  const uint32_t c = state.Doc.TintColour.Colour;
  // Passes the three lower bytes of the colour, lowest first; the top byte is not used.
  return Percent(colour::DesignedTintTransmission(state.Doc.TintOpacity, static_cast<uint8_t>(c),
                                                  static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c >> 16)));
}

bool PaintFinishKeys::Key(EditorState& state, int32_t key, bool pressed, KeyModifiers held) {
  if (key != FinishKey || held.Ctrl) return false;
  // The release is claimed as well, without cycling the finish again.
  if (!pressed) return true;
  edits_.Begin(StepName);
  edits_.TouchRecords();
  state.Doc.Finish = NextFinish(state.Doc.Finish);
  edits_.End();
  if (settings_) settings_->SetText(FinishSetting, FinishName(state.Doc.Finish));
  return true;
}

ToolHint PaintFinishKeys::Hint(const EditorState& state) const {
  return {"Finish" + std::string(FinishName(state.Doc.Finish)), {}};
}

bool FilmGradeKeys::Key(EditorState& state, int32_t key, bool pressed, KeyModifiers held) {
  // Key 3 gives index 2; key 0 gives -1, which is no grade and is let through by its own test
  // below.
  const int32_t index = key - FirstGradeKey;
  const bool grade = index >= 0 && index < static_cast<int32_t>(colour::FilmGrades.size());
  if ((!grade && key != NoGradeKey) || held.Ctrl) return false;
  if (!pressed) return true;
  // Key 0 leaves the opacity alone and only drops the graded mark.
  const float opacity = grade ? 1.0f - colour::FilmGrades[index] : state.Doc.TintOpacity;
  // Choosing what is already set is handled but leaves no empty undo step.
  if (state.Doc.TintGraded == grade && state.Doc.TintOpacity == opacity) return true;
  edits_.Begin(StepName);
  edits_.TouchRecords();
  state.Doc.TintGraded = grade;
  state.Doc.TintOpacity = opacity;
  edits_.End();
  // Stores 0 for no grade, which ApplyRememberedChoices reads as ungraded.
  if (settings_) settings_->SetNumber(FilmGradeSetting, grade ? Percent(colour::FilmGrades[index]) : 0);
  return true;
}

ToolHint FilmGradeKeys::Hint(const EditorState& state) const {
  return {state.Doc.TintGraded ? "FilmGrade" : "TintTransmission", {std::to_string(ShownTransmission(state))}};
}

namespace {

// Serves both key tools, as they inherit the same constructor.
template <class Keys>
std::unique_ptr<Tool> MakeChoiceKeys(const ToolContext& context) {
  return std::make_unique<Keys>(context.Edits, context.Settings);
}

}  // namespace

std::unique_ptr<Tool> MakePaintFinishKeys(const ToolContext& context) {
  return MakeChoiceKeys<PaintFinishKeys>(context);
}

std::unique_ptr<Tool> MakeFilmGradeKeys(const ToolContext& context) {
  return MakeChoiceKeys<FilmGradeKeys>(context);
}

}  // namespace tools
