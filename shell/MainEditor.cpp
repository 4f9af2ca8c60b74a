#include "MainEditor.h"

#include <QCloseEvent>
#include <QDir>
#include <QPainter>
#include <QWheelEvent>

#include "AppPaths.h"
#include "Catalogue.h"
#include "Clock.h"
#include "Device.h"
#include "Dialogs.h"
#include "GLFuncs.h"
#include "GLPanelView.h"
#include "PanelDispatch.h"
#include "Tool.h"
#include "UndoHistory.h"
#include "zmienne.h"

TMainEditor::TMainEditor(EditorState& state, AppServices& services)
    : SkinnedWindow("MainEditor", 1024, 746), state_(state), services_(services) {
  CreateControls();
  CreateUndo();
  CreateTools();
  FormCreate();
}

TMainEditor::~TMainEditor() = default;

void TMainEditor::FormCreate() {
  // 1. Top left corner of the screen.
  move(0, 0);
  // 2. Skins of every captioned button; the tool slots get theirs in step 6.
  SkinButtons(ProgramResources(), state_, "EDITMAIN");
  // 3.
  state_.AppDir = services_.ProgramFolder();
  // 4. The play list: every MP3 of the music folder.
  ListBox1->clear();
  const QDir musicFolder(QString::fromStdString(DataPath(state_.AppDir, "music")));
  for (const QString& name : musicFolder.entryList({"*.mp3"}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
    ListBox1->addItem(musicFolder.filePath(name));
  // 5. The audio device opens here once the player exists.
  // 6. The photo group's tools.
  LoadTools("ZDJECIE");
  // 7. The window backdrop.
  backdrop_ = ResourcePicture("RES_EDITMAIN_BACK");
  ImageBack->setPixmap(QPixmap::fromImage(backdrop_));
  ImageBack->setGeometry(rect());
  ImageBack->lower();
  // 8. Sliders. The knob's place uses the bar's design width, before its picture arrives.
  const QImage volumeKnob = ResourcePicture("VOLUME_BAR");
  Image2->setPixmap(QPixmap::fromImage(volumeKnob));
  if (!volumeKnob.isNull()) Image2->resize(volumeKnob.size());
  Image2->setToolTip(LangString(state_, "Glosnosc"));
  Image1->setToolTip(LangString(state_, "Glosnosc"));
  Image3->setToolTip(LangString(state_, "Wielkosc"));
  Image5->setToolTip(LangString(state_, "Wielkosc"));
  Image4->setToolTip(LangString(state_, "Miekkosc"));
  Image6->setToolTip(LangString(state_, "Miekkosc"));
  Image2->move(Image1->x() + 130 - 65, Image2->y());
  const QImage sliderKnob = ResourcePicture("BAR");
  for (QLabel* knob : {Image5, Image6}) {
    knob->setPixmap(QPixmap::fromImage(sliderKnob));
    if (!sliderKnob.isNull()) knob->resize(sliderKnob.size());
  }
  const QImage volumeBar = ResourcePicture("VOLUME_SCROOL");
  Image1->setPixmap(QPixmap::fromImage(volumeBar));
  if (!volumeBar.isNull()) Image1->resize(volumeBar.size());
  ImageProcess->setPixmap(QPixmap::fromImage(ResourcePicture("PROCESS_BUSY")));
  // 9. The GL view on the picture panel; a failure leaves the panel black.
  Panel1View->OnRender = [this] { RenderFrame(); };
  InitGL(state_, Panel1->width(), Panel1->height(), Panel1View);
  // 10.
  CutBackdropTextures();
  // 11. The colour templates refer to the chooser's colour field.
  SetColourTemplates(state_);
  // 12. The seven layers exist from here on, empty until a photo is accepted.
  for (LayerRole role : LayerCreationOrder) state_.Layer(role).Release();
  // 13. Brush settings.
  state_.BrushSize = 50;
  state_.BrushSoftness = 1.0f;
  // 14.
  SetClearColour(0.5f, 1.0f, 0.5f, 1.0f);
  // 15. The element catalogue: the lists and the thumbnails; full pictures on first use.
  catalogue::LoadCatalogue(state_.Catalogue, DataPath(state_.AppDir, "data\\data.ini"));
  // 16. The first track starts here once the player exists.
  // 17.
  Timer2->start();
  // 18.
  OpenPictureDialogFolder = QString::fromStdString(DataPath(state_.AppDir, "sample\\"));
}

void TMainEditor::CutBackdropTextures() {
  QImage tile(512, 512, QImage::Format_RGB888);
  const QPoint offsets[4] = {{0, 0}, {512, 0}, {0, 512}, {512, 512}};
  for (int k = 0; k < 4; ++k) {
    tile.fill(Qt::black);
    QPainter painter(&tile);
    painter.drawImage(-Panel1->x() - offsets[k].x(), -Panel1->y() - offsets[k].y(), backdrop_);
    painter.end();
    if (Panel1View->MakeCurrent()) {
      state_.BackdropTextures[k] = TextureFromGraphic(tile, true);
    }
  }
}

void TMainEditor::ButtonImage25Click() {
  if (OnMinimiseRequested) OnMinimiseRequested();
}

void TMainEditor::ButtonImage31Click() {
  services_.dialogs.OpenInViewer(
      QString::fromStdString(DataPath(state_.AppDir, "help\\index.htm")));
}

void TMainEditor::ImageBackMouseMove() {
  state_.MouseX = -1;
  state_.MouseY = -1;
}

void TMainEditor::ButtonImage26Click() {
  if (services_.dialogs.Question(nullptr, LangString(state_, "Pytanie"),
                                 LangString(state_, "Wyjscie"), false) != DialogAnswer::Yes)
    return;
  leaving_ = true;
  state_.MusicStopped = true;
  Timer2->stop();
  Timer1->stop();
  hide();
  if (OnLeaveRequested) OnLeaveRequested();
  // Textures go from the panel's context, whichever one the toolkit left current.
  if (state_.GLWindowHandle != nullptr) state_.GLWindowHandle->MakeCurrent();
  for (LayerRole role : LayerReleaseOrder) state_.Layer(role).Release();
}

void TMainEditor::FormClose() {
  if (OnStopMusic) OnStopMusic();
  state_.MusicStopped = true;
  Timer2->stop();
  hide();
  ReleaseGL(state_);
  // The audio device is released here once the player exists.
  if (OnLeaveRequested) OnLeaveRequested();
  services_.Terminate();
}

void TMainEditor::closeEvent(QCloseEvent* event) {
  // Leaving through "X2" has already hidden the window and started the fade.
  if (!leaving_) {
    leaving_ = true;
    FormClose();
  }
  event->accept();
}

bool TMainEditor::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ImageBack && event->type() == QEvent::MouseMove) ImageBackMouseMove();
  if (watched == Panel1View && event->type() == QEvent::Wheel &&
      PanelWheel(static_cast<QWheelEvent*>(event)))
    return true;
  return SkinnedWindow::eventFilter(watched, event);
}
