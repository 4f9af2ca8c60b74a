// The element chooser through the real program, on a small catalogue written at test
// time: opened by an element group's first tool, scrolled, a cell chosen, OK placing the
// picture in the middle of the view as one undo step; a picture that cannot be read, and
// groups the catalogue does not have.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <cmath>

#include "AppFixture.h"
#include "CatalogueFiles.h"
#include "ElementPlacement.h"
#include "ElementsChooser.h"
#include "MainEditor.h"
#include "SkinnedWindow.h"
#include "zmienne.h"

namespace {

namespace files = catalogue_files;

class ElementChooser : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    WriteLang("[Strings]\nBlad=Error\nBrakPliku=No such file\nFormatPliku=Bad format\n"
              "NazwaPliku=File: %1\n");
    // Three groups only: the tool groups from fuel caps on find no catalogue group.
    std::vector<files::Picture> fogLamps = files::Pictures("f", 2);
    fogLamps[1].Big = false;
    std::vector<files::Picture> rims = files::Pictures("r", 8);
    for (files::Picture& rim : rims) rim.H = rim.W;  // round, so square
    files::Write(appDir, {{"rims", rims},
                          {"stickers", files::Pictures("s", 6)},
                          {"foglamps", fogLamps}});
    formBack = std::make_unique<TFormBack>(state, services);
    formBack->StartTimerTimer();
    main = formBack->MainEditor();
    chooser = formBack->ElementsChooser();
    main->show();
    main->AcceptPhoto(QImage(400, 300, QImage::Format_RGB888));
  }

  // The group's button, then its first tool: the chooser opens over the disabled editor.
  void Open(const char* groupButton) {
    for (TButtonImage* button : main->findChildren<TButtonImage*>())
      if (button->Caption() == groupButton) Click(button);
    Click(main->ToolSlots()[0]);
    ASSERT_TRUE(chooser->isVisible());
    ASSERT_FALSE(main->isEnabled());
  }

  static void Click(QWidget* widget, QPoint at = {5, 5}) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
  }
  static void Send(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
  }
  void DragTrackTo(int y) {
    Send(chooser->Image9, QEvent::MouseButtonPress, {6, 0}, Qt::LeftButton);
    Send(chooser->Image9, QEvent::MouseMove, {6, y}, Qt::LeftButton);
    Send(chooser->Image9, QEvent::MouseButtonRelease, {6, y}, Qt::NoButton);
  }
  static bool Shows(QLabel* cell) { return !cell->pixmap().isNull(); }

  // A photo of the size given, in a plain colour.
  void Accept(int width, int height) {
    QImage photo(width, height, QImage::Format_RGB888);
    photo.fill(QColor(90, 100, 110));
    main->AcceptPhoto(photo);
  }
  // The first rim, placed by the chooser's OK.
  PlacedElement PlaceRim() {
    Open("MF");
    Click(chooser->Image3);
    Click(chooser->ButtonImage1);
    EXPECT_FALSE(chooser->isVisible());
    EXPECT_GE(state.Doc.PlacedLast, 0);
    return state.Doc.PlacedElements[std::max(state.Doc.PlacedLast, 0)];
  }
  static QPointF Centre(const PlacedElement& element) {
    QPointF sum;
    for (const ElementCorner& c : element.Corners) sum += QPointF(c.X, c.Y);
    return sum / 4.0;
  }
  // The panel pixel showing a document point, with the offsets the tick decides.
  QPoint PanelPointOf(QPointF document) {
    main->Timer1Timer();
    return {static_cast<int>(
                std::lround(document.x() * state.View.Zoom - state.View.ScrollX + state.View.ViewOffsetX)),
            static_cast<int>(
                std::lround(document.y() * state.View.Zoom - state.View.ScrollY + state.View.ViewOffsetY))};
  }
  // The pointer rests at `from` for a tick (which picks the element under it), presses,
  // moves along `path` and comes up at its end.
  void DragOnPanel(QPoint from, const std::vector<QPoint>& path) {
    main->Panel1MouseMove(from.x(), from.y(), false);
    main->Panel1MouseMove(from.x(), from.y(), false);
    main->Timer1Timer();
    main->Panel1MouseDown(from.x(), from.y(), false);
    for (QPoint p : path) main->Panel1MouseMove(p.x(), p.y(), false);
    main->Panel1MouseUp(path.back().x(), path.back().y());
  }

  TMainEditor* main = nullptr;
  TElementsChooser* chooser = nullptr;
};

