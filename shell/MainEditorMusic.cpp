// The player strip at the top right: the five buttons, the volume slider, the track number
// and the once-a-second advance. Each hands its event to the headless player and shows
// what it left.
#include <QMouseEvent>

#include "AppPaths.h"
#include "Dialogs.h"
#include "MainEditor.h"
#include "MusicPlayer.h"
#include "Palette.h"
#include "PlayList.h"
#include "PointerEvents.h"
#include "VolumeSlider.h"
#include "zmienne.h"

namespace {

QString MusicFolder(const EditorState& state) {
  return QString::fromStdString(DataPath(state.AppDir, "music"));
}

}  // namespace

void TMainEditor::CreatePlayer() {
  player_ = std::make_unique<music::MusicPlayer>(state_, services_.Audio);
  player_->Open(music::ListMusicFolder(MusicFolder(state_).toStdString()));
  ShowPlayList();
  ShowTrack();
  ButtonImage1->OnClick = [this](TButtonImage*) { ButtonImage1Click(); };
  ButtonImage2->OnClick = [this](TButtonImage*) { ButtonImage2Click(); };
  ButtonImage3->OnClick = [this](TButtonImage*) { ButtonImage3Click(); };
  ButtonImage4->OnClick = [this](TButtonImage*) { ButtonImage4Click(); };
  ButtonImage5->OnClick = [this](TButtonImage*) { ButtonImage5Click(); };
  connect(Timer2, &QTimer::timeout, this, &TMainEditor::Timer2Timer);
  Image1->installEventFilter(this);
  Image2->installEventFilter(this);
}

float TMainEditor::SliderVolume() const {
  return music::VolumeAtOffset(Image2->x() - Image1->x(), Image1->width());
}

void TMainEditor::ShowPlayList() {
  ListBox1->clear();
  for (const std::string& path : player_->PlayList()) ListBox1->addItem(QString::fromStdString(path));
}

void TMainEditor::ShowTrack() { Label2->setText(QString::fromStdString(player_->TrackLabel())); }

void TMainEditor::ButtonImage1Click() { player_->Play(); }

void TMainEditor::ButtonImage2Click() { player_->Stop(); }

void TMainEditor::ButtonImage3Click() { player_->Pause(); }

void TMainEditor::ButtonImage4Click() {
  player_->Next();
  ShowTrack();
}

void TMainEditor::ButtonImage5Click() {
  // The dialog would leave a half-drawn outline dangling, as a group change would.
  tools::AbandonOutline(state_);
  const QStringList chosen = services_.dialogs.OpenFiles(
      this, MusicFolder(state_), QString::fromStdString(music::MusicFileFilter()));
  std::vector<std::string> files;
  for (const QString& file : chosen) files.push_back(file.toStdString());
  player_->ChooseFiles(std::move(files));
  ShowPlayList();
  ShowTrack();
}

void TMainEditor::Timer2Timer() {
  player_->Advance();
  ShowTrack();
}

void TMainEditor::VolumeSliderAt(int barX) {
  const int offset = music::ThumbOffsetAt(barX, Image1->width());
  Image2->move(Image1->x() + offset, Image2->y());
  player_->SetSliderVolume(music::VolumeAtOffset(offset, Image1->width()));
}

bool TMainEditor::VolumeSliderEvent(QObject* watched, QEvent* event) {
  if (watched != Image1 && watched != Image2) return false;
  const bool press = pointer::IsPress(event);
  if (!press && event->type() != QEvent::MouseMove) return false;
  const auto* mouse = static_cast<QMouseEvent*>(event);
  if (!press && !(mouse->buttons() & Qt::LeftButton)) return false;
  // A press on the thumb only takes the mouse, so the drag that follows stays here.
  if (press && watched == Image2) return true;
  VolumeSliderAt(Image1->mapFromGlobal(mouse->globalPosition().toPoint()).x());
  return true;
}
