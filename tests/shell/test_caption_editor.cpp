// The caption editor through the real program: opened by the caption group's first tool,
// typed into, a font picked from its list, answered with OK, CANCEL or by closing. The
// caption placed is checked in the document, in the undo history and on the card.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QScreen>
#include <QTest>
#include <vector>

#include "AppFixture.h"
#include "CaptionMask.h"
#include "FontList.h"
#include "GLPanelView.h"
#include "MainEditor.h"
#include "NapisEditor.h"
#include "TexturePixels.h"
#include "EditTransaction.h"
#include "zmienne.h"

namespace {

class CaptionEditor : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    WriteLang("[Strings]\nBlad=Error\nWpiszNapis=Type here\n");
    formBack = std::make_unique<TFormBack>(state, services);
    formBack->StartTimerTimer();
    main = formBack->MainEditor();
    editor = formBack->NapisEditor();
    main->show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));  // the undo keys answer only there
    main->AcceptPhoto(QImage(400, 300, QImage::Format_RGB888));
    for (TButtonImage* button : main->findChildren<TButtonImage*>())
      if (button->Caption() == "MA") Click(button);  // the caption group
    ASSERT_EQ(state.Tools.ActiveElementGroup, GroupTrimsAndCaptions);
  }

  void Open() {
    Click(main->ToolSlots()[0]);
    ASSERT_TRUE(editor->isVisible());
    ASSERT_FALSE(main->isEnabled());
  }

  void Type(const QString& text) {
    editor->Edit1->selectAll();
    QTest::keyClick(editor->Edit1, Qt::Key_Delete);
    QTest::keyClicks(editor->Edit1, text);
  }

  static void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, {5, 5}); }

  void Undo() { QTest::keyClick(main, Qt::Key_Z, Qt::ControlModifier); }
  void Redo() { QTest::keyClick(main, Qt::Key_Y, Qt::ControlModifier); }

  // The texture's texels, row 0 first, as the card holds them.
  std::vector<uint8_t> Texels(int32_t texture) {
    main->Panel1View->MakeCurrent();
    std::vector<uint8_t> texels(caption::MaskSide * caption::MaskSide * 4);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    return texels;
  }

  TMainEditor* main = nullptr;
  TNapisEditor* editor = nullptr;
};

TEST_F(CaptionEditor, OkPlacesTheTypedTextInThePickedFontAsOneUndoStep) {
  Open();
  EXPECT_EQ(editor->Edit1->text(), "abc");
  ASSERT_GE(editor->ComboBox1->count(), 2);
  EXPECT_EQ(editor->ComboBox1->currentIndex(), 0);
  Type("Hello, 30-character limit is here!");
  EXPECT_EQ(editor->Edit1->text(), "Hello, 30-character limit is h");
  Type("Rally");
  // The next font from the keyboard; the text box shows its text in it.
  editor->ComboBox1->setFocus();
  QTest::keyClick(editor->ComboBox1, Qt::Key_Down);
  const QString family = editor->ComboBox1->currentText();
  ASSERT_EQ(editor->ComboBox1->currentIndex(), 1);
  EXPECT_EQ(editor->Edit1->font().families().value(0), family);

  // At zoom 2 the 400 x 300 photo overhangs the panel only downwards: it is scrolled
  // that way and centred across, between two bands of the centring offset.
  main->ZoomOneToOne();
  state.View.ZoomStep = 50;  // the hidden "+" after a zoom drag that far: 1 + 50 x 0.02
  main->ZoomIn();
  ASSERT_EQ(state.View.Zoom, 2.0f);
  main->ScrollBarY->setValue(4);
  ASSERT_EQ(state.View.ScrollY, 4);
  main->Timer1Timer();
  ASSERT_EQ(state.View.ScrollRangeX, 0);
  ASSERT_GT(state.View.ViewOffsetX, 0.0f);
  Click(editor->ButtonImage1);
  EXPECT_FALSE(editor->isVisible());
  EXPECT_TRUE(main->isEnabled());
  ASSERT_EQ(state.Doc.PlacedLast, 0);
  const PlacedElement placed = state.Doc.PlacedElements[0];
  EXPECT_EQ(placed.Group, GroupTrimsAndCaptions);
  EXPECT_EQ(placed.Alpha, 255);
  EXPECT_EQ(placed.Colour.Colour, 0xFFFFFFu);  // white until recoloured
  EXPECT_GT(placed.Texture, 0);
  EXPECT_EQ(placed.GreyTexture, placed.Texture);

  // The quad is half the text's extent on screen, in the middle of what is seen of the
  // photo; the texture is the caption's mask: white, alpha from the letters, bottom row
  // first.
  const double ppi = editor->screen()->logicalDotsPerInchY();
  const QString text = caption::CaptionString("Rally");
  const caption::CaptionFit fit = caption::FitCaption(text, family, ppi);
  // The caption's corner table: a quarter of the text's extent each way on screen from
  // the middle, showing the extent centred in the 512 x 512 bitmap. Across, the whole
  // width of the photo is seen; down, the panel's height from the scroll position.
  const double w = fit.Width, h = fit.Height, zoom = state.View.Zoom;
  const double midX = 200, midY = (4 + state.View.ViewHeight / 2.0) / zoom;
  const double left = midX - w / 4 / zoom, right = midX + w / 4 / zoom;
  const double lower = midY + h / 4 / zoom, upper = midY - h / 4 / zoom;
  const double u0 = (256 - w / 2) / 512, u1 = (256 + w / 2) / 512;
  const double v0 = (256 - h / 2) / 512, v1 = (256 + h / 2) / 512;
  const double expected[4][4] = {{left, lower, u0, v0}, {right, lower, u1, v0},
                                 {right, upper, u1, v1}, {left, upper, u0, v1}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_FLOAT_EQ(placed.Corners[k].X, expected[k][0]) << k;
    EXPECT_FLOAT_EQ(placed.Corners[k].Y, expected[k][1]) << k;
    EXPECT_FLOAT_EQ(placed.Corners[k].U, expected[k][2]) << k;
    EXPECT_FLOAT_EQ(placed.Corners[k].V, expected[k][3]) << k;
  }
  const TexturePixels mask = PixelsFromMask(caption::RenderCaptionMask(text, family, fit, ppi));
  const std::vector<uint8_t> texels = Texels(placed.Texture);
  EXPECT_TRUE(texels == mask.Bytes);
  int inked = 0;
  for (size_t i = 3; i < texels.size(); i += 4) inked += texels[i] > 128;
  EXPECT_GT(inked, 1000);

  Undo();
  EXPECT_EQ(state.Doc.PlacedLast, -1);
  Redo();
  ASSERT_EQ(state.Doc.PlacedLast, 0);
  EXPECT_EQ(state.Doc.PlacedElements[0].Texture, placed.Texture);
  EXPECT_EQ(state.Doc.PlacedElements[0].Corners[2].X, placed.Corners[2].X);

  // The next opening starts from the text and font of this one.
  Open();
  EXPECT_EQ(editor->Edit1->text(), "Rally");
  EXPECT_EQ(editor->ComboBox1->currentText(), family);
  Click(editor->ButtonImage1);
  EXPECT_EQ(state.Doc.PlacedLast, 1);
  Undo();
  EXPECT_EQ(state.Doc.PlacedLast, 0);  // one step per caption
}

