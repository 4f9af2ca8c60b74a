#include "FormBack.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdlib>

#include "AppPaths.h"
#include "ColorChooser.h"
#include "Cursors.h"
#include "CursorTable.h"
#include "Device.h"
#include "Dialogs.h"
#include "DocumentAutosave.h"
#include "ElementsChooser.h"
#include "GLPanelView.h"
#include "IniFile.h"
#include "Language.h"
#include "LanguageChoice.h"
#include "MainEditor.h"
#include "MusicPlayer.h"
#include "NapisEditor.h"
#include "RestoreForm.h"
#include "SkinnedWindow.h"
#include "EditTransaction.h"
#include "WindowStacking.h"
#include "zmienne.h"

TFormBack::TFormBack(EditorState& state, AppServices& services)
    // Not taking the focus: like a disabled window, a click on the backdrop leaves the
    // keyboard with the editor.
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      state_(state),
      services_(services) {
  setWindowTitle("Restyler");
  setAutoFillBackground(true);
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  resize(330, 224);

  Image1 = new QLabel(this);
  Image1->setAlignment(Qt::AlignCenter);

  StartTimer = new QTimer(this);
  StartTimer->setInterval(1000);
  StartTimer->setSingleShot(true);
  StartTimer->setTimerType(Qt::PreciseTimer);
  connect(StartTimer, &QTimer::timeout, this, &TFormBack::StartTimerTimer);
  StartTimer->start();
  // The start timer waits a second with the splash up; loading the GL driver and the
  // large backdrops meanwhile, once the splash has had time to appear, keeps that cost
  // out of building the windows.
  QTimer::singleShot(100, this, [] {
    GLPanelView::WarmUpDriver();
    for (const char* backdrop : {"RES_EDITMAIN_BACK", "RES_RESTOREMAIN_BACK"})
      ProgramResources().Bitmap(backdrop);
  });

  Timer1 = new QTimer(this);
  Timer1->setInterval(40);
  // A coarse timer may come each step a little late, and a hundred of them add up.
  Timer1->setTimerType(Qt::PreciseTimer);
  connect(Timer1, &QTimer::timeout, this, &TFormBack::Timer1Timer);

  FormCreate();
}

TFormBack::~TFormBack() = default;

void TFormBack::FormCreate() {
  const QImage intro = ResourcePicture("INTRO");
  Image1->setPixmap(QPixmap::fromImage(intro));
  if (!intro.isNull()) resize(intro.size());
  Image1->setGeometry(rect());
  // Shown centred as the splash.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
  }
}

void TFormBack::StartTimerTimer() {
  state_.AppDir = services_.ProgramFolder();
  UseLanguage(state_, MessagesLocale([](const char* name) { return std::getenv(name); }));

  colorChooser_ = std::make_unique<TColorChooser>(state_);
  created_.push_back(colorChooser_.get());
  elementsChooser_ = std::make_unique<TElementsChooser>(state_, services_.GLView, services_.dialogs);
  created_.push_back(elementsChooser_.get());
  napisEditor_ = std::make_unique<TNapisEditor>(state_, services_.GLView);
  created_.push_back(napisEditor_.get());
  mainEditor_ = std::make_unique<TMainEditor>(state_, services_);
  created_.push_back(mainEditor_.get());
  restoreForm_ = std::make_unique<TRestoreForm>(state_, services_);
  created_.push_back(restoreForm_.get());
  WireWindows();

  const QCursor arrow = services_.cursors.Get(DefaultCursor);
  for (QWidget* window : {static_cast<QWidget*>(mainEditor_.get()),
                          static_cast<QWidget*>(elementsChooser_.get()),
                          static_cast<QWidget*>(colorChooser_.get()),
                          static_cast<QWidget*>(napisEditor_.get()), static_cast<QWidget*>(this),
                          static_cast<QWidget*>(restoreForm_.get())})
    window->setCursor(arrow);

  // Clicks on the backdrop must not bury the editor or the retouch window; a picker
  // stays over the editor, which is disabled while it waits for the picker.
  KeepAbove(*mainEditor_, *this);
  KeepAbove(*restoreForm_, *this);
  KeepAbove(*colorChooser_, *mainEditor_);
  KeepAbove(*elementsChooser_, *mainEditor_);
  KeepAbove(*napisEditor_, *mainEditor_);

  CoverScreen();
  mainEditor_->show();
  mainEditor_->raise();

  StartTimer->stop();
  setEnabled(false);
  ShowCredits();
  StartAutosave();
  if (!PhotoAtStart.isEmpty()) mainEditor_->OpenPhotoFile(PhotoAtStart);
}

