// Two quick clicks as a user's hand makes them, sent by the X server itself (xdotool) to
// the real windows. Qt turns the second press of such a pair into a double click; every
// window must still take it as the press it is. Each case is played three times from
// the same start: one click (the second click must change something, or the case could
// not show a lost press), two clicks 600 ms apart (two single clicks to Qt) and two
// clicks 100 ms apart (a double click to Qt). The quick pair must leave exactly what
// the slow pair left. Whether Qt made a double click of a pair is read from the events
// it delivered, so the timing is the X server's, not an assumption.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDataStream>
#include <QImage>
#include <QMouseEvent>
#include <QProcess>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <optional>

#include "AppFixture.h"
#include "CatalogueFiles.h"
#include "ColorChooser.h"
#include "ElementsChooser.h"
#include "GLPanelView.h"
#include "MainEditor.h"
#include "NapisEditor.h"
#include "PanelDispatch.h"
#include "RestoreForm.h"
#include "EditTransaction.h"
#include "zmienne.h"

namespace {

using model::ToolMode;

constexpr int SlowGapMs = 600;   // beyond Qt's double-click time (400 ms here)
constexpr int QuickGapMs = 100;  // a quick hand
// Two clicks this far apart still make a double click (Qt's distance is 5 pixels here).
constexpr int Nearby = 4;

// What Qt delivers to the top-level windows: each button event of the X server once.
class WindowEvents : public QObject {
 public:
  int releases = 0, doubleClicks = 0;
  // Runs once the program has handled a pointer move or a release.
  std::function<void()> afterPointer;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (qobject_cast<QWindow*>(watched) != nullptr) {
      if (event->type() == QEvent::MouseButtonRelease) ++releases;
      if (event->type() == QEvent::MouseButtonDblClick) ++doubleClicks;
      const bool moveOrRelease = event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonRelease;
      if (moveOrRelease && afterPointer) QTimer::singleShot(0, this, afterPointer);
    }
    return false;
  }
};

// The left button at `a`; then the pointer goes to `b` and, after the gap, the button
// is pressed there, moved halfway to `dragTo` and on to it when given, and released.
// The pointer reaches `b` before the pause, as a hand shows it to the render tick
// before clicking.
struct Gesture {
  QPoint a, b;
  std::optional<QPoint> dragTo;
};

struct Case {
  const char* name;
  std::function<Gesture()> arrange;     // sets the window up; screen points of the gesture
  std::function<QByteArray()> observe;  // what the clicks change
  std::function<void()> reset;          // back to what the arrangement left
};

template <typename... Values>
QByteArray Bytes(const Values&... values) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  (out << ... << values);
  return bytes;
}

QString N(int value) { return QString::number(value); }