TEST_F(ElementChooser, ScrollChooseAndPlaceThenUndoRemovesTheElement) {
  Open("MF");
  EXPECT_TRUE(Shows(chooser->Image3) && Shows(chooser->Image6));
  EXPECT_EQ(chooser->Label1->text(), "1");
  EXPECT_EQ(chooser->Image10->pixmap().toImage(), ResourcePicture("FELGI_SELECTED1").convertToFormat(
                                                      chooser->Image10->pixmap().toImage().format()));

  Click(chooser->ButtonImage4);  // DOWN twice: pictures 3 .. 8, thumb at the bottom
  Click(chooser->ButtonImage4);
  EXPECT_EQ(chooser->Label1->text(), "3");
  EXPECT_EQ(chooser->Image2->y(), 32 + 135);
  DragTrackTo(76);  // half way: top index 69 / 138 x 2 = 1, the thumb under the pointer
  EXPECT_EQ(chooser->Scroll().TopIndex(), 1);
  EXPECT_EQ(chooser->Image2->y(), 32 + 69);
  DragTrackTo(140);
  EXPECT_EQ(chooser->Scroll().TopIndex(), 2);
  EXPECT_EQ(state.Catalogue[0].FirstVisible, 2);
  Click(chooser->ButtonImage3);  // UP: not remembered
  Click(chooser->Image7);        // cell 4: picture 1 + 4
  EXPECT_EQ(chooser->Label1->text(), "6");
  EXPECT_EQ(chooser->Image10->pos(), QPoint(104, 108));

  Click(chooser->ButtonImage1);
  EXPECT_FALSE(chooser->isVisible());
  EXPECT_TRUE(main->isEnabled());
  ASSERT_EQ(state.Doc.PlacedLast, 0);
  const CataloguePicture& picture = state.Catalogue[0].Pictures[5];
  EXPECT_TRUE(picture.Loaded);
  const PlacedElement element = state.Doc.PlacedElements[0];
  EXPECT_EQ(element.Group, GroupRims);
  EXPECT_EQ(element.Texture, picture.Texture);
  EXPECT_GT(element.Texture, 0);
  EXPECT_EQ(element.GreyTexture, picture.Texture);
  const ElementQuad expected = catalogue::PlacementQuad(state, picture);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(element.Corners[k].X, expected[k].X);

  // The same picture again shares its texture; the reopened chooser starts from the
  // dragged place, not from where UP left it.
  Open("MF");
  EXPECT_EQ(chooser->Scroll().TopIndex(), 2);
  EXPECT_EQ(chooser->Label1->text(), "7");
  Click(chooser->ButtonImage3);
  Click(chooser->ButtonImage1);
  ASSERT_EQ(state.Doc.PlacedLast, 1);
  EXPECT_EQ(state.Doc.PlacedElements[1].Texture, element.Texture);

  main->Undo();
  EXPECT_EQ(state.Doc.PlacedLast, 0);
  main->Undo();
  EXPECT_EQ(state.Doc.PlacedLast, -1);
  main->Redo();
  EXPECT_EQ(state.Doc.PlacedLast, 0);
  EXPECT_TRUE(dialogs.Log.empty());
}

