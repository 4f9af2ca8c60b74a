/*
 * Creates the child controls of the main editor window at fixed pixel positions and hands them
 * back as a struct of pointers. Build makes the backdrop picture first, then the buttons from a
 * constant table, then the picture panel, scroll bars, labels, sliders, list and timers one by
 * one. The order matters, because Qt stacks later siblings above earlier ones. No click or timeout
 * handlers are connected here, so the caller wires the returned controls. ToolSlots reads the same
 * pointers and is useful only on a struct that Build has filled.
 */
#include "MainEditorControls.h"

#include <QFont>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include "ButtonImage.h"
#include "GLPanelView.h"
#include "SkinnedWindow.h"

namespace {
// One row per skinned button. Member is a pointer to the struct field that receives the created
// button, so a single loop can fill them all; a field without a row stays unassigned by that loop.
// Caption repeats across the nine TOOLS rows, so Name is what tells those buttons apart. X and Y
// are relative to the window.
struct ButtonPlace {
  TButtonImage* MainEditorControls::*Member;
  const char* Name;
  int X, Y, W, H;
  const char* Caption;
  bool Bounce;
};

// In the window's creation order, which is also the order of the tool slots.
constexpr ButtonPlace ButtonPlaces[] = {
    {&MainEditorControls::ButtonImage1, "ButtonImage1", 818, 101, 35, 30, "PLAYER1", true},
    {&MainEditorControls::ButtonImage2, "ButtonImage2", 854, 101, 35, 30, "PLAYER2", true},
    {&MainEditorControls::ButtonImage3, "ButtonImage3", 890, 101, 35, 30, "PLAYER3", true},
    {&MainEditorControls::ButtonImage5, "ButtonImage5", 926, 101, 35, 30, "PLAYER5", true},
    {&MainEditorControls::ButtonImage4, "ButtonImage4", 962, 101, 35, 30, "PLAYER4", true},
    {&MainEditorControls::ButtonImage13, "ButtonImage13", 102, 33, 55, 32, "MZ", true},
    {&MainEditorControls::ButtonImage27, "ButtonImage27", 102, 76, 55, 37, "ZL", true},
    {&MainEditorControls::ButtonImage7, "ButtonImage7", 174, 33, 55, 32, "ML", true},
    {&MainEditorControls::ButtonImage8, "ButtonImage8", 174, 76, 55, 37, "MP", true},
    {&MainEditorControls::ButtonImage9, "ButtonImage9", 246, 33, 55, 30, "MN", true},
    {&MainEditorControls::ButtonImage12, "ButtonImage12", 246, 76, 55, 37, "MA", true},
    {&MainEditorControls::ButtonImage10, "ButtonImage10", 318, 33, 55, 30, "MF", true},
    {&MainEditorControls::ButtonImage11, "ButtonImage11", 318, 76, 55, 37, "MB", true},
    {&MainEditorControls::ButtonImage6, "ButtonImage6", 390, 32, 57, 33, "KLAM", true},
    {&MainEditorControls::ButtonImage33, "ButtonImage33", 390, 76, 57, 33, "WLEW", true},
    {&MainEditorControls::ButtonImage32, "ButtonImage32", 462, 32, 57, 33, "HAL", true},
    {&MainEditorControls::ButtonImage34, "ButtonImage34", 462, 76, 57, 33, "NADK", true},
    {&MainEditorControls::ButtonImage28, "ButtonImage28", 534, 33, 55, 32, "KN", true},
    {&MainEditorControls::ButtonImage35, "ButtonImage35", 534, 76, 57, 33, "OBNI", true},
    {&MainEditorControls::ButtonImage30, "ButtonImage30", 616, 54, 65, 33, "JEDEN", true},
    {&MainEditorControls::ButtonImage31, "ButtonImage31", 701, 54, 68, 35, "HELP", false},
    {&MainEditorControls::ButtonImage25, "ButtonImage25", 990, 0, 17, 14, "X1", true},
    {&MainEditorControls::ButtonImage26, "ButtonImage26", 1008, 0, 16, 14, "X2", true},
    {&MainEditorControls::ButtonImage15, "ButtonImage15", 12, 36, 72, 58, "TOOLS", false},
    {&MainEditorControls::ButtonImage16, "ButtonImage16", 12, 88, 70, 58, "TOOLS", false},
    {&MainEditorControls::ButtonImage17, "ButtonImage17", 12, 140, 72, 58, "TOOLS", false},
    {&MainEditorControls::ButtonImage18, "ButtonImage18", 12, 192, 70, 58, "TOOLS", false},
    {&MainEditorControls::ButtonImage19, "ButtonImage19", 12, 244, 72, 58, "TOOLS", false},
    {&MainEditorControls::ButtonImage20, "ButtonImage20", 12, 296, 70, 58, "TOOLS", false},
    {&MainEditorControls::ButtonImage21, "ButtonImage21", 12, 348, 72, 58, "TOOLS", false},
    {&MainEditorControls::ButtonImage22, "ButtonImage22", 12, 400, 70, 58, "TOOLS", false},
    {&MainEditorControls::ButtonImage29, "ButtonImage29", 12, 452, 69, 53, "TOOLS", false},
    {&MainEditorControls::ButtonImage23, "ButtonImage23", 12, 504, 69, 49, "ZOOM", false},
    {&MainEditorControls::ButtonImage24, "ButtonImage24", 12, 556, 70, 45, "MOVE", false},
};

}  // namespace