class DoubleClicks : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    if (QProcess::execute("xdotool", {"version"}) != 0) GTEST_SKIP() << "xdotool is not installed";
    ASSERT_EQ(QGuiApplication::styleHints()->mouseDoubleClickDistance(), Nearby + 1);
    ASSERT_GT(QGuiApplication::styleHints()->mouseDoubleClickInterval(), QuickGapMs * 2);
    ASSERT_LT(QGuiApplication::styleHints()->mouseDoubleClickInterval(), SlowGapMs);
    WriteLang("[Strings]\nBlad=Error\nPytanie=Question\n");
    catalogue_files::Write(appDir, {{"rims", catalogue_files::Pictures("r", 8)}});
    formBack = std::make_unique<TFormBack>(state, services);
    formBack->StartTimerTimer();
    main = formBack->MainEditor();
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
    qApp->installEventFilter(&delivered);
  }

  // Plays the xdotool commands while the program goes on serving its events and its
  // render tick, until Qt has delivered `clicks` releases; the double clicks Qt made.
  int Play(QStringList commands, int clicks) {
    // The previous gesture's last click must not pair with this one's first.
    QTest::qWait(SlowGapMs);
    const int releases = delivered.releases, doubles = delivered.doubleClicks;
    QProcess xdotool;
    xdotool.start("xdotool", commands);
    EXPECT_TRUE(xdotool.waitForStarted());
    EXPECT_TRUE(QTest::qWaitFor([&] { return xdotool.state() == QProcess::NotRunning; }, 20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return delivered.releases >= releases + clicks; }, 10000));
    QTest::qWait(100);
    return delivered.doubleClicks - doubles;
  }
  static QStringList MoveTo(QPoint p) { return {"mousemove", N(p.x()), N(p.y())}; }
  // The pointer comes to `a` from beside it, so the window sees it arrive, and rests
  // there a moment before the click, as a hand does.
  static QStringList ClickAt(QPoint a) {
    return MoveTo(a + QPoint(1, 1)) + MoveTo(a) + QStringList{"sleep", "0.15", "click", "1"};
  }
  int OneClick(QPoint a) { return Play(ClickAt(a), 1); }
  int TwoClicks(const Gesture& g, int gapMs) {
    QStringList commands = ClickAt(g.a) + MoveTo(g.b);
    commands << "sleep" << QString::number(gapMs / 1000.0);
    if (g.dragTo)
      commands << "mousedown" << "1" << MoveTo((g.b + *g.dragTo) / 2) << MoveTo(*g.dragTo) << "mouseup" << "1";
    else commands << "click" << "1";
    return Play(commands, 2);
  }

  void ExpectQuickPairAsSlowPair(const Case& c) {
    SCOPED_TRACE(c.name);
    const auto results = [] { return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count(); };
    const int before = results();
    const Gesture g = c.arrange();
    if (results() != before) return;  // the arrangement failed
    c.reset();
    ASSERT_EQ(OneClick(g.a), 0);
    const QByteArray one = c.observe();
    c.reset();
    ASSERT_EQ(TwoClicks(g, SlowGapMs), 0) << "the slow pair became a double click";
    const QByteArray slow = c.observe();
    ASSERT_NE(slow, one) << "the second click changes nothing here";
    c.reset();
    ASSERT_EQ(TwoClicks(g, QuickGapMs), 1) << "the quick pair did not become a double click";
    EXPECT_EQ(c.observe(), slow) << "the double click's press was lost or changed";
  }

  // --- the main window ---------------------------------------------------------------

  // A photo with detail everywhere, so a stamp or a heal changes what it covers.
  static QImage Photo(int w, int h) {
    QImage photo(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) photo.setPixel(x, y, qRgb((x * 7 + y * 3) % 256, (x * y) % 256, (x ^ y) % 256));
    return photo;
  }
  void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(5, 5)); }
  void Group(const char* caption) {
    for (TButtonImage* button : main->findChildren<TButtonImage*>())
      if (button->Caption() == caption) return Click(button);
    ADD_FAILURE() << "no group button " << caption;
  }
  void Slot(int slot) { Click(main->ToolSlots()[slot - 1]); }

  // A 600 x 400 document fits the panel at zoom 1, centred.
  void NewDocument() {
    main->Dispatch().CancelTool();
    main->AcceptPhoto(Photo(600, 400));
    // A new photo keeps the placed elements; each case starts without any.
    state.Doc.PlacedElements.clear();
    state.Doc.PlacedLast = -1;
    main->Timer1Timer();
  }
  QPoint DocumentToPanel(QPointF document) const {
    return {static_cast<int>(document.x() * state.View.Zoom - state.View.ScrollX + state.View.ViewOffsetX),
            static_cast<int>(document.y() * state.View.Zoom - state.View.ScrollY + state.View.ViewOffsetY)};
  }
  QPoint PanelToScreen(QPoint panel) const { return main->Panel1View->mapToGlobal(panel); }
  QPoint DocumentToScreen(QPointF document) const { return PanelToScreen(DocumentToPanel(document)); }

  // A 64 x 64 picture, placed at half size: a 32 x 32 sticker centred on a panel point.
  QString StickerFile() {
    const QString path = folder.filePath("sticker.png");
    QImage picture(64, 64, QImage::Format_ARGB32);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) picture.setPixel(x, y, qRgba(255, x * 4, y * 4, 255));
    EXPECT_TRUE(picture.save(path, "PNG"));
    return path;
  }
  void StickersAt(std::initializer_list<QPoint> panelPoints) {
    Group("MN");
    const QString file = StickerFile();
    for (QPoint p : panelPoints) ASSERT_TRUE(main->PlaceSticker(file, p.x(), p.y()));
  }
  static float Left(const PlacedElement& e) { return std::min(e.Corners[0].X, e.Corners[3].X); }
  static float Right(const PlacedElement& e) { return std::max(e.Corners[1].X, e.Corners[2].X); }

  QByteArray Document() {
    QByteArray bytes;
    for (LayerRole role : LayerCreationOrder) {
      const TBuffor_Rysowania& layer = state.Doc.Layer(role);
      for (int y = 0; y < layer.Height; ++y)
        bytes.append(reinterpret_cast<const char*>(layer.Pixel(0, y)), 4 * layer.Width);
    }
    bytes += Bytes(state.Doc.PlacedLast);
    for (int i = 0; i <= state.Doc.PlacedLast; ++i)
      for (const ElementCorner& c : state.Doc.PlacedElements[i].Corners) bytes += Bytes(c.X, c.Y);
    return bytes;
  }
  // Every step the clicks made undone; the arrangement itself is no step.
  void UndoAll() {
    while (main->Edits().History().CanUndo()) main->Undo();
  }
  Case PanelCase(const char* name, std::function<Gesture()> arrange) {
    return {name,
            [this, arrange] {
              const Gesture g = arrange();
              main->Edits().Restart();
              return g;
            },
            [this] { return Document(); }, [this] { UndoAll(); }};
  }

  TMainEditor* main = nullptr;
  WindowEvents delivered;
};