TEST_F(CaptionEditor, CancelAndClosingPlaceNothingAndHandTheEditorBack) {
  Open();
  Type("Never");
  Click(editor->ButtonImage2);
  EXPECT_FALSE(editor->isVisible());
  EXPECT_TRUE(main->isEnabled());
  EXPECT_EQ(state.Doc.PlacedLast, -1);
  EXPECT_FALSE(main->Edits().History().CanUndo());

  Open();
  editor->close();
  EXPECT_FALSE(editor->isVisible());
  EXPECT_TRUE(main->isEnabled());
  EXPECT_EQ(state.Doc.PlacedLast, -1);
}

TEST_F(CaptionEditor, OkWithoutTextPlacesNothingAndStaysOpen) {
  Open();
  for (const char* blank : {"", "   "}) {
    SCOPED_TRACE(blank);
    Type(blank);
    Click(editor->ButtonImage1);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(main->isEnabled());
    EXPECT_EQ(state.Doc.PlacedLast, -1);
    EXPECT_FALSE(main->Edits().History().CanUndo());
  }
  EXPECT_EQ(editor->Edit1->placeholderText(), "Type here");
  Type("x");
  Click(editor->ButtonImage1);
  EXPECT_EQ(state.Doc.PlacedLast, 0);
}

TEST_F(CaptionEditor, TheFontListNamesEveryFamilyOnceEachInItsOwnLetters) {
  FontList& list = *editor->ComboBox1;
  QStringList names;
  for (int i = 0; i < list.count(); ++i) names << list.itemText(i);
  EXPECT_EQ(names.removeDuplicates(), 0);
  EXPECT_TRUE(names.filter(" [").isEmpty()) << names.join(", ").toStdString();  // no foundries
  ASSERT_TRUE(names.contains("DejaVu Serif"));
  EXPECT_EQ(FontList::SampleFont("DejaVu Serif").family(), "DejaVu Serif");
  EXPECT_EQ(FontList::SampleFont("DejaVu Serif").pointSize(), 15);
  // Each item is as high as a line of its own font.
  QFont serif("DejaVu Serif");
  serif.setPointSize(15);
  EXPECT_EQ(FontList::ItemHeight("DejaVu Serif"), QFontMetrics(serif).height());
  // A symbol font writes its name in readable letters.
  if (names.contains("FontAwesome"))
    EXPECT_NE(FontList::SampleFont("FontAwesome").family(), "FontAwesome");
}

}  // namespace
