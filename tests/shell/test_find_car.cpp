// The body group's box tool through the main window on a generated photo: a dark car on
// a light ground, a box dragged around it on the panel by the X server's own pointer
// (xdotool), the real silhouette search on its worker thread, and the selection it
// leaves, undone as one step; Escape or the right button during the search cancel it.
#include <gtest/gtest.h>

#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QTest>

#include "AppFixture.h"
#include "GLPanelView.h"
#include "EditTransaction.h"
#include "MainEditor.h"
#include "MaskCompare.h"
#include "PanelDispatch.h"
#include "XWindows.h"
#include "zmienne.h"

namespace {

using model::ToolMode;

constexpr int PhotoWidth = 480, PhotoHeight = 320;

// A side view: body, cabin and two wheels, all of one piece.
QPainterPath CarShape() {
  QPainterPath body;
  body.addRoundedRect(QRectF(70, 150, 340, 80), 24, 24);
  QPainterPath cabin;
  cabin.addPolygon(QPolygonF({QPointF(150, 152), QPointF(200, 95), QPointF(320, 95), QPointF(365, 152)}));
  cabin.closeSubpath();
  QPainterPath wheels;
  wheels.addEllipse(QPointF(140, 232), 34, 34);
  wheels.addEllipse(QPointF(340, 232), 34, 34);
  return body.united(cabin).united(wheels).simplified();
}

QImage CarPhoto() {
  QImage photo(PhotoWidth, PhotoHeight, QImage::Format_RGB888);
  QPainter painter(&photo);
  QLinearGradient ground(0, 0, 0, PhotoHeight);
  ground.setColorAt(0, QColor(236, 238, 240));
  ground.setColorAt(1, QColor(200, 204, 206));
  painter.fillRect(photo.rect(), ground);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillPath(CarShape(), QColor(38, 40, 52));
  return photo;
}

std::vector<uint8_t> CarMask() {
  QImage mask(PhotoWidth, PhotoHeight, QImage::Format_Grayscale8);
  mask.fill(0);
  QPainter painter(&mask);
  painter.fillPath(CarShape(), Qt::white);
  painter.end();
  std::vector<uint8_t> bytes;
  for (int y = 0; y < PhotoHeight; ++y) bytes.insert(bytes.end(), mask.constScanLine(y), mask.constScanLine(y) + PhotoWidth);
  return bytes;
}

class FindCarPanel : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    if (QProcess::execute("xdotool", {"version"}) != 0) GTEST_SKIP() << "xdotool is not installed";
    WriteLang("[Strings]\nBlad=Error\n");
    ASSERT_NO_FATAL_FAILURE(StartActiveMainEditor());
    main = formBack->MainEditor();
    main->AcceptPhoto(CarPhoto());
    for (TButtonImage* button : main->findChildren<TButtonImage*>())
      if (button->Caption() == "ZL") QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(main->ButtonImage19->isVisible()) << "slot 5 of the body group has a button";
    QTest::mouseClick(main->ButtonImage19, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(state.Tools.ToolMode, ToolMode::ModeFindBox);
    ASSERT_EQ(state.Tools.OutlineTarget, &state.Doc.SelectionMask);
    // The render tick centres the new picture in the panel, and the window manager has
    // placed its frame: the screen position of a document point holds from then on.
    QTest::qWait(300);
  }

  QPoint PanelPointOf(int x, int y) const {
    return {static_cast<int>(x * state.View.Zoom - state.View.ScrollX + state.View.ViewOffsetX + 0.5f),
            static_cast<int>(y * state.View.Zoom - state.View.ScrollY + state.View.ViewOffsetY + 0.5f)};
  }

  QPoint OnScreen(QPoint document) const {
    return main->Panel1View->mapToGlobal(PanelPointOf(document.x(), document.y()));
  }
  static QStringList MoveTo(QPoint p) { return {"mousemove", QString::number(p.x()), QString::number(p.y())}; }