TEST_F(DoubleClicks, TheSecondOfTwoQuickClicksOnThePictureStampsAsTheFirst) {
  const QPointF spot(306, 197);
  const Case cases[] = {
      PanelCase("two paint dabs on one spot",
                [&] {
                  NewDocument();
                  Group("ML");
                  Slot(4);
                  const QPoint at = DocumentToScreen(spot);
                  return Gesture{at, at};
                }),
      PanelCase("a paint dab, then a stroke from beside it",
                [&] {
                  NewDocument();
                  Group("ML");
                  Slot(4);
                  const QPoint at = DocumentToScreen(spot);
                  return Gesture{at, at + QPoint(Nearby, 0), at + QPoint(60, 30)};
                }),
      PanelCase("two eraser dabs on one spot",
                [&] {
                  NewDocument();
                  Group("ML");
                  for (int y = 0; y < state.Doc.PaintLayer.Height; ++y)
                    for (int x = 0; x < state.Doc.PaintLayer.Width; ++x) state.Doc.PaintLayer.Pixel(x, y)[3] = 255;
                  Slot(7);
                  const QPoint at = DocumentToScreen(spot);
                  return Gesture{at, at};
                }),
  };
  for (const Case& c : cases) ExpectQuickPairAsSlowPair(c);
}

TEST_F(DoubleClicks, TheSecondOfTwoQuickClicksOnTheStickersActsAsTheFirst) {
  // Stickers are centred on `centre`; clicks land on `spot`, off the line between the
  // corners that splits a sticker into its two triangles.
  const QPointF centre(300, 200), spot(306, 197);
  // The sticker under the pointer is the render tick's choice. The tick runs every 50 ms
  // or so, twice in the 100 ms between a hand's clicks; here it runs as soon as the
  // pointer has moved or let go, however slow the machine.
  delivered.afterPointer = [this] { main->Timer1Timer(); };
  const Case cases[] = {
      PanelCase("a delete on each of two stacked stickers",
                [&] {
                  NewDocument();
                  const QPoint at = DocumentToPanel(centre);
                  StickersAt({at, at});
                  Slot(9);
                  return Gesture{DocumentToScreen(spot), DocumentToScreen(spot)};
                }),
      PanelCase("a mirror on each of two neighbouring stickers",
                [&] {
                  NewDocument();
                  const QPoint at = DocumentToPanel(centre);
                  StickersAt({at, at + QPoint(33, 0)});  // a column apart
                  const PlacedElement &first = state.Doc.PlacedElements[0], &second = state.Doc.PlacedElements[1];
                  const double y = spot.y();
                  const QPoint a = DocumentToScreen({Right(first) - 1.5, y});
                  const QPoint b = DocumentToScreen({Left(second) + 1.5, y});
                  EXPECT_LE((b - a).manhattanLength(), Nearby);
                  Slot(6);
                  return Gesture{a, b};
                }),
      PanelCase("a click on a sticker, then a move dragged from beside it",
                [&] {
                  NewDocument();
                  const QPoint at = DocumentToPanel(centre);
                  StickersAt({at});
                  Slot(2);
                  const QPoint a = DocumentToScreen(spot);
                  return Gesture{a, a + QPoint(Nearby, 0), a + QPoint(50, 20)};
                }),
  };
  for (const Case& c : cases) ExpectQuickPairAsSlowPair(c);
}

// The double click keeps its own meaning on the picture: the outline's finish, with the
// press that follows it doing no harm.
TEST_F(DoubleClicks, AQuickSecondClickOnTheLastPointFinishesTheOutlineAsTheClosingQuestionDoes) {
  NewDocument();
  Group("ZL");
  Slot(2);  // add to the body selection
  ASSERT_EQ(state.Tools.ToolMode, ToolMode::ModeOutline);
  main->Edits().Restart();
  const QByteArray before = Document();
  const uint8_t outside = state.Doc.SelectionMask.Pixel(30, 30)[3];
  const QPoint first = DocumentToScreen({100, 80}), second = DocumentToScreen({500, 100}),
               last = DocumentToScreen({300, 350});

  ASSERT_EQ(OneClick(first), 0);
  ASSERT_EQ(OneClick(second), 0);
  ASSERT_EQ(TwoClicks({last, last}, QuickGapMs), 1);
  EXPECT_EQ(state.Tools.OutlineCount, 0);
  EXPECT_EQ(state.Tools.ToolMode, ToolMode::ModeOutline);  // armed for the next polygon
  EXPECT_TRUE(dialogs.Log.empty());                   // finished without asking
  const QByteArray byDoubleClick = Document();
  EXPECT_GT(state.Doc.SelectionMask.Pixel(300, 180)[3], 250);
  EXPECT_EQ(state.Doc.SelectionMask.Pixel(30, 30)[3], outside);
  main->Undo();  // one step
  EXPECT_EQ(Document(), before);

  // The same triangle closed by a release on its first point, answered Yes.
  for (const QPoint corner : {first, second, last}) ASSERT_EQ(OneClick(corner), 0);
  dialogs.Answers.push_back(DialogAnswer::Yes);
  ASSERT_EQ(OneClick(first), 0);
  ASSERT_EQ(dialogs.Log.size(), 1u);
  EXPECT_EQ(state.Tools.OutlineCount, 0);
  EXPECT_EQ(Document(), byDoubleClick);
}

