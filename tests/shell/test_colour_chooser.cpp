// The colour chooser through the real program: opened by the editor on the tint colour,
// driven by the pointer, answered with OK or CANCEL. The field it shows and the colour it
// stores are compared with the chooser's arithmetic.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <vector>

#include "AppFixture.h"
#include "ColorChooser.h"
#include "ColourField.h"
#include "MainEditor.h"
#include "zmienne.h"

namespace {

namespace cf = colour_field;

class ColourChooser : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    WriteLang("[Strings]\nBlad=Error\n");
    formBack = std::make_unique<TFormBack>(state, services);
    formBack->StartTimerTimer();
    main = formBack->MainEditor();
    chooser = formBack->ColorChooser();
    main->show();
    main->AcceptPhoto(QImage(40, 30, QImage::Format_RGB888));
    for (TButtonImage* button : main->findChildren<TButtonImage*>())
      if (button->Caption() == "MP") Click(button);  // the tint group
    ASSERT_EQ(state.Tools.ChooserColour, &state.Doc.TintColour);
  }

  // The tint group's fourth tool opens the chooser on the tint colour.
  void Open(const ColourChoice& stored) {
    state.Doc.TintColour = stored;
    Click(main->ToolSlots()[3]);
    ASSERT_TRUE(chooser->isVisible());
    ASSERT_FALSE(main->isEnabled());
  }

  static void Click(QWidget* widget, QPoint at = {5, 5}) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
  }
  // A pointer move with the left button held, as a drag delivers it to the pressed picture.
  static void DragOver(QWidget* widget, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
  }

  std::vector<uint8_t> ExpectedField(cf::Rgb hue) {
    std::vector<uint8_t> rows(cf::FieldSide * cf::FieldSide * 3);
    cf::RenderField(hue, rows.data(), cf::FieldSide * 3);
    return rows;
  }
  std::vector<uint8_t> ShownField() {
    const QImage shown = chooser->Image3->pixmap().toImage().convertToFormat(QImage::Format_RGB888);
    std::vector<uint8_t> rows;
    for (int y = 0; y < shown.height(); ++y)
      rows.insert(rows.end(), shown.constScanLine(y), shown.constScanLine(y) + 3 * shown.width());
    return rows;
  }
  uint32_t ShownSwatch() {
    const QColor c = chooser->Label1->palette().color(QPalette::Window);
    return cf::Pack({static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()),
                     static_cast<uint8_t>(c.blue())});
  }

  TMainEditor* main = nullptr;
  TColorChooser* chooser = nullptr;
};

TEST_F(ColourChooser, OpeningShowsTheStoredHueRowPointFieldAndSwatch) {
  const cf::Rgb blue = cf::HueStripColour(83);
  const ColourChoice cases[] = {
      StartColourTemplate,
      ElementColourDefaultTemplate,
      {cf::Pack(cf::FieldColour(blue, 100, 50)), blue.Red, blue.Green, blue.Blue, 83, 100, 50},
      {0, 0, 0, 0, 249, 248, 0},
  };
  for (const ColourChoice& stored : cases) {
    SCOPED_TRACE(stored.HueRow * 1000 + stored.FieldX);
    Open(stored);
    const cf::Rgb hue{stored.HueRed, stored.HueGreen, stored.HueBlue};
    EXPECT_EQ(chooser->Image4->pos(), QPoint(260, 7 + stored.HueRow - 6));
    EXPECT_EQ(chooser->Image5->pos(), QPoint(8 + stored.FieldX - 6, 8 + stored.FieldY - 6));
    EXPECT_TRUE(ShownField() == ExpectedField(hue));
    EXPECT_EQ(ShownSwatch(), cf::Pack(cf::FieldColour(hue, stored.FieldX, stored.FieldY)));
    Click(chooser->ButtonImage2);
  }
}

