// The finish and film-grade keys through the panel's dispatch, as the window hands them
// on: what they choose, in which group, as one undo step each that undo and redo give
// back exactly, what the hint line says, and what the next document starts with.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "EditTransaction.h"
#include "FinishChoices.h"
#include "PanelDispatch.h"
#include "ToolContext.h"
#include "ToolTable.h"
#include "ToolsFixture.h"

namespace {

using model::ToolMode;

// The window's tools, every one the tool tables make, as the window makes them.
class FinishChoices : public tools_test::EditorFixture {
 protected:
  void SetUp() override {
    OpenDocument(64, 64);
    dispatch.RegisterTable(context);
    state.Doc.TintOpacity = 0.7f;
  }
  std::shared_ptr<UserSettings> settings = std::make_shared<UserSettings>();
  model::EditTransaction edits{state};
  tools::ShellOffers shell;
  tools::ToolContext context{edits, shell, settings};
  tools::PanelDispatch dispatch{state};

  // Every mode a tool of the group's column arms, and none.
  static std::vector<ToolMode> ModesOf(model::ToolGroup group) {
    std::vector<ToolMode> modes{ToolMode::ModeNone};
    for (const tools::ToolRow& row : tools::ToolTable)
      if (row.Group == group && row.Mode != ToolMode::ModeNone &&
          std::find(modes.begin(), modes.end(), row.Mode) == modes.end())
        modes.push_back(row.Mode);
    return modes;
  }

  bool Press(int32_t key, tools::KeyModifiers held = {}) {
    const bool used = dispatch.Key(key, true, held);
    dispatch.Key(key, false, held);
    return used;
  }
};

TEST_F(FinishChoices, FCyclesTheFinishesInThePaintGroupWhateverIsArmed) {
  state.Tools.CurrentGroup = "LAKIEROWANIE";
  EXPECT_EQ(dispatch.Hint().Key, "FinishCLASSIC");
  // No tool of the column answers to F itself, so the finish hears it under each of them.
  std::vector<PaintFinish> seen{state.Doc.Finish};
  for (ToolMode mode : ModesOf(model::ToolGroup::Paint)) {
    state.Tools.ToolMode = mode;
    ASSERT_TRUE(Press('F')) << model::CodeOf(mode);
    EXPECT_EQ(state.Doc.Finish, NextFinish(seen.back())) << model::CodeOf(mode);
    EXPECT_EQ(settings->Text(tools::FinishSetting, ""), FinishName(state.Doc.Finish));
    seen.push_back(state.Doc.Finish);
  }
  state.Tools.ToolMode = ToolMode::ModeNone;
  EXPECT_EQ(dispatch.Hint().Key, "Finish" + std::string(FinishName(state.Doc.Finish)));
  // Every press was a step of its own: undo walks back through them, redo forward.
  for (size_t i = seen.size() - 1; i-- > 0;) {
    ASSERT_TRUE(edits.Undo());
    EXPECT_EQ(state.Doc.Finish, seen[i]);
  }
  EXPECT_FALSE(edits.History().CanUndo());
  for (size_t i = 1; i < seen.size(); ++i) {
    ASSERT_TRUE(edits.Redo());
    EXPECT_EQ(state.Doc.Finish, seen[i]);
  }
  const PaintFinish chosen = state.Doc.Finish;
  // The outline's own key stays the outline's: E switches its edge following, no finish.
  state.Tools.ToolMode = ToolMode::ModeOutline;
  const tools::ToolHint plain = dispatch.Hint();
  ASSERT_TRUE(Press('E'));
  EXPECT_NE(dispatch.Hint(), plain);
  EXPECT_EQ(state.Doc.Finish, chosen);
  // Ctrl+F, and F in another group, choose nothing.
  state.Tools.ToolMode = ToolMode::ModeNone;
  EXPECT_FALSE(Press('F', {false, true}));
  state.Tools.CurrentGroup = "FELGI";
  EXPECT_FALSE(Press('F'));
  EXPECT_EQ(dispatch.Hint(), tools::ToolHint{});
  EXPECT_EQ(state.Doc.Finish, chosen);
}

TEST_F(FinishChoices, DigitsSetTheFilmGradesAndTheHintShowsTheTransmission) {
  state.Tools.CurrentGroup = "PRZYCIEMNIANIE";
  // No grade yet: the designed tint's own transmission on mid-grey glass, black at 0.7.
  EXPECT_EQ(dispatch.Hint(), (tools::ToolHint{"TintTransmission", {"9"}}));
  struct Case {
    int32_t key;
    const char* shown;
  };
  const Case cases[] = {{'1', "70"}, {'2', "50"}, {'3', "35"}, {'4', "20"}, {'5', "5"}};
  // Each grade under another tool of the column: none of them answers to a digit itself.
  const std::vector<ToolMode> modes = ModesOf(model::ToolGroup::Tint);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    state.Tools.ToolMode = modes[i % modes.size()];
    ASSERT_TRUE(Press(c.key)) << model::CodeOf(state.Tools.ToolMode);
    state.Tools.ToolMode = ToolMode::ModeNone;
    EXPECT_TRUE(state.Doc.TintGraded);
    EXPECT_EQ(dispatch.Hint(), (tools::ToolHint{"FilmGrade", {c.shown}}));
    EXPECT_EQ(settings->Number(tools::FilmGradeSetting, -1), std::stoi(c.shown));
  }
  const size_t steps = std::size(cases);
  EXPECT_TRUE(Press('5'));  // the grade it already has: no step
  // The opacity drag moves the grade; the hint follows it.
  state.Tools.ToolMode = ToolMode::ModeTintOpacity;
  state.Tools.MouseY = 300;
  dispatch.MouseDown({10, 300}, false);
  dispatch.MouseMove({10, 360}, false);  // 60 pixels down: 0.15 less opacity, 15 points more light
  dispatch.MouseUp({10, 360});
  EXPECT_EQ(dispatch.Hint(), (tools::ToolHint{"FilmGrade", {"20"}}));
  // 0: the designed tint again, at the opacity the film had.
  ASSERT_TRUE(Press('0'));
  EXPECT_FALSE(state.Doc.TintGraded);
  EXPECT_EQ(settings->Number(tools::FilmGradeSetting, -1), 0);
  EXPECT_FLOAT_EQ(state.Doc.TintOpacity, 0.8f);

