// The tool palette and the undo history through the real main window: every group
// button against its tool column, every slot against its mode or action, and the
// photo group's mirror and close picture undone and redone byte for byte.
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <array>
#include <cmath>

#include "AppFixture.h"
#include "ColorChooser.h"
#include "ElementsChooser.h"
#include "GLPanelView.h"
#include "MainEditor.h"
#include "NapisEditor.h"
#include "Palette.h"
#include "PanelDispatch.h"
#include "EditTransaction.h"
#include "zmienne.h"

namespace {

using model::ToolGroup;
using model::ToolMode;
using tools::SlotAction;

class ToolPalette : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    WriteLang("[Strings]\nBlad=Error\n");
    formBack = std::make_unique<TFormBack>(state, services);
    formBack->StartTimerTimer();
    main = formBack->MainEditor();
    main->show();
    main->activateWindow();
    // The shortcuts answer only in the active window.
    EXPECT_TRUE(QTest::qWaitForWindowActive(main));
  }

  // A photo whose every layer then gets its own pattern, so a mirror changes all.
  void AcceptPhoto(int w = 300, int h = 260) {
    QImage photo(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) photo.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
    main->AcceptPhoto(photo);
    for (LayerRole role : LayerCreationOrder) {
      TBuffor_Rysowania& layer = state.Doc.Layer(role);
      for (int y = 0; y < layer.Height; ++y)
        for (int x = 0; x < layer.Width; ++x) {
          uint8_t* p = layer.Pixel(x, y);
          p[0] = static_cast<uint8_t>(x + static_cast<int>(role));
          p[1] = static_cast<uint8_t>(y);
          p[2] = static_cast<uint8_t>(x * 3);
          p[3] = static_cast<uint8_t>(x ^ y);
        }
    }
  }

  std::vector<std::vector<uint8_t>> Layers() {
    std::vector<std::vector<uint8_t>> all;
    for (LayerRole role : LayerCreationOrder) {
      const TBuffor_Rysowania& layer = state.Doc.Layer(role);
      std::vector<uint8_t> bytes;
      for (int y = 0; y < layer.Height; ++y) {
        const uint8_t* row = layer.Pixel(0, y);
        bytes.insert(bytes.end(), row, row + 4 * layer.Width);
      }
      all.push_back(std::move(bytes));
    }
    return all;
  }

  TButtonImage* GroupButton(const char* caption) {
    for (TButtonImage* button : main->findChildren<TButtonImage*>())
      if (button->Caption() == caption) return button;
    return nullptr;
  }

  void Click(TButtonImage* button) { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5)); }

  TMainEditor* main = nullptr;
};