TEST_F(ElementChooser, AnUnreadablePictureIsReportedAndTheChooserStaysOpen) {
  Open("HAL");
  EXPECT_EQ(chooser->Image10->pixmap().toImage(), ResourcePicture("FELGI_SELECTED2").convertToFormat(
                                                      chooser->Image10->pixmap().toImage().format()));
  Click(chooser->Image4);  // f2 has no full picture
  Click(chooser->ButtonImage1);
  ASSERT_EQ(dialogs.Log.size(), 1u);
  EXPECT_EQ(dialogs.Log[0].Kind, "error");
  EXPECT_TRUE(dialogs.Log[0].Text.startsWith("No such file\nFile: "));
  EXPECT_TRUE(dialogs.Log[0].Text.endsWith("f2.png"));
  EXPECT_TRUE(chooser->isVisible());
  EXPECT_FALSE(main->isEnabled());
  EXPECT_EQ(state.Doc.PlacedLast, -1);
  EXPECT_FALSE(state.Catalogue[2].Pictures[1].Loaded);

  // Cells past a short group's end show nothing, and OK there places nothing.
  EXPECT_FALSE(Shows(chooser->Image5));
  Click(chooser->Image5);
  EXPECT_EQ(chooser->Label1->text(), "");
  Click(chooser->ButtonImage1);
  EXPECT_TRUE(chooser->isVisible());
  EXPECT_EQ(state.Doc.PlacedLast, -1);

  Click(chooser->ButtonImage2);  // CANCEL hands the editor back
  EXPECT_FALSE(chooser->isVisible());
  EXPECT_TRUE(main->isEnabled());
}

TEST_F(ElementChooser, AGroupTheCatalogueLacksShowsNothingAndClosingHandsTheEditorBack) {
  Open("WLEW");
  for (QLabel* cell : {chooser->Image3, chooser->Image4, chooser->Image5, chooser->Image6,
                       chooser->Image7, chooser->Image8})
    EXPECT_FALSE(Shows(cell));
  EXPECT_EQ(chooser->Label1->text(), "");
  Click(chooser->ButtonImage4);
  DragTrackTo(120);
  EXPECT_EQ(chooser->Scroll().TopIndex(), 0);
  Click(chooser->ButtonImage1);
  EXPECT_TRUE(chooser->isVisible());
  EXPECT_EQ(state.Doc.PlacedLast, -1);

  // Dragging the background moves the window; closing it answers the editor.
  const QPoint before = chooser->pos();
  Send(chooser->Image1, QEvent::MouseButtonPress, {150, 220}, Qt::LeftButton);
  Send(chooser->Image1, QEvent::MouseMove, {170, 230}, Qt::LeftButton);
  Send(chooser->Image1, QEvent::MouseButtonRelease, {170, 230}, Qt::NoButton);
  EXPECT_EQ(chooser->pos(), before + QPoint(20, 10));
  chooser->close();
  EXPECT_FALSE(chooser->isVisible());
  EXPECT_TRUE(main->isEnabled());
}