  // Press at one document corner, drag through the middle to the other, release there;
  // `then` is sent right after the release, so it arrives while the search runs.
  void DragBox(QPoint from, QPoint to, const QStringList& then = {}) {
    const QPoint a = OnScreen(from), b = OnScreen(to);
    QProcess xdotool;
    xdotool.start("xdotool", MoveTo(a + QPoint(1, 1)) + MoveTo(a) + QStringList{"sleep", "0.1", "mousedown", "1"} +
                                 MoveTo((a + b) / 2) + QStringList{"sleep", "0.05"} + MoveTo(b) +
                                 QStringList{"sleep", "0.05", "mouseup", "1"} + then);
    ASSERT_TRUE(xdotool.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return xdotool.state() == QProcess::NotRunning; }, 20000));
  }

  std::vector<uint8_t> SelectionAlpha() const {
    std::vector<uint8_t> alpha;
    for (int y = 0; y < state.Doc.DocHeight; ++y)
      for (int x = 0; x < state.Doc.DocWidth; ++x) alpha.push_back(state.Doc.SelectionMask.Pixel(x, y)[3]);
    return alpha;
  }

  TMainEditor* main = nullptr;
};

TEST_F(FindCarPanel, ABoxAroundTheCarSelectsItsBodyAsOneUndoStep) {
  const std::vector<uint8_t> before = SelectionAlpha();
  ASSERT_FALSE(main->Edits().History().CanUndo());

  DragBox({40, 70}, {440, 290});
  ASSERT_TRUE(QTest::qWaitFor([&] { return main->Edits().History().CanUndo(); }, 20000));

  const std::vector<uint8_t> after = SelectionAlpha();
  EXPECT_GE(vision::IntersectionOverUnion(after, CarMask()), 0.93);
  // A polygon's softened inside ends at 254 after one pass, and so does the found shape.
  EXPECT_EQ(state.Doc.SelectionMask.Pixel(240, 190)[3], 254) << "the body's middle";
  EXPECT_EQ(state.Doc.SelectionMask.Pixel(20, 20)[3], 0) << "the ground outside the box";
  EXPECT_FALSE(main->ImageProcess->isVisible()) << "the busy picture goes with the search";
  EXPECT_FALSE(state.Tools.FindBoxShown);

  ASSERT_TRUE(main->Edits().History().CanUndo());
  main->Undo();
  EXPECT_TRUE(SelectionAlpha() == before);
  EXPECT_FALSE(main->Edits().History().CanUndo()) << "one box, one step";
  main->Redo();
  EXPECT_TRUE(SelectionAlpha() == after);
}

// Escape or the right button while the search runs: the window still takes them, the
// search stops, the selection and the history stay as they were, and the tool is let go.
TEST_F(FindCarPanel, EscapeOrTheRightButtonDuringTheSearchChangeNothing) {
  const std::vector<uint8_t> before = SelectionAlpha();
  for (const QStringList& cancel : {QStringList{"key", "Escape"}, QStringList{"click", "3"}}) {
    SCOPED_TRACE(cancel.join(' ').toStdString());
    QTest::mouseClick(main->ButtonImage19, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(state.Tools.ToolMode, ToolMode::ModeFindBox);
    bool busyShown = false;
    QTimer busyWatch;
    QObject::connect(&busyWatch, &QTimer::timeout, [&] { busyShown |= main->ImageProcess->isVisible(); });
    busyWatch.start(5);
    DragBox({40, 70}, {440, 290}, cancel);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.Tools.ToolMode == ToolMode::ModeNone; }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !main->ImageProcess->isVisible(); }, 20000));
    QTest::qWait(200);

    EXPECT_TRUE(busyShown) << "the busy picture shows while the search runs";
    EXPECT_TRUE(SelectionAlpha() == before);
    EXPECT_FALSE(main->Edits().History().CanUndo());
    EXPECT_FALSE(state.Tools.FindBoxShown);
  }
}

}  // namespace
