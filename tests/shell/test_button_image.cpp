// The image button as a widget: its placeholder, the picture it shows for each state, and
// clicks from real mouse input, including a press dragged off the button.
#include <gtest/gtest.h>

// Mouse input goes through the window system layer, so Qt's own pointer grab, enter and
// leave handling and double-click detection take part as they do for a real mouse.
#define QTEST_QPA_MOUSE_HANDLING
#include <QMouseEvent>
#include <QTest>
#include <memory>

#include "ButtonImage.h"

namespace {

QImage Filled(QSize size, QColor colour) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

bool IsDark(QRgb c) { return qRed(c) < 128 && qGreen(c) < 128 && qBlue(c) < 128; }

TEST(ButtonImagePlaceholder, ANewButtonIsAWhite200x17BoxWithABlackBorderAndDarkText) {
  TButtonImage button;
  EXPECT_EQ(button.size(), QSize(200, 17));
  EXPECT_TRUE(button.Enabled());
  EXPECT_FALSE(button.BounceUp());
  EXPECT_FALSE(button.ButtonState());
  EXPECT_EQ(button.VisualState(), 0);

  const QImage shot = button.grab().toImage();
  ASSERT_EQ(shot.size(), QSize(200, 17));
  for (int x = 0; x < 200; ++x) {
    EXPECT_EQ(shot.pixel(x, 0), qRgb(0, 0, 0)) << x;
    EXPECT_EQ(shot.pixel(x, 16), qRgb(0, 0, 0)) << x;
  }
  for (int y = 0; y < 17; ++y) {
    EXPECT_EQ(shot.pixel(0, y), qRgb(0, 0, 0)) << y;
    EXPECT_EQ(shot.pixel(199, y), qRgb(0, 0, 0)) << y;
  }
  // Inside the frame: white, except the text that starts at (5, 5).
  int dark = 0;
  for (int y = 1; y < 16; ++y)
    for (int x = 1; x < 199; ++x) {
      const QRgb c = shot.pixel(x, y);
      if (y < 4 || x < 4) {
        EXPECT_EQ(c, qRgb(255, 255, 255)) << x << "," << y;
      }
      if (IsDark(c)) {
        ++dark;
        EXPECT_GE(x, 5);
        EXPECT_GE(y, 5);
      }
    }
  EXPECT_GT(dark, 10);
  EXPECT_EQ(shot.pixel(190, 8), qRgb(255, 255, 255));  // the text ends well before
}

TEST(ButtonImagePlaceholder, ACaptionReplacesTheDefaultText) {
  TButtonImage plain, named;
  named.SetCaption("OK");
  plain.resize(200, 40);
  named.resize(200, 40);
  const QImage a = plain.grab().toImage(), b = named.grab().toImage();
  EXPECT_NE(a, b);
  int rightmostDark = 0;
  for (int y = 1; y < 39; ++y)
    for (int x = 1; x < 199; ++x)
      if (IsDark(b.pixel(x, y))) {
        rightmostDark = std::max(rightmostDark, x);
        EXPECT_GE(x, 6);
        EXPECT_GE(y, 6);
      }
  EXPECT_GT(rightmostDark, 6);  // something was written
  EXPECT_LT(rightmostDark, 100);  // and it was the short caption
}

// Pictures are one colour each, so the centre pixel tells which one is shown.
const QColor kOff = Qt::red, kHover = Qt::green, kOn = Qt::blue;
constexpr QSize kSkinSize(60, 30);

class ButtonImageInAWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(300, 120);
    button = new TButtonImage(&window);
    button->move(20, 20);
    button->OnClick = [this](TButtonImage* sender) {
      EXPECT_EQ(sender, button);
      ++clicks;
    };
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    PointerAway();
  }

  // Onto the window beside the button. Qt drops a move to where the pointer already is, and
  // a window that saw no move of its own never passes enter on to its children: so move twice.
  void PointerAway() {
    QTest::mouseMove(&window, QPoint(251, 101));
    QTest::mouseMove(&window, QPoint(250, 100));
  }

  void Skin(bool withHover) {
    button->SetPictureOff(Filled(kSkinSize, kOff));
    button->SetPictureOn(Filled(kSkinSize, kOn));
    if (withHover) button->SetPictureHover(Filled(kSkinSize, kHover));
  }

  QColor Shown() const {
    return button->grab().toImage().pixelColor(button->width() / 2, button->height() / 2);
  }

  QPoint Centre() const { return button->rect().center(); }
  QPoint Outside() const { return QPoint(button->width() + 50, button->height() / 2); }

  QWidget window;
  TButtonImage* button = nullptr;
  int clicks = 0;
};

TEST_F(ButtonImageInAWindow, SettingPicturesSizesTheButtonAndShowsTheNormalOne) {
  Skin(true);
  EXPECT_EQ(button->size(), kSkinSize);
  EXPECT_EQ(button->pos(), QPoint(20, 20));
  EXPECT_EQ(Shown(), kOff);
  button->SetPictureHover(QImage());  // an empty picture does not resize
  EXPECT_EQ(button->size(), kSkinSize);
}