TEST_F(ToolPalette, EveryGroupShowsItsToolsAndEverySlotArmsItsModeOrAction) {
  AcceptPhoto();
  const auto column = main->ToolSlots();
  for (const tools::GroupButtonEntry& entry : tools::GroupButtons()) {
    SCOPED_TRACE(entry.Caption);
    Click(GroupButton(entry.Caption));
    ASSERT_EQ(state.Tools.CurrentGroup, model::ToolGroupName(entry.Group));
    EXPECT_EQ(state.Tools.ActiveElementGroup, entry.ElementGroup);
    EXPECT_EQ(state.Tools.ChooserFrameStyle, entry.Group == ToolGroup::Rims ? 1 : 2);
    EXPECT_EQ(main->Image3->isVisible(), entry.Group == ToolGroup::Paint);
    for (int slot = 1; slot <= tools::SlotCount; ++slot) {
      SCOPED_TRACE(slot);
      TButtonImage* button = column[slot - 1];
      const tools::SlotEntry action = tools::SlotFor(entry.Group, slot);
      const bool shown = slot <= tools::ToolCount(entry.Group);
      ASSERT_EQ(button->isVisible(), shown);
      EXPECT_EQ(action.Action != SlotAction::Hidden, shown);
      if (!shown) continue;
      EXPECT_FALSE(button->grab().toImage().isNull());
      // Actions with a dialog or a document-wide change have their own tests.
      if (action.Action == SlotAction::OpenPhoto || action.Action == SlotAction::ClosePicture ||
          action.Action == SlotAction::MirrorDocument)
        continue;
      dialogs.Log.clear();
      Click(button);
      switch (action.Action) {
        case SlotAction::ArmMode:
          EXPECT_EQ(state.Tools.ToolMode, action.Mode);
          EXPECT_TRUE(button->ButtonState());
          break;
        case SlotAction::StartOutlineClearing:
        case SlotAction::StartOutlineAdding:
        case SlotAction::LowerMaskAdding:
          EXPECT_EQ(state.Tools.ToolMode, ToolMode::ModeOutline);
          EXPECT_EQ(state.Tools.OutlineSubtract, 0);
          break;
        case SlotAction::StartOutlineSubtracting:
        case SlotAction::LowerMaskSubtracting:
          EXPECT_EQ(state.Tools.ToolMode, ToolMode::ModeOutline);
          EXPECT_EQ(state.Tools.OutlineSubtract, 1);
          break;
        case SlotAction::LowerWithMaskRebuild: EXPECT_EQ(state.Tools.ToolMode, ToolMode::ModeLower); break;
        case SlotAction::ColourChooser:
        case SlotAction::ElementChooser:
        case SlotAction::CaptionEditor: {
          EXPECT_FALSE(main->isEnabled());
          QWidget* picker = formBack->NapisEditor();
          if (action.Action == SlotAction::ColourChooser) picker = formBack->ColorChooser();
          if (action.Action == SlotAction::ElementChooser) picker = formBack->ElementsChooser();
          ASSERT_TRUE(picker->isVisible());
          EXPECT_FALSE(button->ButtonState());
          picker->close();  // closed from outside, the picker still hands the editor back
          EXPECT_TRUE(main->isEnabled());
          break;
        }
        case SlotAction::SavePicture:
        case SlotAction::SaveProject:
        case SlotAction::SaveBeforeAfter:
          ASSERT_FALSE(dialogs.Log.empty());
          EXPECT_EQ(dialogs.Log.back().Kind, "save");
          break;
        case SlotAction::PrintPicture:
          ASSERT_FALSE(dialogs.Log.empty());
          EXPECT_EQ(dialogs.Log.back().Kind, "print");
          break;
        default: EXPECT_EQ(state.Tools.ToolMode, ToolMode::ModeNone); break;
      }
      // Every other latched tool is up.
      for (TButtonImage* other : column)
        if (other != button) EXPECT_FALSE(other->ButtonState());
    }
  }
}

TEST_F(ToolPalette, GroupButtonsWaitForADocumentAndLeavingTheSelectionReachesThePhoto) {
  Click(GroupButton("ZL"));
  EXPECT_EQ(state.Tools.CurrentGroup, "ZDJECIE");
  AcceptPhoto(60, 40);
  Click(GroupButton("ZL"));
  ASSERT_EQ(state.Tools.CurrentGroup, "ZAZNACZANIE");
  const uint8_t selection = state.Doc.SelectionMask.Pixel(10, 10)[3];
  Click(GroupButton("MF"));
  EXPECT_EQ(state.Doc.PhotoLayer.Pixel(10, 10)[3], 255 - selection);
}

TEST_F(ToolPalette, ClosingTheColourChooserRecoloursTheTintButNotItsAlphaOrBorder) {
  AcceptPhoto(40, 30);
  Click(GroupButton("MP"));
  state.Doc.TintColour.Colour = 0x00112233;
  const uint8_t alpha = state.Doc.TintLayer.Pixel(5, 5)[3];
  const std::vector<uint8_t> border(state.Doc.TintLayer.Pixel(0, 0), state.Doc.TintLayer.Pixel(0, 0) + 4);
  Click(main->ToolSlots()[3]);  // slot 4: the colour chooser
  EXPECT_EQ(state.Tools.ChooserColour, &state.Doc.TintColour);
  TColorChooser* chooser = formBack->ColorChooser();
  ASSERT_TRUE(chooser->isVisible());
  EXPECT_FALSE(main->isEnabled());
  Click(chooser->ButtonImage2);  // CANCEL hands the editor back
  EXPECT_FALSE(chooser->isVisible());
  EXPECT_TRUE(main->isEnabled());
  const uint8_t* p = state.Doc.TintLayer.Pixel(5, 5);
  EXPECT_EQ(p[0], 0x33);
  EXPECT_EQ(p[1], 0x22);
  EXPECT_EQ(p[2], 0x11);
  EXPECT_EQ(p[3], alpha);
  EXPECT_TRUE(std::equal(border.begin(), border.end(), state.Doc.TintLayer.Pixel(0, 0)));
}