// The widgets and timers constructed here take the window, or Panel1, as their Qt parent and are
// deleted with it. The returned struct only borrows them, and copying it copies pointers, not
// controls.
MainEditorControls MainEditorControls::Build(SkinnedWindow& window) {
  MainEditorControls c{};

  c.ImageBack = window.AddPicture({0, 0, 33, 33});
  // Without tracking, Qt delivers mouse moves only while a button is held, and plain hovering over
  // the backdrop would go unnoticed.
  c.ImageBack->setMouseTracking(true);

  for (const ButtonPlace& place : ButtonPlaces) {
    TButtonImage* button = window.AddButton(place.X, place.Y, place.Caption, place.Bounce);
    // AddButton is given a position but no size, so the table's size is applied here. The tool
    // rows overlap slightly: the first covers y 36 to 94 and the next starts at 88.
    button->resize(place.W, place.H);
    button->setObjectName(place.Name);
    c.*(place.Member) = button;
  }

  c.Panel1 = new QWidget(&window);
  c.Panel1->setGeometry(106, 146, 895, 581);
  // A plain child widget paints no background of its own; this flag makes Qt fill it with the
  // palette's Window colour, set to black below.
  c.Panel1->setAutoFillBackground(true);
  QPalette black = c.Panel1->palette();
  black.setColor(QPalette::Window, Qt::black);
  c.Panel1->setPalette(black);
  c.Panel1View = new GLPanelView(c.Panel1);
  // Panel coordinates, not window ones. No layout ties the two together, so a change to Panel1's
  // size must be repeated here.
  c.Panel1View->setGeometry(0, 0, 895, 581);

  c.ScrollBarX = new QScrollBar(Qt::Horizontal, &window);
  c.ScrollBarX->setGeometry(168, 760, 833, 9);
  c.ScrollBarX->setPageStep(0);
  // With the range 0 to 0 the bar can hold only position 0. QScrollBar clamps values to its range,
  // so the range has to be widened before a larger position is set.
  c.ScrollBarX->setRange(0, 0);
  c.ScrollBarX->hide();
  c.ScrollBarY = new QScrollBar(Qt::Vertical, &window);
  c.ScrollBarY->setGeometry(1008, 160, 9, 585);
  c.ScrollBarY->setPageStep(0);
  c.ScrollBarY->setRange(0, 9);
  // Starts at the far end of its range, unlike the horizontal bar.
  c.ScrollBarY->setValue(9);
  c.ScrollBarY->hide();

  c.Button1 = new QPushButton("+", &window);
  c.Button1->setGeometry(648, 104, 17, 17);
  c.Button1->hide();
  c.Button2 = new QPushButton("-", &window);
  c.Button2->setGeometry(672, 104, 17, 17);
  c.Button2->hide();

  c.Label1 = new QLabel(&window);
  c.Label1->setGeometry(648, 128, 81, 17);
  c.Label1->hide();

  c.Image1 = window.AddPicture({884, 82, 130, 21});  // volume bar
  c.Image2 = window.AddPicture({888, 80, 17, 19});   // volume knob

  c.Label2 = new QLabel(&window);
  c.Label2->setGeometry(820, 75, 53, 22);
  c.Label2->setAlignment(Qt::AlignCenter);
  c.Label2->setAttribute(Qt::WA_TranslucentBackground);
  QFont trackFont;
  trackFont.setFamilies({"Tahoma", "DejaVu Sans"});
  trackFont.setBold(true);
  // Pixel size rather than points keeps the digits within the 22 pixel high label whatever the
  // screen's DPI.
  trackFont.setPixelSize(21);
  c.Label2->setFont(trackFont);
  // Black digits on the amber read-out, whatever the dialogs' palette says.
  c.Label2->setStyleSheet("background: transparent; color: black;");

  // Under the picture, where the backdrop leaves a strip: the armed tool's hint.
  c.Label3 = new QLabel(&window);
  // The panel ends at y 146 + 581 = 727, so the hint starts just below it, inset 6 pixels from the
  // panel's edges on both sides.
  c.Label3->setGeometry(112, 728, 883, 17);
  c.Label3->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  c.Label3->setAttribute(Qt::WA_TranslucentBackground);
  QFont hintFont;
  hintFont.setFamilies({"DejaVu Sans"});
  hintFont.setPixelSize(11);
  c.Label3->setFont(hintFont);
  c.Label3->setStyleSheet("background: transparent; color: #b8bec8;");

  // The brush sliders (size, softness) show only while painting; the busy picture only
  // during long operations.
  c.Image3 = window.AddPicture({24, 601, 10, 100});
  // Each knob is created after its track so that it is drawn on top where the two overlap.
  c.Image5 = window.AddPicture({21, 632, 7, 14});
  c.Image4 = window.AddPicture({58, 601, 10, 100});
  c.Image6 = window.AddPicture({56, 637, 9, 14});
  c.ImageProcess = window.AddPicture({476, 3, 91, 22});
  // Children hidden explicitly stay hidden when the window is shown, until something shows them by
  // name.
  for (QLabel* hidden : {c.Image3, c.Image5, c.Image4, c.Image6, c.ImageProcess}) hidden->hide();

  c.ListBox1 = new QListWidget(&window);
  c.ListBox1->setGeometry(528, 0, 217, 33);
  c.ListBox1->hide();

  c.Timer1 = new QTimer(&window);
  c.Timer1->setInterval(50);
  // Runs from here on at up to 20 ticks a second, but timeouts arrive only through the event loop,
  // so a handler connected right after Build misses none.
  c.Timer1->start();
  c.Timer2 = new QTimer(&window);
  // Only the interval is set; this timer stays stopped until it is started elsewhere.
  c.Timer2->setInterval(1000);

  // The buttons got their object names from the table. Controls created by hand need an entry
  // here, or findChild cannot find them by name.
  const std::pair<QObject*, const char*> named[] = {
      {c.ImageBack, "ImageBack"}, {c.Panel1, "Panel1"},         {c.Panel1View, "Panel1View"},
      {c.ScrollBarX, "ScrollBarX"}, {c.ScrollBarY, "ScrollBarY"}, {c.Button1, "Button1"},
      {c.Button2, "Button2"},     {c.Label1, "Label1"},         {c.Label2, "Label2"},
      {c.Label3, "Label3"},       {c.Image1, "Image1"},         {c.Image2, "Image2"},
      {c.Image3, "Image3"},       {c.Image4, "Image4"},         {c.Image5, "Image5"},
      {c.Image6, "Image6"},       {c.ImageProcess, "ImageProcess"}, {c.ListBox1, "ListBox1"},
      {c.Timer1, "Timer1"},       {c.Timer2, "Timer2"}};
  for (const auto& [control, name] : named) control->setObjectName(name);
  return c;
}

// Index 0 is ButtonImage15 and index 8 is ButtonImage29, which follows ButtonImage22 directly, so
// a slot index cannot be computed from a button's number. ZOOM and MOVE stand in the same column
// but are not slots.
std::array<TButtonImage*, 9> MainEditorControls::ToolSlots() const {
  return {ButtonImage15, ButtonImage16, ButtonImage17, ButtonImage18, ButtonImage19,
          ButtonImage20, ButtonImage21, ButtonImage22, ButtonImage29};
}
