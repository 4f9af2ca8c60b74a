/*
 * Lets the user pick a catalogue picture from a scrolled grid of cells and places it as an
 * element. The pointer and the UP and DOWN buttons change scroll_, which holds the top index and
 * the choice; the Show methods then redraw thumb, thumbnails and number from it. OK turns the
 * chosen picture into an element, loading its textures on first use, and hands it to OnPlace or
 * appends it to the state. LoadSettings has to run when the active group changes, since it opens
 * the scroll on that group.
 */
#include "ElementsChooser.h"

#include <QCloseEvent>
#include <QDir>
#include <QMouseEvent>
#include <QPixmap>

#include "Catalogue.h"
#include "Device.h"
#include "Dialogs.h"
#include "ElementPlacement.h"
#include "GLFuncs.h"
#include "GLSurface.h"
#include "PointerEvents.h"
#include "zmienne.h"

namespace cat = catalogue;

TElementsChooser::TElementsChooser(EditorState& state, const GLViewHandles& gl, Dialogs& dialogs)
    : SkinnedWindow("ElementsChooser", 350, 240), state_(state), gl_(gl), dialogs_(dialogs) {
  Image1 = AddPicture({0, 0, 350, 240});
  Image1->setPixmap(QPixmap::fromImage(ResourcePicture("ELEMENTSCHOOSER_BACK")));
  // The labels' numbers do not follow the grid: the fourth cell is Image8 and the sixth Image6.
  // Cells() repeats this order and has to match it, or thumbnails would land in the wrong places.
  std::array<QLabel**, cat::ChooserCells> cells{&Image3, &Image4, &Image5, &Image8, &Image7, &Image6};
  for (int32_t k = 0; k < cat::ChooserCells; ++k) {
    *cells[k] = AddPicture({cat::CellPlaces[k].Left, cat::CellPlaces[k].Top, cat::CellSide, cat::CellSide});
    // Unscaled from the top-left corner; anything beyond the cell is cut off.
    (*cells[k])->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
  // Later pictures lie over earlier ones, so the track comes before its thumb, and the frame after
  // the cells.
  Image9 = AddPicture({cat::TrackLeft, cat::TrackTop, cat::TrackWidth, cat::TrackHeight});
  Image2 = AddPicture({cat::ThumbLeft, cat::TrackTop, cat::ThumbWidth, cat::ThumbHeight});
  Image10 = AddPicture({cat::CellPlaces[0].Left, cat::CellPlaces[0].Top, cat::CellSide, cat::CellSide});
  // The frame only shows the choice: the cell under it takes the pointer.
  Image10->setAttribute(Qt::WA_TransparentForMouseEvents);
  ButtonImage1 = AddButton(1, 208, "OK", true);
  ButtonImage2 = AddButton(60, 208, "CANCEL", true);
  ButtonImage3 = AddButton(313, 4, "UP", true);
  ButtonImage4 = AddButton(313, 181, "DOWN", true);
  Label1 = AddPicture({259, 214, 41, 17});
  FormCreate();
}

// Runs at the end of the constructor, because it wires up buttons and labels that must exist by
// then.
void TElementsChooser::FormCreate() {
  SkinButtons(ProgramResources(), state_, "PALETA");
  ButtonImage1->OnClick = [this](TButtonImage*) { ButtonImage1Click(); };
  ButtonImage2->OnClick = [this](TButtonImage*) { ButtonImage2Click(); };
  ButtonImage3->OnClick = [this](TButtonImage*) { ButtonImage3Click(); };
  ButtonImage4->OnClick = [this](TButtonImage*) { ButtonImage4Click(); };
  Image2->setPixmap(QPixmap::fromImage(ResourcePicture("FELGI_BAR")));
  frameRing_ = ResourcePicture("FELGI_SELECTED1");
  frameSquare_ = ResourcePicture("FELGI_SELECTED2");
  Image10->setPixmap(QPixmap::fromImage(frameRing_));
  QFont font(QStringLiteral("Tahoma"));
  font.setPixelSize(12);
  font.setBold(true);
  Label1->setFont(font);
  Label1->setAlignment(Qt::AlignCenter);
  QPalette palette = Label1->palette();
  palette.setColor(QPalette::WindowText, QColor(0x1c, 0x24, 0x1c));
  Label1->setPalette(palette);
  for (QLabel* picture : {Image1, Image9, Image2}) picture->installEventFilter(this);
  for (QLabel* cell : Cells()) cell->installEventFilter(this);
  // Matches the frame, which the constructor has put over the first cell.
  scroll_.SelectCell(0);
}

std::array<QLabel*, cat::ChooserCells> TElementsChooser::Cells() const {
  return {Image3, Image4, Image5, Image8, Image7, Image6};
}

// The result points into the catalogue itself, so it must not be kept across a change to that
// list. Callers pass a null on to scroll_ as a group that is not there.
CatalogueGroup* TElementsChooser::GroupAt(int32_t group) {
  // A catalogue with fewer groups than the tool groups address has none for the rest.
  if (group < 0 || group >= static_cast<int32_t>(state_.Catalogue.size())) return nullptr;
  return &state_.Catalogue[group];
}

CatalogueGroup* TElementsChooser::ActiveGroup() { return GroupAt(state_.Tools.ActiveElementGroup); }

void TElementsChooser::LoadSettings() {
  Image10->setPixmap(QPixmap::fromImage(state_.Tools.ChooserFrameStyle == 1 ? frameRing_ : frameSquare_));
  // The scroll is opened first, since the thumb and the cells are both drawn from its state.
  scroll_.Open(ActiveGroup());
  ShowThumb();
  ShowElements();
}

void TElementsChooser::ShowElements() {
  const auto cells = Cells();
  for (int32_t k = 0; k < cat::ChooserCells; ++k) {
    // Cell k shows the picture k places after the top one: with a top index of 2, cell 3 shows
    // index 5.
    const CataloguePicture* picture =
        cat::PictureAt(state_.Catalogue, state_.Tools.ActiveElementGroup, scroll_.TopIndex() + k);
    // A cell past the group's end, or a picture without a thumbnail, shows nothing.
    if (picture == nullptr || picture->Thumbnail.isNull()) cells[k]->clear();
    else cells[k]->setPixmap(QPixmap::fromImage(picture->Thumbnail));
  }
  // Scrolling leaves the frame on its cell while other pictures move under it, so the number is
  // worked out again with each redraw.
  ShowLabel();
}

void TElementsChooser::ShowLabel() {
  const bool chosen =
      cat::PictureAt(state_.Catalogue, state_.Tools.ActiveElementGroup, scroll_.ChosenPicture()) != nullptr;
  // Indices count from zero and the label from one, so index 4 reads "5". A choice past the
  // group's end leaves the label empty.
  Label1->setText(chosen ? QString::number(scroll_.ChosenPicture() + 1) : QString());
}

void TElementsChooser::ShowThumb() { Image2->move(cat::ThumbLeft, cat::TrackTop + scroll_.ThumbOffset()); }

void TElementsChooser::SelectCell(QLabel* cell) {
  Image10->move(cell->pos());
  // The cell's number is found from its position, not from its label, so the cells have to stay
  // where CellPlaces put them.
  scroll_.SelectCell(cat::CellNumberAt(cell->x(), cell->y()));
  ShowLabel();
}

void TElementsChooser::ScrollByTrack(QPoint trackPoint) {
  // The scroll state changes before anything is drawn, as both Show calls read it. Only the height
  // on the track counts.
  scroll_.DragTrack(trackPoint.y(), ActiveGroup());
  ShowThumb();
  ShowElements();
}

void TElementsChooser::ButtonImage3Click() {
  scroll_.Up();
  ShowThumb();
  ShowElements();
}

void TElementsChooser::ButtonImage4Click() {
  scroll_.Down();
  ShowThumb();
  ShowElements();
}

bool TElementsChooser::eventFilter(QObject* watched, QEvent* event) {
  if (!BackgroundDrag::IsPointerEvent(event)) return SkinnedWindow::eventFilter(watched, event);
  if (backgroundDrag_.HandleOn(Image1, watched, *this, event)) return true;
  const QEvent::Type type = event->type();
  auto* mouse = static_cast<QMouseEvent*>(event);
  const bool leftHeld = mouse->buttons() & Qt::LeftButton;
  if (watched == Image9 || watched == Image2) {
    // The thumb passes the pointer on to the track under it. A release ends the drag
    // where the pointer let go.
    const QPoint at = static_cast<QWidget*>(watched)->mapTo(Image9, mouse->position().toPoint());
    // A press by itself scrolls nothing: a plain click on the track takes effect at its release,
    // and one on the thumb leaves the list where it is.
    if ((type == QEvent::MouseMove && leftHeld) ||
        (type == QEvent::MouseButtonRelease && watched == Image9 && mouse->button() == Qt::LeftButton))
      ScrollByTrack(at);
    return true;
  }
  // A cell: a left press, or a move with the left button held, selects it.
  if ((pointer::IsPress(event) && mouse->button() == Qt::LeftButton) ||
      (type == QEvent::MouseMove && leftHeld))
    SelectCell(static_cast<QLabel*>(watched));
  return true;
}

// Gives an element for a picture, or nothing with the reason in load.Result. A picture already
// loaded skips the texture step and leaves load as the caller made it, so load tells something
// only when no element comes back.
std::optional<PlacedElement> TElementsChooser::ElementOf(int32_t group, int32_t index, cat::TextureLoad& load) {
  CataloguePicture* picture = cat::PictureAt(state_.Catalogue, group, index);
  if (picture == nullptr) {
    load.Result = cat::TextureLoad::NoPicture;
    return std::nullopt;
  }
  if (!picture->Loaded) {
    // Textures are made in the picture panel's context, the one that draws them.
    if (gl_.GLWindowHandle) gl_.GLWindowHandle->MakeCurrent();
    load = cat::LoadPictureTextures(state_, group, index,
                                    [](const QImage& full) { return TextureFromGraphic(full, true); });
    if (load.Result != cat::TextureLoad::Loaded) return std::nullopt;
  }
  return cat::NewElement(state_, *picture);
}

// Takes the group as an argument, so it also serves groups other than the active one. The reason
// for a failure is dropped here: the caller just gets no element, and no message appears.
std::optional<PlacedElement> TElementsChooser::ChosenElement(int32_t group) {
  cat::TextureLoad load;
  return ElementOf(group, scroll_.ChosenPictureIn(GroupAt(group)), load);
}

void TElementsChooser::ButtonImage1Click() {
  cat::TextureLoad load;
  const std::optional<PlacedElement> element = ElementOf(state_.Tools.ActiveElementGroup, scroll_.ChosenPicture(), load);
  if (!element) {
    // An empty cell places nothing; an unreadable picture says why.
    if (load.Result != cat::TextureLoad::NoPicture)
      ReportUnreadable(load.Result == cat::TextureLoad::Missing, load.Path);
    // The window stays open after a failure, so the user can choose another picture or cancel.
    return;
  }
  // A handler in OnPlace takes over the placing completely; the element is appended here only when
  // none is set.
  if (OnPlace) OnPlace(*element);
  else cat::AppendElement(state_, *element);
  Finish();
}

void TElementsChooser::ReportUnreadable(bool missing, const std::string& path) {
  const QString reason = LangString(state_, missing ? "BrakPliku" : "FormatPliku");
  const QString file = LangString(state_, "NazwaPliku")
                           .replace(QStringLiteral("%1"),
                                    QDir::toNativeSeparators(QString::fromStdString(path)));
  // The file line is left out when its text comes out empty, so the message does not end in a
  // blank line.
  dialogs_.Error(this, LangString(state_, "Blad"), file.isEmpty() ? reason : reason + '\n' + file);
}

void TElementsChooser::ButtonImage2Click() { Finish(); }

// Shared by OK and CANCEL. Hiding does not go through closeEvent, so PickerDone is called here;
// once hidden, the visibility check there keeps a later close from reporting a second time.
void TElementsChooser::Finish() {
  if (PickerDone) PickerDone();
  hide();
}

void TElementsChooser::closeEvent(QCloseEvent* event) {
  // Closed from outside: the editor must not stay waiting for an answer.
  if (isVisible() && PickerDone) PickerDone();
  SkinnedWindow::closeEvent(event);
}
