#include "MainEditor.h"

#include <QCloseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "AppPaths.h"
#include "Catalogue.h"
#include "Clock.h"
#include "Device.h"
#include "Dialogs.h"
#include "GLFuncs.h"
#include "GLPanelView.h"
#include "MusicPlayer.h"
#include "PlayList.h"
#include "PanelDispatch.h"
#include "Tool.h"
#include "EditTransaction.h"
#include "zmienne.h"

TMainEditor::TMainEditor(EditorState& state, AppServices& services)
    : SkinnedWindow("MainEditor", 1024, 746), state_(state), services_(services) {
  CreateControls();
  CreateUndo();
  WatchSavedState();
  CreateTools();
  FormCreate();
}

TMainEditor::~TMainEditor() = default;

void TMainEditor::FormCreate() {
  move(0, 0);
  SkinButtons(ProgramResources(), state_, "EDITMAIN");
  TakeProgramFolder();
  CreatePlayer();
  LoadTools("ZDJECIE");
  ShowWindowBackdrop();
  DressSliders();
  CreateGLView();
  CutBackdropTextures();
  SetColourTemplates(state_);
  CreateEmptyLayers();
  ResetBrush();
  SetPanelClearColour();
  LoadElementCatalogue();
  StartFirstTrack();
  Timer2->start();
  StartOpenDialogInSamples();
}

void TMainEditor::TakeProgramFolder() { state_.AppDir = services_.ProgramFolder(); }

void TMainEditor::ShowWindowBackdrop() {
  backdrop_ = ResourcePicture("RES_EDITMAIN_BACK");
  ImageBack->setPixmap(QPixmap::fromImage(backdrop_));
  // The picture is taller than the window; a label would centre it and lift every
  // drawn read-out and groove away from its control.
  ImageBack->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  ImageBack->setGeometry(rect());
  ImageBack->lower();
}

void TMainEditor::DressSliders() {
  // The knob's place uses the bar's design width, before its picture arrives.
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
}

void TMainEditor::CreateGLView() {
  // A failure leaves the panel black.
  Panel1View->OnRender = [this] { RenderFrame(); };
  InitGL(state_, services_.GLView, Panel1->width(), Panel1->height(), Panel1View);
}

void TMainEditor::CreateEmptyLayers() {
  // The seven layers exist from here on, empty until a photo is accepted.
  for (LayerRole role : LayerCreationOrder) state_.Doc.Layer(role).Release();
}

void TMainEditor::SetPanelClearColour() { SetClearColour(0.5f, 1.0f, 0.5f, 1.0f); }

void TMainEditor::LoadElementCatalogue() {
  // The lists and the thumbnails; full pictures on first use.
  catalogue::LoadCatalogue(state_.Catalogue, DataPath(state_.AppDir, "data\\data.ini"));
}

void TMainEditor::StartFirstTrack() {
  // At the volume of the thumb's place.
  player_->StartFirstTrack(SliderVolume());
  ShowTrack();
}

void TMainEditor::StartOpenDialogInSamples() {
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
      state_.View.BackdropTextures[k] = TextureFromGraphic(tile, true);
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
  state_.Tools.MouseX = -1;
  state_.Tools.MouseY = -1;
}

void TMainEditor::ButtonImage26Click() {
  // Unsaved edits ask their own question, which already means leaving; without them the
  // plain one is asked.
  if (HasUnsavedEdits()) {
    if (!SettleUnsavedEdits()) return;
  } else if (services_.dialogs.Question(nullptr, LangString(state_, "Pytanie"), LangString(state_, "Wyjscie"),
                                        false) != DialogAnswer::Yes) {
    return;
  }
  leaving_ = true;
  state_.Music.MusicStopped = true;
  Timer2->stop();
  Timer1->stop();
  hide();
  if (OnLeaveRequested) OnLeaveRequested();
  // Textures go from the panel's context, whichever one the toolkit left current.
  if (services_.GLView.GLWindowHandle != nullptr) services_.GLView.GLWindowHandle->MakeCurrent();
  for (LayerRole role : LayerReleaseOrder) state_.Doc.Layer(role).Release();
  state_.Doc.CleanPlate.Release();
}

void TMainEditor::FormClose() {
  player_->Close();
  Timer2->stop();
  hide();
  ReleaseGL(services_.GLView);
  if (OnLeaveRequested) OnLeaveRequested();
  services_.Terminate();
}

void TMainEditor::closeEvent(QCloseEvent* event) {
  // Leaving through "X2" has already hidden the window and started the fade.
  if (!leaving_) {
    if (!SettleUnsavedEdits()) {
      event->ignore();
      return;
    }
    leaving_ = true;
    FormClose();
  }
  event->accept();
}

bool TMainEditor::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ImageBack && event->type() == QEvent::MouseMove) ImageBackMouseMove();
  if (BrushSliderEvent(watched, event)) return true;
  if (VolumeSliderEvent(watched, event)) return true;
  if (watched == Panel1View && event->type() == QEvent::Wheel &&
      PanelWheel(static_cast<QWheelEvent*>(event)))
    return true;
  return SkinnedWindow::eventFilter(watched, event);
}