TEST_F(ColourChooser, AHueDragAndAFieldClickThenOkStoreThatColourAndHandTheEditorBack) {
  Open(StartColourTemplate);
  // Onto row 166 of the strip, then through the hue marker past the strip's foot.
  DragOver(chooser->Image2, {10, 166});
  EXPECT_EQ(chooser->Image4->pos(), QPoint(260, 7 + 166 - 6));
  DragOver(chooser->Image4, {3, 200});
  ASSERT_EQ(chooser->Image4->pos(), QPoint(260, 7 + 249 - 6));
  DragOver(chooser->Image2, {10, 166});
  const QRgb strip = chooser->Image2->pixmap().toImage().pixel(cf::StripSampleColumn, 166);
  const cf::Rgb hue{static_cast<uint8_t>(qRed(strip)), static_cast<uint8_t>(qGreen(strip)),
                    static_cast<uint8_t>(qBlue(strip))};
  EXPECT_TRUE(ShownField() == ExpectedField(hue));
  // The point stayed on the bottom row: black for every hue.
  EXPECT_EQ(ShownSwatch(), 0u);

  Click(chooser->Image3, {120, 40});
  EXPECT_EQ(chooser->Image5->pos(), QPoint(8 + 120 - 6, 8 + 40 - 6));
  const uint32_t picked = cf::Pack(cf::FieldColour(hue, 120, 40));
  EXPECT_EQ(ShownSwatch(), picked);
  Click(chooser->ButtonImage1);

  const ColourChoice& tint = state.Doc.TintColour;
  EXPECT_EQ(tint.Colour, picked);
  EXPECT_EQ(cf::Rgb({tint.HueRed, tint.HueGreen, tint.HueBlue}), hue);
  EXPECT_EQ(tint.HueRow, 166);
  EXPECT_EQ(tint.FieldX, 120);
  EXPECT_EQ(tint.FieldY, 40);
  EXPECT_FALSE(chooser->isVisible());
  EXPECT_TRUE(main->isEnabled());
  // The editor's answer refilled the tint with the stored colour.
  const uint8_t* p = state.Doc.TintLayer.Pixel(5, 5);
  EXPECT_EQ(cf::Pack({p[0], p[1], p[2]}), picked);
}

// A click on the strip picks its hue as a drag there does, so the first click a user
// makes on the colour they want is not lost.
TEST_F(ColourChooser, AClickOnTheStripPicksItsHue) {
  Open(StartColourTemplate);
  Click(chooser->Image3, {200, 20});
  Click(chooser->Image2, {10, 0});
  EXPECT_EQ(chooser->Image4->pos(), QPoint(260, 7 + 0 - 6));
  const QRgb strip = chooser->Image2->pixmap().toImage().pixel(cf::StripSampleColumn, 0);
  const cf::Rgb hue{static_cast<uint8_t>(qRed(strip)), static_cast<uint8_t>(qGreen(strip)),
                    static_cast<uint8_t>(qBlue(strip))};
  EXPECT_TRUE(ShownField() == ExpectedField(hue));
  EXPECT_EQ(ShownSwatch(), cf::Pack(cf::FieldColour(hue, 200, 20)));
}

TEST_F(ColourChooser, CancelAndClosingLeaveTheColourButHandTheEditorBack) {
  const cf::Rgb red = cf::HueStripColour(0);
  const ColourChoice stored{cf::Pack(cf::FieldColour(red, 30, 30)), red.Red, red.Green, red.Blue,
                            0, 30, 30};
  for (const bool byClose : {false, true}) {
    SCOPED_TRACE(byClose);
    Open(stored);
    DragOver(chooser->Image2, {10, 120});
    Click(chooser->Image3, {200, 10});
    DragOver(chooser->Image5, {-300, 400});  // past the field's bottom-left corner
    EXPECT_EQ(chooser->Image5->pos(), QPoint(8 - 6, 8 + 248 - 6));
    if (byClose)
      chooser->close();
    else
      Click(chooser->ButtonImage2);
    EXPECT_EQ(state.Doc.TintColour.Colour, stored.Colour);
    EXPECT_EQ(state.Doc.TintColour.HueRow, 0);
    EXPECT_EQ(state.Doc.TintColour.FieldX, 30);
    EXPECT_EQ(state.Doc.TintColour.FieldY, 30);
    EXPECT_FALSE(chooser->isVisible());
    EXPECT_TRUE(main->isEnabled());
  }
}

TEST_F(ColourChooser, DraggingTheBackgroundMovesTheWindow) {
  Open(StartColourTemplate);
  const QPoint start = chooser->pos();
  QTest::mousePress(chooser->Image1, Qt::LeftButton, {}, {150, 280});
  DragOver(chooser->Image1, {170, 250});
  EXPECT_EQ(chooser->pos(), start + QPoint(20, -30));
  QTest::mouseRelease(chooser->Image1, Qt::LeftButton, {}, {150, 280});
  DragOver(chooser->Image1, {190, 290});
  EXPECT_EQ(chooser->pos(), start + QPoint(20, -30));
  Click(chooser->ButtonImage2);
}

}  // namespace