void TFormBack::WireWindows() {
  // The windows know nothing of each other: each outcome is passed on here.
  TMainEditor& editor = *mainEditor_;
  TRestoreForm& retouch = *restoreForm_;
  editor.OnMinimiseRequested = [this] { MinimiseProgram(); };
  editor.OnLeaveRequested = [this] { Timer1->start(); };
  FadeStep = [&editor] { return editor.Player().ExitFadeStep(); };
  editor.OnPhotoOpened = [&retouch](const QImage& photo) { retouch.Retouch(photo); };
  retouch.OnPhotoAccepted = [&editor](const QImage& photo) { editor.AcceptPhoto(photo); };
  // Every picker hands the editor back when it is done, whatever the answer.
  for (std::function<void()>* done :
       {&colorChooser_->PickerDone, &elementsChooser_->PickerDone, &napisEditor_->PickerDone})
    *done = [&editor] { editor.EnabledTrue(); };
  editor.OnShowColourChooser = [this] {
    colorChooser_->LoadSettings();
    colorChooser_->show();
  };
  editor.OnShowElementChooser = [this](int32_t) {
    elementsChooser_->LoadSettings();
    elementsChooser_->show();
  };
  // Placing is the editor's undo step.
  elementsChooser_->OnPlace = [&editor](const PlacedElement& element) { editor.PlaceElement(element); };
  editor.OnNewChosenElement = [this](int32_t group) { return elementsChooser_->ChosenElement(group); };
  editor.OnShowCaptionEditor = [this] { napisEditor_->show(); };
  napisEditor_->OnPlaceElement = [&editor](const PlacedElement& caption, const QImage& picture) {
    editor.PlaceOwnElement(caption, picture);
  };
}

void TFormBack::StartAutosave() {
  if (services_.AutosaveFolder.empty()) return;
  TMainEditor& editor = *mainEditor_;
  autosave_ = std::make_unique<DocumentAutosave>(
      state_, QString::fromStdString(services_.AutosaveFolder),
      [&editor] { return editor.Edits().Version(); },
      [&editor] { return editor.Edits().Open(); });
  if (autosave_->LeftBehind()) {
    const DialogAnswer answer = services_.dialogs.Question(
        mainEditor_.get(), LangString(state_, "Pytanie"), LangString(state_, "PrzywrocAutozapis"), false);
    if (answer == DialogAnswer::Yes) editor.RestoreProject(autosave_->FilePath());
    // One that cannot be opened (its message has been shown) is kept aside as well.
    if (answer == DialogAnswer::Yes && state_.Doc.DocWidth > 0) autosave_->Adopt();
    else autosave_->KeepAside();
  }
  autosave_->Begin();
}

void TFormBack::FinishAutosave() {
  if (autosave_) autosave_->Finish();
}

void TFormBack::CoverScreen() {
  // Sized to the screen rather than maximised: without a window manager maximising does
  // nothing, and with one it would stop short of the desktop's panels.
  if (QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->geometry());
  show();
}

void TFormBack::MinimiseProgram() {
  // The owned windows go with the backdrop under a window manager that keeps transients
  // with their owner; asking each visible one too serves a manager that does not.
  showMinimized();
  for (QWidget* window : created_)
    if (window->isVisible()) window->showMinimized();
}

void TFormBack::closeEvent(QCloseEvent* event) {
  // The window manager's close: the program leaves only through its own ways out.
  event->ignore();
  if (!mainEditor_) {
    StartTimer->stop();
    services_.Terminate();
  } else if (mainEditor_->isVisible()) {
    mainEditor_->ButtonImage26Click();
  }
  // Otherwise the exit fade is already running.
}

void TFormBack::ShowCredits() {
  // A missing credits picture leaves the backdrop plain black; it is decoration only.
  Image1->setPixmap(QPixmap());
  const QString path =
      QString::fromStdString(DataPath(state_.AppDir, "data\\credits.bmp"));
  QPixmap credits;
  if (QFileInfo::exists(path) && credits.load(path, "BMP")) Image1->setPixmap(credits);
}

void TFormBack::resizeEvent(QResizeEvent*) { Image1->setGeometry(rect()); }

void TFormBack::Timer1Timer() {
  if (!FadeStep || FadeStep()) {
    Timer1->stop();
    services_.Terminate();
  }
}