TEST_F(ToolPalette, RightButtonAndEscapeCancelTheToolAndReleaseTheButtons) {
  AcceptPhoto(60, 40);
  Click(main->ButtonImage23);
  ASSERT_EQ(state.Tools.ToolMode, ToolMode::ModeZoom);
  main->Panel1MouseDown(10, 10, true);
  EXPECT_EQ(state.Tools.ToolMode, ToolMode::ModeNone);
  EXPECT_FALSE(main->ButtonImage23->ButtonState());
  main->Panel1MouseUp(10, 10);

  Click(main->ButtonImage24);
  ASSERT_EQ(state.Tools.ToolMode, ToolMode::ModePan);
  QTest::keyClick(main, Qt::Key_Escape);
  EXPECT_EQ(state.Tools.ToolMode, ToolMode::ModeNone);
  EXPECT_FALSE(main->ButtonImage24->ButtonState());
}

TEST_F(ToolPalette, MirrorUndoRedoAreByteExactOnEveryLayer) {
  AcceptPhoto(301, 260);  // odd width: the mirror is no shift
  PlacedElement element;
  element.InUse = 1;
  element.Group = GroupRims;
  for (int k = 0; k < 4; ++k) element.Corners[k].X = 10.0f + k;
  state.Doc.PlacedElements = {element};
  state.Doc.PlacedLast = 0;
  const auto before = Layers();
  Click(GroupButton("MZ"));
  // Slot 3 is the control that calls ButtonImage18Click.
  Click(main->ToolSlots()[2]);
  const auto mirrored = Layers();
  ASSERT_FALSE(mirrored == before);
  EXPECT_FALSE(main->ImageProcess->isVisible());
  EXPECT_TRUE(main->isEnabled());
  const float mirroredX = state.Doc.PlacedElements[0].Corners[0].X;
  EXPECT_NE(mirroredX, 10.0f);

  QTest::keyClick(main, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(Layers() == before);
  EXPECT_EQ(state.Doc.PlacedElements[0].Corners[0].X, 10.0f);
  QTest::keyClick(main, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(Layers() == mirrored);
  QTest::keyClick(main, Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(main, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_TRUE(Layers() == mirrored);
  EXPECT_EQ(state.Doc.PlacedElements[0].Corners[0].X, mirroredX);
}

TEST_F(ToolPalette, ClosingThePictureIsUndoneWithItsSizeAndElements) {
  AcceptPhoto(120, 90);
  state.Doc.PlacedElements.resize(1);
  state.Doc.PlacedLast = 0;
  Click(GroupButton("KN"));  // the final view freezes the composition into its layers
  const auto layers = Layers();
  Click(main->ToolSlots()[2]);
  EXPECT_EQ(state.Doc.DocWidth, 0);
  EXPECT_EQ(state.Doc.PlacedLast, -1);
  EXPECT_EQ(state.View.ScrollRangeX, 0);
  main->Undo();
  EXPECT_EQ(state.Doc.DocWidth, 120);
  EXPECT_EQ(state.Doc.DocHeight, 90);
  EXPECT_EQ(state.Doc.PlacedLast, 0);
  EXPECT_TRUE(Layers() == layers);
  main->Redo();
  EXPECT_EQ(state.Doc.DocWidth, 0);
}

TEST_F(ToolPalette, UndoAfterANewPhotoDoesNothing) {
  AcceptPhoto(80, 60);
  Click(GroupButton("MZ"));
  Click(main->ToolSlots()[2]);
  AcceptPhoto(80, 60);
  const auto fresh = Layers();
  EXPECT_FALSE(main->Edits().History().CanUndo());
  QTest::keyClick(main, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(Layers() == fresh);
}

// The outline tool driven through the panel as a user would: hover, click, close.
class OutlinePanel : public ToolPalette {
 protected:
  // Enters "ZAZNACZANIE" on an accepted photo and arms its adding outline (slot 2).
  void ArmSelectionOutline() {
    AcceptPhoto();
    Click(GroupButton("ZL"));
    Click(main->ButtonImage16);
    ASSERT_EQ(state.Tools.ToolMode, ToolMode::ModeOutline);
    ASSERT_EQ(state.Tools.OutlineTarget, &state.Doc.SelectionMask);
  }

  QPoint PanelPointOf(int x, int y) const {
    return {static_cast<int>(x * state.View.Zoom - state.View.ScrollX + state.View.ViewOffsetX + 0.5f),
            static_cast<int>(y * state.View.Zoom - state.View.ScrollY + state.View.ViewOffsetY + 0.5f)};
  }

  // The panel's own handlers, in the order the desktop delivers a user's events: the
  // band takes the previous move's position, so the pointer rests on the point first.
  // (QTest's synthetic moves are merged with the server's real ones under Xvfb, which
  // made the band land a pixel or a panel away at random.)
  QPoint HoverOver(int x, int y) {
    const QPoint p = PanelPointOf(x, y);
    main->Panel1MouseMove(p.x(), p.y(), false);
    main->Panel1MouseMove(p.x(), p.y(), false);
    return p;
  }
  void ClickAt(int x, int y) {
    const QPoint p = HoverOver(x, y);
    main->Panel1MouseDown(p.x(), p.y(), false);
    main->Panel1MouseUp(p.x(), p.y());
  }
  void DoubleClickAt(int x, int y) {
    const QPoint p = HoverOver(x, y);
    main->Panel1MouseDown(p.x(), p.y(), false);
    main->Panel1MouseUp(p.x(), p.y());
    main->Panel1MouseDown(p.x(), p.y(), false);
    main->Panel1DblClick(p.x(), p.y());
    main->Panel1MouseUp(p.x(), p.y());
  }

  std::vector<uint8_t> SelectionBytes() { return Layers()[1]; }
  uint8_t SelectionAlpha(int x, int y) { return state.Doc.SelectionMask.Pixel(x, y)[3]; }
};

TEST_F(OutlinePanel, AFinishedTriangleFillsTheSelectionInsideOnlyAndUndoesAsOneStep) {
  // Closed by a Yes at point 1, or by a double click on the last point.
  for (const bool byDoubleClick : {false, true}) {
    SCOPED_TRACE(byDoubleClick ? "double click" : "closing question");
    ArmSelectionOutline();
    const std::vector<uint8_t> before = SelectionBytes();
    const uint8_t outsideA = SelectionAlpha(10, 10), outsideB = SelectionAlpha(280, 240);
    ClickAt(50, 50);
    ClickAt(250, 60);
    if (byDoubleClick) {
      DoubleClickAt(150, 220);
    } else {
      ClickAt(150, 220);
      dialogs.Answers.push_back(DialogAnswer::Yes);
      ClickAt(50, 50);
      ASSERT_FALSE(dialogs.Log.empty());
      EXPECT_EQ(dialogs.Log.back().Kind, "question");
    }
    EXPECT_EQ(state.Tools.OutlineCount, 0);
    EXPECT_EQ(state.Tools.ToolMode, ToolMode::ModeOutline);  // ready for the next polygon
    EXPECT_EQ(SelectionAlpha(150, 110), 255);
    EXPECT_EQ(SelectionAlpha(140, 90), 255);
    EXPECT_EQ(SelectionAlpha(10, 10), outsideA);
    EXPECT_EQ(SelectionAlpha(280, 240), outsideB);
    EXPECT_NE(SelectionBytes(), before);

    ASSERT_TRUE(main->Edits().History().CanUndo());
    main->Undo();
    EXPECT_EQ(SelectionBytes(), before);
    main->Dispatch().CancelTool();
  }
}

// A pie slice that fills the table: its centre, then 999 points on an arc of 300 degrees.
// The release after them, near point 1 and answered No, has no room for another point:
// the polygon is finished as it stands, as one undo step, and its tiles reach the card.
TEST_F(OutlinePanel, AFullOutlineAnsweredNoIsFinishedAsOneUndoStepAndUploaded) {
  ArmSelectionOutline();
  const std::vector<uint8_t> before = SelectionBytes();
  ClickAt(150, 130);
  for (int k = 0; k < 999; ++k) {
    const double angle = 300.0 / 998.0 * k * M_PI / 180.0;
    ClickAt(static_cast<int>(std::lround(150 + 100 * std::cos(angle))),
            static_cast<int>(std::lround(130 + 90 * std::sin(angle))));
  }
  ASSERT_EQ(state.Tools.OutlineCount, 1000);
  ASSERT_TRUE(dialogs.Log.empty());
  ASSERT_FALSE(main->Edits().History().CanUndo());
  const uint64_t revision = state.Doc.SelectionMask.Revision;

  dialogs.Answers.push_back(DialogAnswer::No);
  ClickAt(152, 131);
  ASSERT_EQ(dialogs.Log.size(), 1u);
  EXPECT_EQ(dialogs.Log[0].Kind, "question");
  EXPECT_EQ(state.Tools.OutlineCount, 0);
  const std::vector<uint8_t> after = SelectionBytes();
  EXPECT_NE(after, before);
  EXPECT_EQ(SelectionAlpha(107, 152), 255);
  main->Timer1Timer();  // the render tick sends what the edit changed
  EXPECT_GT(state.Doc.SelectionMask.Revision, revision) << "the changed tiles were sent to the card";
  for (uint8_t dirty : state.Doc.SelectionMask.Dirty) EXPECT_EQ(dirty, 0) << "no changed tile left behind";

  ASSERT_TRUE(main->Edits().History().CanUndo());
  main->Undo();
  EXPECT_EQ(SelectionBytes(), before);
  EXPECT_FALSE(main->Edits().History().CanUndo()) << "one step";
  main->Redo();
  EXPECT_EQ(SelectionBytes(), after);
}

TEST_F(OutlinePanel, ATwoPointPolygonChangesNothing) {
  ArmSelectionOutline();
  const std::vector<uint8_t> before = SelectionBytes();
  ClickAt(60, 60);
  ClickAt(200, 180);
  dialogs.Answers.push_back(DialogAnswer::Yes);
  ClickAt(60, 60);
  EXPECT_EQ(state.Tools.OutlineCount, 0);
  EXPECT_EQ(SelectionBytes(), before);
}

TEST_F(OutlinePanel, ClearingTheSelectionIsOneUndoStep) {
  ArmSelectionOutline();
  const std::vector<uint8_t> before = SelectionBytes();
  Click(main->ButtonImage18);  // slot 4 of the group: clear the target
  for (int y : {0, 100, 259})
    for (int x : {0, 150, 299}) EXPECT_EQ(SelectionAlpha(x, y), 0) << x << "," << y;
  main->Undo();
  EXPECT_EQ(SelectionBytes(), before);
}

TEST_F(OutlinePanel, PaintAreaAndTintOutlinesLandOnTheirTargetAndUndoAsOneStep) {
  struct Case {
    const char* group;
    TBuffor_Rysowania DocumentState::*target;
    bool alphaOnly;
    bool turnsPaintAreaOn;
  };
  const Case cases[] = {{"ML", &DocumentState::PaintMask, false, true}, {"MP", &DocumentState::TintLayer, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    AcceptPhoto();
    Click(GroupButton(c.group));
    Click(main->ButtonImage16);  // slot 2: add to the group's target
    TBuffor_Rysowania& target = state.Doc.*c.target;
    ASSERT_EQ(state.Tools.OutlineTarget, &target);
    state.Doc.PaintMaskActive = false;
    const auto before = Layers();
    const std::vector<uint8_t> inside(target.Pixel(150, 110), target.Pixel(150, 110) + 4);
    ClickAt(50, 50);
    ClickAt(250, 60);
    DoubleClickAt(150, 220);
    const uint8_t* p = target.Pixel(150, 110);
    EXPECT_EQ(p[3], 255);
    for (int ch = 0; ch < 3; ++ch) EXPECT_EQ(p[ch], c.alphaOnly ? inside[ch] : 255) << ch;
    EXPECT_EQ(state.Doc.PaintMaskActive, c.turnsPaintAreaOn);
    main->Undo();
    EXPECT_TRUE(Layers() == before);
    EXPECT_FALSE(state.Doc.PaintMaskActive);
    main->Dispatch().CancelTool();
  }
}

// Painting, erasing, the opacity drags and the clearing slots driven as a user would,
// each undone and redone byte for byte on every layer.
class PaintPanel : public OutlinePanel {
 protected:
  void EnterGroup(const char* caption) {
    AcceptPhoto();
    Click(GroupButton(caption));
  }
  void Drag(QPoint from, const std::vector<QPoint>& path) {
    main->Panel1MouseMove(from.x(), from.y(), false);
    main->Panel1MouseDown(from.x(), from.y(), false);
    for (QPoint p : path) main->Panel1MouseMove(p.x(), p.y(), false);
    main->Panel1MouseUp(path.back().x(), path.back().y());
  }
};

TEST_F(PaintPanel, EveryPaintAndTintGestureIsOneUndoStep) {
  struct Case {
    const char* name;
    const char* group;
    int slot;   // 1-based
    bool drag;  // a pointer gesture on the panel after arming the slot
  };
  const Case cases[] = {
      {"paint stroke", "ML", 4, true},     {"eraser stroke", "ML", 7, true}, {"paint opacity", "ML", 6, true},
      {"clear paint", "ML", 8, false},     {"tint opacity", "MP", 5, true},  {"clear tint", "MP", 6, false},
      {"clear paint area", "ML", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnterGroup(c.group);
    state.Doc.PaintMaskActive = true;
    state.Doc.PaintOpacity = 0.5f;
    state.Doc.TintOpacity = 0.5f;
    const auto before = Layers();
    Click(main->ToolSlots()[c.slot - 1]);
    if (c.drag) {
      const QPoint from = PanelPointOf(100, 100);
      Drag(from, {from + QPoint(3, -40), from + QPoint(30, -60), from + QPoint(60, -80)});
    }
    const auto after = Layers();
    const float paintOpacity = state.Doc.PaintOpacity, tintOpacity = state.Doc.TintOpacity;
    const bool active = state.Doc.PaintMaskActive;
    EXPECT_TRUE(after != before || paintOpacity != 0.5f || tintOpacity != 0.5f);
    main->Undo();
    EXPECT_TRUE(Layers() == before);
    EXPECT_EQ(state.Doc.PaintOpacity, 0.5f);
    EXPECT_EQ(state.Doc.TintOpacity, 0.5f);
    EXPECT_TRUE(state.Doc.PaintMaskActive);
    EXPECT_FALSE(main->Edits().History().CanUndo());  // the gesture was one step
    main->Redo();
    EXPECT_TRUE(Layers() == after);
    EXPECT_EQ(state.Doc.PaintOpacity, paintOpacity);
    EXPECT_EQ(state.Doc.TintOpacity, tintOpacity);
    EXPECT_EQ(state.Doc.PaintMaskActive, active);
    main->Dispatch().CancelTool();
  }
}

TEST_F(PaintPanel, TheColourChoosersOkAndTheTintsRecolouringAreOneUndoStep) {
  EnterGroup("MP");
  state.Doc.TintColour.Colour = 0x00112233;
  const auto before = Layers();
  Click(main->ToolSlots()[3]);  // slot 4: the colour chooser
  TColorChooser* chooser = formBack->ColorChooser();
  ASSERT_TRUE(chooser->isVisible());
  QTest::mouseClick(chooser->Image3, Qt::LeftButton, {}, QPoint(40, 200));  // a dark pick
  Click(chooser->ButtonImage1);  // OK
  ASSERT_TRUE(main->isEnabled());
  const uint32_t chosen = state.Doc.TintColour.Colour;
  ASSERT_NE(chosen, 0x00112233u);
  EXPECT_EQ(state.Doc.TintLayer.Pixel(5, 5)[0], chosen & 0xFF);
  const auto after = Layers();
  main->Undo();
  EXPECT_EQ(state.Doc.TintColour.Colour, 0x00112233u);
  EXPECT_TRUE(Layers() == before);
  EXPECT_FALSE(main->Edits().History().CanUndo());
  main->Redo();
  EXPECT_EQ(state.Doc.TintColour.Colour, chosen);
  EXPECT_TRUE(Layers() == after);
}

// The tint's first slot empties the tinted area for a fresh outline. The colour stays in
// force: the new polygon shows in the chosen tint at once, not in black until the colour
// chooser is closed again.
TEST_F(PaintPanel, TheTintsFirstSlotEmptiesTheTintAndKeepsItsColour) {
  EnterGroup("MP");
  state.Doc.TintColour.Colour = 0x00204080;  // red 0x80, green 0x40, blue 0x20
  const auto before = Layers();
  Click(main->ToolSlots()[0]);
  ASSERT_EQ(state.Tools.ToolMode, ToolMode::ModeOutline);
  ASSERT_EQ(state.Tools.OutlineTarget, &state.Doc.TintLayer);
  for (int y : {0, 100, 259})
    for (int x : {0, 150, 299}) {
      const uint8_t* p = state.Doc.TintLayer.Pixel(x, y);
      EXPECT_EQ((std::array<int, 4>{p[0], p[1], p[2], p[3]}), (std::array<int, 4>{0x80, 0x40, 0x20, 0}))
          << x << "," << y;
    }
  const auto cleared = Layers();

  ClickAt(50, 50);
  ClickAt(250, 60);
  DoubleClickAt(150, 220);
  const uint8_t* inside = state.Doc.TintLayer.Pixel(150, 110);
  EXPECT_EQ((std::array<int, 3>{inside[0], inside[1], inside[2]}), (std::array<int, 3>{0x80, 0x40, 0x20}));
  EXPECT_GE(inside[3], 254);  // one softened polygon on an empty area
  EXPECT_EQ(state.Doc.TintColour.Colour, 0x00204080u);

  main->Undo();  // the polygon
  EXPECT_TRUE(Layers() == cleared);
  main->Undo();  // the clearing
  EXPECT_TRUE(Layers() == before);
  EXPECT_FALSE(main->Edits().History().CanUndo());
}

TEST_F(PaintPanel, TheSlidersRebuildTheBrushAndStartAtTheStartUpBrush) {
  EnterGroup("ML");
  ASSERT_TRUE(main->Image3->isVisible());
  // The knobs show size 50 and softness 1 before anything is touched.
  EXPECT_EQ(main->Image5->y(), main->Image3->y() + 12);
  EXPECT_EQ(main->Image6->y(), main->Image4->y() + 79);
  EXPECT_EQ(state.Tools.Brush.Cell(64, 64), 252);
  QTest::mousePress(main->Image3, Qt::LeftButton, {}, QPoint(5, 50));
  QTest::mouseRelease(main->Image3, Qt::LeftButton, {}, QPoint(5, 50));
  EXPECT_EQ(state.Tools.BrushSize, 27);
  EXPECT_EQ(main->Image5->y(), main->Image3->y() + 43);
  QTest::mousePress(main->Image4, Qt::LeftButton, {}, QPoint(5, 7));
  QTest::mouseRelease(main->Image4, Qt::LeftButton, {}, QPoint(5, 7));
  EXPECT_FLOAT_EQ(state.Tools.BrushSoftness, 7.0f / 86.0f);
  // Size 27 with a soft rim of Round(27 x 7 / 86) = 2 cells: solid out to 25 cells.
  EXPECT_EQ(state.Tools.Brush.Cell(64 + 24, 64), 255);
  EXPECT_EQ(state.Tools.Brush.Cell(64 + 28, 64), 0);
}

}  // namespace