// The chooser's OK puts the element on the picture, in the middle of what the panel shows
// of it: a fitted photo sits between bands of the centring offset (wide ones beside a
// portrait), and a zoomed one shows only the part scrolled to.
TEST_F(ElementChooser, OkPlacesTheElementInTheMiddleOfWhatIsSeenOfThePhoto) {
  struct Case {
    const char* name;
    int width, height;
    enum { Fitted, OneToOne, Two } zoom;
    int scrollX, scrollY;
    QPointF centre;  // in document pixels
  } cases[] = {
      {"portrait fitted", 1512, 2016, Case::Fitted, 0, 0, {756, 1008}},
      {"landscape fitted", 2048, 1536, Case::Fitted, 0, 0, {1024, 768}},
      {"one to one, scrolled", 2048, 1536, Case::OneToOne, 300, 200, {747.5, 490.5}},
      {"zoom 2, scrolled", 1024, 680, Case::Two, 100, 50, {273.75, 170.25}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Accept(c.width, c.height);
    if (c.zoom != Case::Fitted) main->ZoomOneToOne();
    if (c.zoom == Case::Two) {
      state.View.ZoomStep = 50;  // the hidden "+" after a zoom drag that far: 1 + 50 x 0.02
      main->ZoomIn();
      ASSERT_EQ(state.View.Zoom, 2.0f);
    }
    main->ScrollBarX->setValue(c.scrollX);
    main->ScrollBarY->setValue(c.scrollY);
    ASSERT_EQ(state.View.ScrollX, c.scrollX);
    ASSERT_EQ(state.View.ScrollY, c.scrollY);
    main->Timer1Timer();
    if (c.zoom == Case::Fitted) ASSERT_NE(state.View.ViewOffsetX, 0.0f);

    const PlacedElement rim = PlaceRim();
    EXPECT_NEAR(Centre(rim).x(), c.centre.x(), 0.01);
    EXPECT_NEAR(Centre(rim).y(), c.centre.y(), 0.01);
    // Half the 256 x 256 useful area on screen, whatever the zoom.
    EXPECT_NEAR((rim.Corners[1].X - rim.Corners[0].X) * state.View.Zoom, 128, 0.01);
    EXPECT_NEAR((rim.Corners[0].Y - rim.Corners[3].Y) * state.View.Zoom, 128, 0.01);
  }
}

// The chooser serves every element group: opened on another group its thumb shows that
// group's row, not where the previous group's drag left it.
TEST_F(ElementChooser, OpeningAnotherGroupPutsTheThumbAtTheRowShown) {
  Open("MF");
  DragTrackTo(140);  // the rims' last row
  ASSERT_EQ(chooser->Scroll().TopIndex(), 2);
  ASSERT_EQ(chooser->Image2->y(), 32 + 131);
  Click(chooser->ButtonImage2);

  Open("MN");  // six stickers: nothing to scroll, the first row
  EXPECT_EQ(chooser->Scroll().TopIndex(), 0);
  EXPECT_EQ(chooser->Image2->y(), 32);
  Click(chooser->ButtonImage2);

  Open("MF");  // back at the rims' dragged row, where UP and DOWN show it
  EXPECT_EQ(chooser->Scroll().TopIndex(), 2);
  EXPECT_EQ(chooser->Image2->y(), 32 + 135);
  Click(chooser->ButtonImage2);
}

// The two triangles of a quad share its diagonal from corner 0 to corner 2; on a square
// rim that line runs through the centre. A press there grabs the rim like any other.
TEST_F(ElementChooser, APressOnTheDiagonalThroughTheRimsCentreGrabsIt) {
  Accept(400, 300);
  const PlacedElement placed = PlaceRim();
  const ElementCorner c0 = placed.Corners[0], c2 = placed.Corners[2];
  struct Case {
    const char* name;
    int slot;
    double along;  // how far from corner 0 to corner 2 the press is
  } cases[] = {{"move at the centre", 2, 0.5}, {"move", 2, 0.25}, {"scale", 3, 0.25}, {"rotate", 4, 0.25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Click(main->ToolSlots()[c.slot - 1]);
    const QPointF on(c0.X + (c2.X - c0.X) * c.along, c0.Y + (c2.Y - c0.Y) * c.along);
    const QPoint from = PanelPointOf(on);
    // The press lands exactly on the diagonal.
    ASSERT_EQ((from.x() - state.View.ViewOffsetX) / state.View.Zoom, on.x());
    ASSERT_EQ((from.y() - state.View.ViewOffsetY) / state.View.Zoom, on.y());
    DragOnPanel(from, {from + QPoint(5, 5), from + QPoint(10, 10), from + QPoint(20, 10)});
    const PlacedElement& now = state.Doc.PlacedElements[0];
    bool changed = false;
    for (int k = 0; k < 4; ++k)
      changed = changed || now.Corners[k].X != placed.Corners[k].X || now.Corners[k].Y != placed.Corners[k].Y;
    EXPECT_TRUE(changed);
    main->Undo();
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(state.Doc.PlacedElements[0].Corners[k].X, placed.Corners[k].X);
      EXPECT_EQ(state.Doc.PlacedElements[0].Corners[k].Y, placed.Corners[k].Y);
    }
  }
}

}  // namespace
