// The main window's controls at their design places and sizes. Skinned buttons then
// take the size of their pictures.
#include <QFont>

#include "GLPanelView.h"
#include "MainEditor.h"

namespace {
// One row of the table: the window's member that receives the button, its design box, and what
// AddButton is given.
struct ButtonPlace {
  TButtonImage* TMainEditor::*Member;
  // Boxes may overlap. The tool column steps by 52 pixels while most of its boxes are 58 high: the
  // first covers 36 to 93 and the second starts at 88, so creation order also settles which lies
  // on top.
  int X, Y, W, H;
  // Not unique: the nine tool slots share "TOOLS", so a button can't be told by its caption.
  const char* Caption;
  bool Bounce;
};

// In the window's creation order, which is also the order of the tool slots.
constexpr ButtonPlace ButtonPlaces[] = {
    {&TMainEditor::ButtonImage1, 818, 101, 35, 30, "PLAYER1", true},
    {&TMainEditor::ButtonImage2, 854, 101, 35, 30, "PLAYER2", true},
    {&TMainEditor::ButtonImage3, 890, 101, 35, 30, "PLAYER3", true},
    {&TMainEditor::ButtonImage5, 926, 101, 35, 30, "PLAYER5", true},
    {&TMainEditor::ButtonImage4, 962, 101, 35, 30, "PLAYER4", true},
    {&TMainEditor::ButtonImage13, 102, 33, 55, 32, "MZ", true},
    {&TMainEditor::ButtonImage27, 102, 76, 55, 37, "ZL", true},
    {&TMainEditor::ButtonImage7, 174, 33, 55, 32, "ML", true},
    {&TMainEditor::ButtonImage8, 174, 76, 55, 37, "MP", true},
    {&TMainEditor::ButtonImage9, 246, 33, 55, 30, "MN", true},
    {&TMainEditor::ButtonImage12, 246, 76, 55, 37, "MA", true},
    {&TMainEditor::ButtonImage10, 318, 33, 55, 30, "MF", true},
    {&TMainEditor::ButtonImage11, 318, 76, 55, 37, "MB", true},
    {&TMainEditor::ButtonImage6, 390, 32, 57, 33, "KLAM", true},
    {&TMainEditor::ButtonImage33, 390, 76, 57, 33, "WLEW", true},
    {&TMainEditor::ButtonImage32, 462, 32, 57, 33, "HAL", true},
    {&TMainEditor::ButtonImage34, 462, 76, 57, 33, "NADK", true},
    {&TMainEditor::ButtonImage28, 534, 33, 55, 32, "KN", true},
    {&TMainEditor::ButtonImage35, 534, 76, 57, 33, "OBNI", true},
    {&TMainEditor::ButtonImage30, 616, 54, 65, 33, "JEDEN", true},
    {&TMainEditor::ButtonImage31, 701, 54, 68, 35, "HELP", false},
    {&TMainEditor::ButtonImage25, 990, 0, 17, 14, "X1", true},
    {&TMainEditor::ButtonImage26, 1008, 0, 16, 14, "X2", true},
    {&TMainEditor::ButtonImage15, 12, 36, 72, 58, "TOOLS", false},
    {&TMainEditor::ButtonImage16, 12, 88, 70, 58, "TOOLS", false},
    {&TMainEditor::ButtonImage17, 12, 140, 72, 58, "TOOLS", false},
    {&TMainEditor::ButtonImage18, 12, 192, 70, 58, "TOOLS", false},
    {&TMainEditor::ButtonImage19, 12, 244, 72, 58, "TOOLS", false},
    {&TMainEditor::ButtonImage20, 12, 296, 70, 58, "TOOLS", false},
    {&TMainEditor::ButtonImage21, 12, 348, 72, 58, "TOOLS", false},
    {&TMainEditor::ButtonImage22, 12, 400, 70, 58, "TOOLS", false},
    {&TMainEditor::ButtonImage29, 12, 452, 69, 53, "TOOLS", false},
    {&TMainEditor::ButtonImage23, 12, 504, 69, 49, "ZOOM", false},
    {&TMainEditor::ButtonImage24, 12, 556, 70, 45, "MOVE", false},
};

}  // namespace

