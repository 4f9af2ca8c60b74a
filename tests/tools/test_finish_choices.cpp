// The finish and film-grade keys through the panel's dispatch, as the window hands them
// on: what they choose, in which group, as one undo step each that undo and redo give
// back exactly, what the hint line says, and what the next document starts with.
#include <gtest/gtest.h>

#include <memory>

#include "EditTransaction.h"
#include "FinishChoices.h"
#include "OpacityDragTool.h"
#include "PanelDispatch.h"
#include "ToolsFixture.h"

namespace {

using model::ToolMode;

class FinishChoices : public tools_test::EditorFixture {
 protected:
  void SetUp() override {
    OpenDocument(64, 64);
    dispatch.RegisterGroup(model::ToolGroup::Paint, &finishKeys);
    dispatch.RegisterGroup(model::ToolGroup::Tint, &gradeKeys);
    dispatch.Register(ToolMode::ModeTintOpacity, &tintOpacity);
    state.TintOpacity = 0.7f;
  }
  std::shared_ptr<UserSettings> settings = std::make_shared<UserSettings>();
  model::EditTransaction edits{state};
  tools::PaintFinishKeys finishKeys{edits, settings};
  tools::FilmGradeKeys gradeKeys{edits, settings};
  tools::OpacityDragTool tintOpacity{tools::OpacityDragTool::Layer::Tint, edits};
  tools::PanelDispatch dispatch{state};

  bool Press(int32_t key, tools::KeyModifiers held = {}) {
    const bool used = dispatch.Key(key, true, held);
    dispatch.Key(key, false, held);
    return used;
  }
};

TEST_F(FinishChoices, FCyclesTheFinishesInThePaintGroupWhateverIsArmed) {
  state.CurrentGroup = "LAKIEROWANIE";
  const PaintFinish order[] = {PaintFinish::Gloss, PaintFinish::Metallic, PaintFinish::Satin, PaintFinish::Matte,
                               PaintFinish::Classic};
  const ToolMode armed[] = {ToolMode::ModeNone, ToolMode::ModePaint, ToolMode::ModeErase, ToolMode::ModeOutline,
                            ToolMode::ModePaintOpacity};
  for (size_t i = 0; i < std::size(order); ++i) {
    state.ToolMode = armed[i];
    EXPECT_EQ(dispatch.Hint().Key, "Finish" + std::string(FinishName(state.Finish)));
    ASSERT_TRUE(Press('F'));
    EXPECT_EQ(state.Finish, order[i]);
    EXPECT_EQ(settings->Text(tools::FinishSetting, ""), FinishName(order[i]));
  }
  // Every press was a step of its own: undo walks back through them, redo forward.
  for (size_t i = std::size(order) - 1; i-- > 0;) {
    ASSERT_TRUE(edits.Undo());
    EXPECT_EQ(state.Finish, order[i]);
  }
  ASSERT_TRUE(edits.Undo());
  EXPECT_EQ(state.Finish, PaintFinish::Classic);
  EXPECT_FALSE(edits.History().CanUndo());
  for (PaintFinish finish : order) {
    ASSERT_TRUE(edits.Redo());
    EXPECT_EQ(state.Finish, finish);
  }
  // Ctrl+F, and F in another group, choose nothing.
  EXPECT_FALSE(Press('F', {false, true}));
  state.CurrentGroup = "FELGI";
  EXPECT_FALSE(Press('F'));
  EXPECT_EQ(dispatch.Hint(), tools::ToolHint{});
  EXPECT_EQ(state.Finish, PaintFinish::Classic);
}

TEST_F(FinishChoices, DigitsSetTheFilmGradesAndTheHintShowsTheTransmission) {
  state.CurrentGroup = "PRZYCIEMNIANIE";
  // No grade yet: the designed tint's own transmission on mid-grey glass, black at 0.7.
  EXPECT_EQ(dispatch.Hint(), (tools::ToolHint{"TintTransmission", {"9"}}));
  struct Case {
    int32_t key;
    const char* shown;
  };
  const Case cases[] = {{'1', "70"}, {'2', "50"}, {'3', "35"}, {'4', "20"}, {'5', "5"}};
  for (const Case& c : cases) {
    ASSERT_TRUE(Press(c.key));
    EXPECT_TRUE(state.TintGraded);
    EXPECT_EQ(dispatch.Hint(), (tools::ToolHint{"FilmGrade", {c.shown}}));
    EXPECT_EQ(settings->Number(tools::FilmGradeSetting, -1), std::stoi(c.shown));
  }
  const size_t steps = std::size(cases);
  EXPECT_TRUE(Press('5'));  // the grade it already has: no step
  // The opacity drag moves the grade; the hint follows it.
  state.ToolMode = ToolMode::ModeTintOpacity;
  state.MouseY = 300;
  dispatch.MouseDown({10, 300}, false);
  dispatch.MouseMove({10, 360}, false);  // 60 pixels down: 0.15 less opacity, 15 points more light
  dispatch.MouseUp({10, 360});
  EXPECT_EQ(dispatch.Hint(), (tools::ToolHint{"FilmGrade", {"20"}}));
  // 0: the designed tint again, at the opacity the film had.
  ASSERT_TRUE(Press('0'));
  EXPECT_FALSE(state.TintGraded);
  EXPECT_EQ(settings->Number(tools::FilmGradeSetting, -1), 0);
  EXPECT_FLOAT_EQ(state.TintOpacity, 0.8f);

  // Each key a step, the drag one more: back to the start and forward again exactly.
  struct Record {
    bool graded;
    float opacity;
  };
  std::vector<Record> seen;
  for (size_t i = 0; i < steps + 2; ++i) {
    seen.push_back({state.TintGraded, state.TintOpacity});
    ASSERT_TRUE(edits.Undo()) << i;
  }
  EXPECT_FALSE(edits.History().CanUndo());
  EXPECT_FALSE(state.TintGraded);
  EXPECT_EQ(state.TintOpacity, 0.7f);
  for (size_t i = seen.size(); i-- > 0;) {
    ASSERT_TRUE(edits.Redo());
    EXPECT_EQ(state.TintGraded, seen[i].graded);
    EXPECT_EQ(state.TintOpacity, seen[i].opacity);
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
    document.state.Finish = PaintFinish::Satin;
    document.state.TintGraded = true;
    document.state.TintOpacity = 0.7f;
    tools::ApplyRememberedChoices(document.state, settings);
    EXPECT_EQ(document.state.Finish, c.wantFinish) << (c.finish ? c.finish : "none");
    EXPECT_EQ(document.state.TintGraded, c.graded);
    EXPECT_FLOAT_EQ(document.state.TintOpacity, c.opacity);
  }
}

}  // namespace