  // Each key a step, the drag one more: back to the start and forward again exactly.
  struct Record {
    bool graded;
    float opacity;
  };
  std::vector<Record> seen;
  for (size_t i = 0; i < steps + 2; ++i) {
    seen.push_back({state.Doc.TintGraded, state.Doc.TintOpacity});
    ASSERT_TRUE(edits.Undo()) << i;
  }
  EXPECT_FALSE(edits.History().CanUndo());
  EXPECT_FALSE(state.Doc.TintGraded);
  EXPECT_EQ(state.Doc.TintOpacity, 0.7f);
  for (size_t i = seen.size(); i-- > 0;) {
    ASSERT_TRUE(edits.Redo());
    EXPECT_EQ(state.Doc.TintGraded, seen[i].graded);
    EXPECT_EQ(state.Doc.TintOpacity, seen[i].opacity);
  }
  // 6 is no grade, Ctrl+3 no choice.
  EXPECT_FALSE(Press('6'));
  EXPECT_FALSE(Press('3', {false, true}));
}

TEST(RememberedChoices, ANewDocumentStartsWithTheLastChoiceOrTheDesignedOnes) {
  struct Case {
    const char* finish;
    int grade;
    PaintFinish wantFinish;
    bool graded;
    float opacity;
  };
  const Case cases[] = {{nullptr, -1, PaintFinish::Classic, false, 0.7f},
                        {"GLOSS", 35, PaintFinish::Gloss, true, 0.65f},
                        {"MATTE", 0, PaintFinish::Matte, false, 0.7f},
                        {"CHROME", 150, PaintFinish::Classic, false, 0.7f},
                        {"gloss", 100, PaintFinish::Classic, false, 0.7f}};
  for (const Case& c : cases) {
    UserSettings settings;
    if (c.finish) settings.SetText(tools::FinishSetting, c.finish);
    if (c.grade >= 0) settings.SetNumber(tools::FilmGradeSetting, c.grade);
    MemoryDocument document;
    document.state.Doc.Finish = PaintFinish::Satin;
    document.state.Doc.TintGraded = true;
    document.state.Doc.TintOpacity = 0.7f;
    tools::ApplyRememberedChoices(document.state, settings);
    EXPECT_EQ(document.state.Doc.Finish, c.wantFinish) << (c.finish ? c.finish : "none");
    EXPECT_EQ(document.state.Doc.TintGraded, c.graded);
    EXPECT_FLOAT_EQ(document.state.Doc.TintOpacity, c.opacity);
  }
}

}  // namespace