// Fills every control pointer of the window. Order matters twice: Qt stacks later siblings above
// earlier ones, and the handlers at the end are set through pointers assigned further up.
void TMainEditor::CreateControls() {
  // Created first so that it lies beneath all the other controls.
  ImageBack = AddPicture({0, 0, 33, 33});
  // Without tracking, Qt reports moves only while a button is held; the window's event filter gets
  // them all this way.
  ImageBack->setMouseTracking(true);
  ImageBack->installEventFilter(this);

  for (const ButtonPlace& place : ButtonPlaces) {
    TButtonImage* button = AddButton(place.X, place.Y, place.Caption, place.Bounce);
    button->resize(place.W, place.H);
    // Stores the button through the member pointer, so a new row in the table needs no further
    // code here.
    this->*(place.Member) = button;
  }

  Panel1 = new QWidget(this);
  Panel1->setGeometry(106, 146, 895, 581);
  // A plain child widget doesn't paint its palette's window colour unless this is set; the black
  // below depends on it.
  Panel1->setAutoFillBackground(true);
  QPalette black = Panel1->palette();
  black.setColor(QPalette::Window, Qt::black);
  Panel1->setPalette(black);
  Panel1View = new GLPanelView(Panel1);
  // In the panel's own coordinates, with the same size as the panel, so a change to one size needs
  // the other changed too.
  Panel1View->setGeometry(0, 0, 895, 581);

  ScrollBarX = new QScrollBar(Qt::Horizontal, this);
  ScrollBarX->setGeometry(168, 760, 833, 9);
  ScrollBarX->setPageStep(0);
  // Nothing to scroll yet; AcceptPhoto raises the maximum to the view's scroll range.
  ScrollBarX->setRange(0, 0);
  ScrollBarX->hide();
  ScrollBarY = new QScrollBar(Qt::Vertical, this);
  ScrollBarY->setGeometry(1008, 160, 9, 585);
  ScrollBarY->setPageStep(0);
  ScrollBarY->setRange(0, 9);
  // Set after the range, because a scroll bar clamps its value: under the default range 9 would
  // also fit, but the pair is meant to put the bar at its far end.
  ScrollBarY->setValue(9);
  ScrollBarY->hide();

  Button1 = new QPushButton("+", this);
  Button1->setGeometry(648, 104, 17, 17);
  Button1->hide();
  Button2 = new QPushButton("-", this);
  Button2->setGeometry(672, 104, 17, 17);
  Button2->hide();

  Label1 = new QLabel(this);
  Label1->setGeometry(648, 128, 81, 17);
  Label1->hide();

  Image1 = AddPicture({884, 82, 130, 21});  // volume bar
  // Made after the bar so that it lies above it. SliderVolume reads the volume from the distance
  // between the two: 888 - 884 gives a starting offset of 4.
  Image2 = AddPicture({888, 80, 17, 19});   // volume knob

  Label2 = new QLabel(this);
  Label2->setGeometry(820, 75, 53, 22);
  Label2->setAlignment(Qt::AlignCenter);
  Label2->setAttribute(Qt::WA_TranslucentBackground);
  QFont trackFont;
  trackFont.setFamilies({"Tahoma", "DejaVu Sans"});
  trackFont.setBold(true);
  // In pixels rather than points, so the digits keep fitting the fixed 53 by 22 box at other
  // screen resolutions.
  trackFont.setPixelSize(21);
  Label2->setFont(trackFont);
  // Black digits on the amber read-out, whatever the dialogs' palette says.
  Label2->setStyleSheet("background: transparent; color: black;");

  // Under the picture, where the backdrop leaves a strip: the armed tool's hint.
  Label3 = new QLabel(this);
  Label3->setObjectName("Label3");
  // The panel ends at row 726 (146 + 581 - 1), so the hint starts just below it and takes rows 728
  // to 744.
  Label3->setGeometry(112, 728, 883, 17);
  Label3->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  Label3->setAttribute(Qt::WA_TranslucentBackground);
  QFont hintFont;
  hintFont.setFamilies({"DejaVu Sans"});
  hintFont.setPixelSize(11);
  Label3->setFont(hintFont);
  Label3->setStyleSheet("background: transparent; color: #b8bec8;");

  // The brush sliders (size, softness) show only while painting; the busy picture only
  // during long operations.
  Image3 = AddPicture({24, 601, 10, 100});
  // Each knob is made after its track to lie above it. The heights given here are provisional:
  // ResetBrush moves both knobs to match the brush, changing only their y.
  Image5 = AddPicture({21, 632, 7, 14});
  Image4 = AddPicture({58, 601, 10, 100});
  Image6 = AddPicture({56, 637, 9, 14});
  ImageProcess = AddPicture({476, 3, 91, 22});
  for (QLabel* hidden : {Image3, Image5, Image4, Image6, ImageProcess}) hidden->hide();

  ListBox1 = new QListWidget(this);
  ListBox1->setGeometry(528, 0, 217, 33);
  ListBox1->hide();

  Timer1 = new QTimer(this);
  // Every 50 ms, so at most 20 ticks a second.
  Timer1->setInterval(50);
  connect(Timer1, &QTimer::timeout, this, &TMainEditor::Timer1Timer);
  // OpenPhotoFile stops this timer for retouching, and AcceptPhoto or OpenProject starts it again.
  Timer1->start();
  Timer2 = new QTimer(this);
  // Only the interval is set here; CreatePlayer connects the timeout.
  Timer2->setInterval(1000);

  // The first tool slot keeps this one handler whichever group is loaded.
  ButtonImage15->OnClick = [this](TButtonImage*) { ButtonImage15Click(); };
  // The other slots, the group buttons and the panel's mouse are wired in CreateTools.
  ButtonImage25->OnClick = [this](TButtonImage*) { ButtonImage25Click(); };
  ButtonImage26->OnClick = [this](TButtonImage*) { ButtonImage26Click(); };
  ButtonImage31->OnClick = [this](TButtonImage*) { ButtonImage31Click(); };
  WireViewNavigation();
}

// The numbers are not consecutive: 23 and 24 are "ZOOM" and "MOVE", so the ninth slot, index 8, is
// ButtonImage29.
std::array<TButtonImage*, 9> TMainEditor::ToolSlots() const {
  return {ButtonImage15, ButtonImage16, ButtonImage17, ButtonImage18, ButtonImage19,
          ButtonImage20, ButtonImage21, ButtonImage22, ButtonImage29};
}
