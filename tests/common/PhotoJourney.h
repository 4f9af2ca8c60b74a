// The program on a real photo and the real catalogue, driven as a user does: group
// buttons and tool slots clicked, the retouch window and the pickers answered by their
// own buttons, and the picture panel given the pointer sequences the desktop delivers
// (through the panel's mouse handlers, as X pointer events under Xvfb are not reliable).
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPolygon>
#include <QTest>
#include <cmath>

#include "AppFixture.h"
#include "ColorChooser.h"
#include "ElementsChooser.h"
#include "MainEditor.h"
#include "RestoreForm.h"
#include "zmienne.h"

inline const QString SamplePhoto = QStringLiteral(RESTYLER_SHARED_DIR "/samples/node-opencv_car1.jpg");

class PhotoJourney : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    // The catalogue the art generator drew and the shipped language, in a folder of the
    // test's own, so that nothing the program writes lands in the build.
    const QString bin = QStringLiteral(RESTYLER_BIN_DIR);
    ASSERT_TRUE(QFile::link(bin + "/data", folder.filePath("data")));
    ASSERT_TRUE(QFile::copy(bin + "/lang.ini", folder.filePath("lang.ini")));
    formBack = std::make_unique<TFormBack>(state, services);
    formBack->StartTimerTimer();
    main = formBack->MainEditor();
    main->show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));  // the undo keys answer only there
  }

  static void Click(QWidget* widget, QPoint at = {5, 5}) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
  }
  void Group(const char* caption) {
    for (TButtonImage* button : main->findChildren<TButtonImage*>())
      if (button->Caption() == caption) return Click(button);
    ADD_FAILURE() << "no group button " << caption;
  }
  void Slot(int slot) { Click(main->ToolSlots()[slot - 1]); }

  // The paint group's colour chooser: a hue row of the strip, the field's saturated corner, OK.
  void PickPaintColour(int hueRow) {
    Slot(5);
    TColorChooser* chooser = formBack->ColorChooser();
    ASSERT_TRUE(chooser->isVisible());
    QMouseEvent move(QEvent::MouseMove, QPointF(10, hueRow), chooser->Image2->mapToGlobal(QPointF(10, hueRow)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(chooser->Image2, &move);
    Click(chooser->Image3, {240, 4});
    Click(chooser->ButtonImage1);
    ASSERT_FALSE(chooser->isVisible());
  }

  // The photo group's first tool with the sample chosen: the retouch window opens on it,
  // its click guard is let run out.
  TRestoreForm* OpenSample() {
    dialogs.Files.push_back(SamplePhoto);
    Group("MZ");
    Slot(1);
    TRestoreForm* retouch = formBack->RestoreForm();
    EXPECT_TRUE(retouch->isVisible());
    while (retouch->Timer1->isActive()) QTest::qWait(20);
    return retouch;
  }

  // A click on the retouch picture at a photo pixel heals the spot there.
  static void HealAt(TRestoreForm* retouch, QPoint photo) {
    const QPoint at(static_cast<int>(photo.x() * retouch->RetouchZoom),
                    static_cast<int>(photo.y() * retouch->RetouchZoom));
    QTest::mouseMove(retouch->Image5, at);
    Click(retouch->Image5, at);
  }

  // The view's offsets are the tick's decision: one runs before they are read.
  QPoint PanelPointOf(QPointF document) {
    main->Timer1Timer();
    return {static_cast<int>(
                std::lround(document.x() * state.View.Zoom - state.View.ScrollX + state.View.ViewOffsetX)),
            static_cast<int>(
                std::lround(document.y() * state.View.Zoom - state.View.ScrollY + state.View.ViewOffsetY))};
  }

  // The pointer comes to rest over a panel point and the render tick sees it there.
  void Hover(QPoint panel) {
    main->Panel1MouseMove(panel.x(), panel.y(), false);
    main->Timer1Timer();
  }
  void ClickPanel(QPoint panel, bool twice = false) {
    main->Panel1MouseMove(panel.x(), panel.y(), false);
    main->Panel1MouseMove(panel.x(), panel.y(), false);
    main->Panel1MouseDown(panel.x(), panel.y(), false);
    main->Panel1MouseUp(panel.x(), panel.y());
    if (!twice) return;
    main->Panel1MouseDown(panel.x(), panel.y(), false);
    main->Panel1DblClick(panel.x(), panel.y());
    main->Panel1MouseUp(panel.x(), panel.y());
  }
  // The outline tool closed on a document polygon: a click on each corner, a double
  // click on the last.
  void Outline(const QPolygon& document) {
    for (int i = 0; i < document.size(); ++i) ClickPanel(PanelPointOf(document[i]), i + 1 == document.size());
  }
  // A press, the pointer's path in steps of at most `step` panel pixels, a release.
  void Drag(const std::vector<QPoint>& path, int step = 5) {
    Hover(path.front());
    main->Panel1MouseDown(path.front().x(), path.front().y(), false);
    QPoint at = path.front();
    for (const QPoint& to : path) {
      const QPoint d = to - at;
      const int n = std::max(1, std::max(std::abs(d.x()), std::abs(d.y())) / step);
      for (int i = 1; i <= n; ++i) {
        const QPoint p = at + d * i / n;
        main->Panel1MouseMove(p.x(), p.y(), false);
      }
      at = to;
    }
    main->Panel1MouseUp(at.x(), at.y());
  }

  // A rim chosen in the rims' chooser by its cell, then placed by OK or left by CANCEL.
  void ChooseRim(QLabel* (TElementsChooser::*cell), bool place) {
    Group("MF");
    Slot(1);
    TElementsChooser* chooser = formBack->ElementsChooser();
    ASSERT_TRUE(chooser->isVisible());
    Click(chooser->*cell);
    Click(place ? chooser->ButtonImage1 : chooser->ButtonImage2);
    ASSERT_FALSE(chooser->isVisible());
  }
  void PlaceFirstRim() { ChooseRim(&TElementsChooser::Image3, true); }

  // The element's centre in document pixels.
  static QPointF Centre(const PlacedElement& element) {
    QPointF sum;
    for (const ElementCorner& c : element.Corners) sum += QPointF(c.X, c.Y);
    return sum / 4.0;
  }
  static double Angle(const PlacedElement& element) {
    return std::atan2(element.Corners[1].Y - element.Corners[0].Y, element.Corners[1].X - element.Corners[0].X);
  }

  TMainEditor* main = nullptr;
};

// Mean absolute difference of two pictures' channels over a rectangle.
inline double MeanDifference(const QImage& a, const QImage& b, QRect area) {
  const QImage x = a.convertToFormat(QImage::Format_RGB888), y = b.convertToFormat(QImage::Format_RGB888);
  double sum = 0;
  for (int r = area.top(); r <= area.bottom(); ++r)
    for (int c = area.left(); c <= area.right(); ++c) {
      const QRgb p = x.pixel(c, r), q = y.pixel(c, r);
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
    }
  return sum / (3.0 * area.width() * area.height());
}