TEST_F(DoubleClicks, TheSecondOfTwoQuickClicksInTheRetouchWindowHealsAsTheFirst) {
  TRestoreForm* retouch = formBack->RestoreForm();
  const auto open = [this, retouch] {
    retouch->Retouch(Photo(500, 400));
    EXPECT_TRUE(QTest::qWaitForWindowExposed(retouch));
    // The click guard after showing runs out first.
    EXPECT_TRUE(QTest::qWaitFor([retouch] { return !retouch->Timer1->isActive(); }, 5000));
  };
  const auto observe = [retouch] {
    const QImage& picture = retouch->Picture();
    return Bytes(retouch->HealRadius, retouch->Image3->pos()) +
           QByteArray(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes());
  };
  const auto undoHeals = [retouch] {
    for (int i = 0; i < 3; ++i) retouch->ButtonImage4Click();
  };
  const auto onPicture = [retouch](QPoint photo) {
    return retouch->Image5->mapToGlobal(photo * retouch->RetouchZoom);
  };
  const Case cases[] = {
      {"two heals on one spot",
       [&] {
         open();
         const QPoint at = onPicture({250, 200});
         return Gesture{at, at};
       },
       observe, undoHeals},
      {"two heals on neighbouring spots",
       [&] {
         open();
         return Gesture{onPicture({250, 200}), onPicture({250 + Nearby, 200})};
       },
       observe, undoHeals},
  };
  for (const Case& c : cases) ExpectQuickPairAsSlowPair(c);
}

TEST_F(DoubleClicks, TheSecondOfTwoQuickClicksInAPickerPicksAsTheFirst) {
  TColorChooser* colours = formBack->ColorChooser();
  TElementsChooser* elements = formBack->ElementsChooser();
  TNapisEditor* captions = formBack->NapisEditor();
  const auto openColours = [&] {
    if (colours->isVisible()) return;
    NewDocument();
    Group("MP");
    Slot(4);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(colours));
  };
  const auto coloursShown = [colours] {
    return Bytes(colours->Label1->palette().color(QPalette::Window), colours->Image4->pos(),
                 colours->Image5->pos());
  };
  QPoint captionsAt;
  const Case cases[] = {
      {"two picks on the colour field",
       [&] {
         openColours();
         const QPoint at = colours->Image3->mapToGlobal(QPoint(120, 100));
         return Gesture{at, at + QPoint(Nearby, 0)};
       },
       coloursShown, [] {}},
      {"two picks on the hue strip",
       [&] {
         openColours();
         const QPoint at = colours->Image2->mapToGlobal(QPoint(14, 120));
         return Gesture{at, at + QPoint(0, Nearby)};
       },
       coloursShown, [] {}},
      {"two neighbouring cells of the element chooser",
       [&] {
         colours->ButtonImage2Click();  // CANCEL
         NewDocument();
         Group("MF");
         Slot(1);
         EXPECT_TRUE(QTest::qWaitForWindowExposed(elements));
         // The first cell's last column, then the second cell's second.
         return Gesture{elements->Image3->mapToGlobal(QPoint(elements->Image3->width() - 2, 40)),
                        elements->Image4->mapToGlobal(QPoint(1, 40))};
       },
       [elements] { return Bytes(elements->Label1->text(), elements->Image10->pos()); }, [] {}},
      {"a click on the caption editor's background, then a drag from beside it",
       [&] {
         elements->ButtonImage2Click();  // CANCEL
         Group("MA");
         Slot(1);
         EXPECT_TRUE(QTest::qWaitForWindowExposed(captions));
         captionsAt = captions->pos();
         const QPoint at = captions->mapToGlobal(QPoint(300, 80));
         return Gesture{at, at + QPoint(Nearby, 0), at + QPoint(40, 30)};
       },
       // Where the window ends up is the window manager's to settle; that it moves at all
       // is the press's doing.
       [&] { return Bytes(captions->pos() != captionsAt); }, [&] { captions->move(captionsAt); }},
  };
  for (const Case& c : cases) ExpectQuickPairAsSlowPair(c);
}

}  // namespace