TEST_F(ButtonImageInAWindow, ALatchedButtonPressedAndReleasedOverItLatchesAndClicks) {
  Skin(true);
  QTest::mouseMove(button, Centre());
  EXPECT_TRUE(button->MouseInside());
  EXPECT_EQ(Shown(), kHover);

  QTest::mousePress(button, Qt::LeftButton, {}, Centre());
  EXPECT_EQ(Shown(), kOn);
  EXPECT_FALSE(button->ButtonState());
  QTest::mouseRelease(button, Qt::LeftButton, {}, Centre());
  EXPECT_TRUE(button->ButtonState());
  EXPECT_EQ(Shown(), kOn);
  EXPECT_EQ(clicks, 1);

  // A second click releases it; the pointer is still there, so it shows hover.
  QTest::mouseClick(button, Qt::LeftButton, {}, Centre());
  EXPECT_FALSE(button->ButtonState());
  EXPECT_EQ(Shown(), kHover);
  EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonImageInAWindow, APressReleasedOffTheButtonRaisesNoClick) {
  for (bool bounce : {false, true}) {
    SCOPED_TRACE(bounce ? "bounce" : "latched");
    button->SetBounceUp(bounce);
    button->SetButtonState(false);
    clicks = 0;
    QTest::mouseMove(button, Centre());
    QTest::mousePress(button, Qt::LeftButton, {}, Centre());
    QTest::mouseMove(button, Outside());
    QTest::mouseRelease(button, Qt::LeftButton, {}, Outside());
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->MouseInside());
    // The latched button toggled all the same and shows it; the bounce one sprang back
    // and, the pointer being elsewhere, shows off.
    EXPECT_EQ(button->ButtonState(), !bounce);
    EXPECT_EQ(button->VisualState(), bounce ? 0 : 2);
    PointerAway();
  }
}

TEST_F(ButtonImageInAWindow, ADoubleClickOnALatchedButtonTogglesThreeTimesAndClicksTwice) {
  QTest::mouseMove(button, Centre());
  QTest::mouseDClick(button, Qt::LeftButton, {}, Centre());
  EXPECT_TRUE(button->ButtonState());
  EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonImageInAWindow, ADisabledButtonKeepsItsLookAndRaisesNoClick) {
  Skin(true);
  button->SetEnabled(false);
  bool pressed = false;
  button->OnMouseDown = [&](TButtonImage*) { pressed = true; };
  QTest::mouseMove(button, Centre());
  QTest::mouseClick(button, Qt::LeftButton, {}, Centre());
  EXPECT_EQ(Shown(), kOff);
  EXPECT_FALSE(button->ButtonState());
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(pressed);  // the window does not route presses to a disabled control

  button->SetEnabled(true);
  QTest::mouseClick(button, Qt::LeftButton, {}, Centre());
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonImageInAWindow, AButtonWithoutAHoverPictureKeepsTheLastPictureDrawn) {
  Skin(false);
  button->SetBounceUp(true);
  QTest::mouseMove(button, Centre());
  EXPECT_EQ(button->VisualState(), 1);
  EXPECT_EQ(Shown(), kOff);  // nothing new on hover

  QTest::mousePress(button, Qt::LeftButton, {}, Centre());
  EXPECT_EQ(Shown(), kOn);
  QTest::mouseRelease(button, Qt::LeftButton, {}, Centre());
  EXPECT_EQ(button->VisualState(), 1);
  EXPECT_EQ(Shown(), kOn);  // the release shows hover, which draws nothing new

  PointerAway();
  EXPECT_EQ(button->VisualState(), 0);
  EXPECT_EQ(Shown(), kOff);
}

TEST_F(ButtonImageInAWindow, SettingTheStateFromCodeShowsItOnlyOnALatchedButton) {
  Skin(true);
  button->SetButtonState(true);
  EXPECT_EQ(Shown(), kOn);
  button->SetButtonState(false);
  EXPECT_EQ(Shown(), kOff);

  button->SetBounceUp(true);
  button->SetButtonState(true);
  EXPECT_FALSE(button->ButtonState());
  EXPECT_EQ(Shown(), kOff);
}

TEST_F(ButtonImageInAWindow, AClickHandlerMayDeleteTheButton) {
  bool released = false;
  button->OnMouseUp = [&](TButtonImage*) { released = true; };
  button->OnClick = [this](TButtonImage* sender) {
    ++clicks;
    delete sender;
    button = nullptr;
  };
  const QPoint centre = Centre();
  QTest::mouseMove(button, centre);
  QTest::mousePress(button, Qt::LeftButton, {}, centre);
  QTest::mouseRelease(button, Qt::LeftButton, {}, centre);
  EXPECT_TRUE(released);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
