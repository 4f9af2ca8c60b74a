/*
 * Joins the widgets of the music controls to the player object: buttons and a timer call the
 * player, and the list and label are then refilled from what it reports. No volume is stored here;
 * the thumb's position stands for it, and the starting volume is worked out from that position.
 * The destructor is defined here because the header only forward-declares the player type.
 */
#include "MusicStrip.h"

#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QTimer>

#include "AppPaths.h"
#include "ButtonImage.h"
#include "Dialogs.h"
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

MusicStrip::MusicStrip(EditorState& state, AppServices& services, const MainEditorControls& controls,
                       QWidget& window)
    : state_(state), services_(services), controls_(controls), window_(window) {
  player_ = std::make_unique<music::MusicPlayer>(state_, services_.Audio);
  player_->Open(music::ListMusicFolder(MusicFolder(state_).toStdString()));
  ShowPlayList();
  ShowTrack();
  controls_.ButtonImage1->OnClick = [this](TButtonImage*) { player_->Play(); };
  controls_.ButtonImage2->OnClick = [this](TButtonImage*) { player_->Stop(); };
  controls_.ButtonImage3->OnClick = [this](TButtonImage*) { player_->Pause(); };
  // Next changes the track, so the label is read again; play, stop and pause leave the label
  // alone.
  controls_.ButtonImage4->OnClick = [this](TButtonImage*) {
    player_->Next();
    ShowTrack();
  };
  controls_.ButtonImage5->OnClick = [this](TButtonImage*) { ChooseFiles(); };
  connect(controls_.Timer2, &QTimer::timeout, this, [this] { Advance(); });
  controls_.Image1->installEventFilter(this);
  controls_.Image2->installEventFilter(this);
}

MusicStrip::~MusicStrip() = default;

void MusicStrip::StartFirstTrack() {
  // At the volume of the thumb's place.
  player_->StartFirstTrack(SliderVolume());
  ShowTrack();
}

// The timer drives Advance here, while the flag lies in the shared state, where code outside this
// class can read it.
void MusicStrip::StopAdvancing() {
  state_.Music.MusicStopped = true;
  controls_.Timer2->stop();
}

void MusicStrip::Close() {
  player_->Close();
  controls_.Timer2->stop();
}

bool MusicStrip::ExitFadeStep() { return player_->ExitFadeStep(); }

float MusicStrip::SliderVolume() const {
  return music::VolumeAtOffset(controls_.Image2->x() - controls_.Image1->x(), controls_.Image1->width());
}

void MusicStrip::ShowPlayList() {
  controls_.ListBox1->clear();
  for (const std::string& path : player_->PlayList()) controls_.ListBox1->addItem(QString::fromStdString(path));
}

void MusicStrip::ShowTrack() { controls_.Label2->setText(QString::fromStdString(player_->TrackLabel())); }

void MusicStrip::ChooseFiles() {
  // The dialog would leave a half-drawn outline dangling, as a group change would.
  tools::AbandonOutline(state_);
  const QStringList chosen = services_.dialogs.OpenFiles(&window_, MusicFolder(state_),
                                                         QString::fromStdString(music::MusicFileFilter()));
  std::vector<std::string> files;
  for (const QString& file : chosen) files.push_back(file.toStdString());
  // An empty selection is handed over too; both views are then refilled from whatever list the
  // player holds.
  player_->ChooseFiles(std::move(files));
  ShowPlayList();
  ShowTrack();
}

void MusicStrip::Advance() {
  player_->Advance();
  ShowTrack();
}

void MusicStrip::VolumeSliderAt(int barX) {
  QLabel* bar = controls_.Image1;
  QLabel* knob = controls_.Image2;
  const int offset = music::ThumbOffsetAt(barX, bar->width());
  knob->move(bar->x() + offset, knob->y());
  // The volume comes from the thumb's offset, not from barX, so SliderVolume later works out the
  // same figure from the thumb's place.
  player_->SetSliderVolume(music::VolumeAtOffset(offset, bar->width()));
}

bool MusicStrip::eventFilter(QObject* watched, QEvent* event) {
  if (watched != controls_.Image1 && watched != controls_.Image2) return false;
  const bool press = pointer::IsPress(event);
  if (!press && event->type() != QEvent::MouseMove) return false;
  const auto* mouse = static_cast<QMouseEvent*>(event);
  if (!press && !(mouse->buttons() & Qt::LeftButton)) return false;
  // A press on the thumb only takes the mouse, so the drag that follows stays here.
  if (press && watched == controls_.Image2) return true;
  // The event's own position is relative to the label that received it, and the thumb moves during
  // a drag, so the global position is mapped to the bar. A pointer 5 pixels into a thumb lying 40
  // from the bar's left edge gives 45.
  VolumeSliderAt(controls_.Image1->mapFromGlobal(mouse->globalPosition().toPoint()).x());
  return true;
}
