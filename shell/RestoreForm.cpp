/*
 * Runs the retouch window: it lays out the controls, turns mouse and key events into scrolling,
 * zooming, brush sizing and heals, and hands the finished photo on. The photo stays in Image5 at
 * its own resolution; zooming changes the control's size and leaves the pixels alone. The scroll
 * position is kept in the places of the thumbs, from which PlaceFromThumbs derives where the
 * picture lies. Retouch starts a session by setting the picture and then resetting zoom, thumbs,
 * undo and click guard. Mouse events of the child controls pass through eventFilter, which
 * converts positions and calls the handlers.
 */
#include "RestoreForm.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <utility>

#include "Application.h"
#include "Device.h"
#include "Dialogs.h"
#include "DocumentSetup.h"
#include "PictureCodecs.h"
#include "PointerEvents.h"
#include "RetouchView.h"
#include "TextureHeal.h"
#include "zmienne.h"

namespace {

// The name the heal choice is kept under in the user's settings.
constexpr const char* TextureHealSetting = "TextureHeal";

// The view borrows the picture's pixels, so it must not outlive the picture or its next
// replacement. The non-const bits() detaches a shared QImage first, so that writing through the
// view leaves other copies untouched.
RgbView ViewOf(QImage& picture) {
  if (picture.isNull()) return {};
  // The stride is passed on because QImage pads its rows to four bytes: a row of 5 RGB pixels
  // takes 15 bytes but occupies 16.
  return {picture.bits(), picture.width(), picture.height(),
          static_cast<int32_t>(picture.bytesPerLine())};
}

// A control that reports the mouse to the window's filter even with no button held.
template <typename Control>
Control* Tracked(Control* control, QObject* filter) {
  control->setMouseTracking(true);
  control->installEventFilter(filter);
  return control;
}

}  // namespace

void TRetouchPicture::paintEvent(QPaintEvent* event) {
  if (Picture.isNull() || width() <= 0 || height() <= 0) return;
  QPainter painter(this);
  const QRect exposed = event->rect();
  // At the photo's own size the exposed part is copied pixel for pixel, with no resampling.
  if (size() == Picture.size()) {
    painter.drawImage(exposed.topLeft(), Picture, exposed);
    return;
  }
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // Photo pixels per screen pixel. A photo 2000 wide on a control 1000 wide gives 2, so an exposed
  // strip at x 100, 50 wide, is read from x 200, 100 wide.
  const double sx = static_cast<double>(Picture.width()) / width();
  const double sy = static_cast<double>(Picture.height()) / height();
  painter.drawImage(QRectF(exposed), Picture,
                    QRectF(exposed.x() * sx, exposed.y() * sy, exposed.width() * sx,
                           exposed.height() * sy));
}

void TBrushMarker::paintEvent(QPaintEvent*) {
  // Two rings, black outside and white inside, so that the marker shows over dark and
  // light photos alike; a single masking pen vanishes over a black car. No fill: the
  // photo under the brush stays visible.
  QPainter painter(this);
  painter.setBrush(Qt::NoBrush);
  // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's size. On a
  // marker of 100 by 100 the ring must be 99 by 99, or those two edges would be clipped.
  const QRect outer = rect().adjusted(0, 0, -1, -1);
  const QRect inner = outer.adjusted(1, 1, -1, -1);
  for (const auto& [ring, colour] : {std::pair{outer, Qt::black}, std::pair{inner, Qt::white}}) {
    painter.setPen(QPen(colour, 1));
    if (Shape == HealShape::Circle)
      painter.drawEllipse(ring);
    else
      painter.drawRect(ring);
  }
}

TRestoreForm::TRestoreForm(EditorState& state, AppServices& services)
    : SkinnedWindow("Restore", 1024, 768), state_(state), services_(services) {
  ImageBack = AddPicture({0, 0, 1024, 768});
  ButtonImage1 = AddButton(17, 0, "ZOOMIN", true);
  ButtonImage1->resize(72, 32);
  ButtonImage2 = AddButton(90, 0, "ZOOMOUT", true);
  ButtonImage2->resize(73, 33);
  ButtonImage4 = AddButton(163, 0, "UNDO", true);
  ButtonImage4->resize(65, 33);
  ButtonImage3 = AddButton(236, 0, "DONE", true);
  ButtonImage3->resize(49, 33);
  ButtonImageShape = AddButton(448, 0, "SHAPE", false);
  ButtonImageShape->resize(57, 25);
  ButtonImageTexture = AddButton(522, 0, "TEXTURE", false);
  ButtonImageTexture->resize(84, 33);
  Image8 = Tracked(AddPicture({308, 12, 105, 12}), this);
  Image3 = Tracked(AddPicture({368, 10, 17, 15}), this);

  // Image4, Image5 and Shape1 are children of this panel, which clips a picture larger than
  // itself. Siblings made later lie on top, so the order of creation puts the marker over the
  // picture and the picture over the backdrop.
  Panel1 = new QWidget(this);
  Panel1->setGeometry(20, 44, 980, 702);
  Image4 = Tracked(new QLabel(Panel1), this);
  Image4->setGeometry(0, 0, 980, 702);
  Image5 = Tracked(new TRetouchPicture(Panel1), this);
  Shape1 = Tracked(new TBrushMarker(Panel1), this);
  Shape1->setGeometry(0, 0, 100, 100);
  Shape1->hide();

  Image6 = Tracked(AddPicture({20, 752, 980, 17}), this);
  Image1 = Tracked(AddPicture({20, 756, 77, 12}), this);
  Image7 = Tracked(AddPicture({1008, 44, 17, 702}), this);
  Image2 = Tracked(AddPicture({1012, 44, 12, 77}), this);

  Timer1 = new QTimer(this);
  Timer1->setInterval(700);
  connect(Timer1, &QTimer::timeout, this, &TRestoreForm::Timer1Timer);

  ButtonImage1->OnClick = [this](TButtonImage*) { ButtonImage1Click(); };
  ButtonImage2->OnClick = [this](TButtonImage*) { ButtonImage2Click(); };
  ButtonImage3->OnClick = [this](TButtonImage*) { ButtonImage3Click(); };
  ButtonImage4->OnClick = [this](TButtonImage*) { ButtonImage4Click(); };
  ButtonImageShape->OnClick = [this](TButtonImage*) { ButtonImageShapeClick(); };
  ButtonImageTexture->OnClick = [this](TButtonImage*) { ButtonImageTextureClick(); };
  for (TButtonImage* b : {ButtonImage1, ButtonImage2, ButtonImage3, ButtonImage4, ButtonImageTexture})
    b->OnMouseEnter = [this](TButtonImage*) { HideMarker(); };
  // Without tracking, Qt reports moves only while a button is held, and mouseMoveEvent could not
  // hide the marker when the pointer merely passes by.
  setMouseTracking(true);
  ImageBack->setMouseTracking(true);
  // Comes last because it uses the controls created above.
  FormCreate();
}

void TRestoreForm::FormCreate() {
  move(0, 0);
  SkinButtons(ProgramResources(), state_, "RESTOREMAIN");
  ButtonImageTexture->SetButtonState(services_.Settings->Flag(TextureHealSetting, false));
  UndoSlots.Clear();
  const QImage backdrop = ResourcePicture("RES_RESTOREMAIN_BACK");
  ImageBack->setPixmap(QPixmap::fromImage(backdrop));
  ImageBack->setGeometry(rect());
  ImageBack->lower();

  const struct {
    QLabel* control;
    const char* picture;
  } thumbs[] = {{Image1, "HORIZONTAL_BAR"}, {Image2, "VERTICAL_BAR"}, {Image3, "BAR"}};
  for (const auto& thumb : thumbs) {
    const QImage picture = ResourcePicture(thumb.picture);
    thumb.control->setPixmap(QPixmap::fromImage(picture));
    // When the resource gives no picture, the thumb keeps the size it got in the constructor.
    if (!picture.isNull()) thumb.control->resize(picture.size());
  }

  // Cuts out the piece of the backdrop that lies behind the panel. Drawing at minus the panel's
  // position brings backdrop point (20, 44) to (0, 0). The black fill is needed because a new
  // QImage is uninitialised and the backdrop may not cover all of it.
  QImage behindPanel(Panel1->size(), QImage::Format_RGB888);
  behindPanel.fill(Qt::black);
  QPainter painter(&behindPanel);
  painter.drawImage(-Panel1->x(), -Panel1->y(), backdrop);
  painter.end();
  Image4->setPixmap(QPixmap::fromImage(behindPanel));
}

// The conversion keeps the format ViewOf relies on, three bytes per pixel. Neither the control's
// size nor the undo slots are adjusted here; for a new photo LoadSettings does both.
void TRestoreForm::SetPicture(const QImage& picture) {
  Image5->Picture = picture.convertToFormat(QImage::Format_RGB888);
  Image5->update();
}

// The picture is set before LoadSettings, which takes the control's size from it.
void TRestoreForm::Retouch(const QImage& photo) {
  SetPicture(photo);
  LoadSettings();
  show();
  raise();
  activateWindow();
}

// Resets the session for the photo already in Image5. The thumbs are moved and the picture resized
// before PlaceFromThumbs, which reads both.
void TRestoreForm::LoadSettings() {
  using namespace RetouchView;
  Image1->move(ThumbCentredOn(Panel1->x(), Panel1->width(), Image1->width()), Image1->y());
  Image2->move(Image2->x(), ThumbCentredOn(Panel1->y(), Panel1->height(), Image2->height()));
  Image5->resize(Picture().size());
  RetouchZoom = 1.0f;
  SetMiddleAt(0, 0);
  Shape1->hide();
  // Starts the guard: until it fires, Image5MouseUp ignores releases, so a click that began before
  // the window appeared does not heal.
  Timer1->start();
  // Steps kept from the previous photo must not be popped into this one.
  UndoSlots.Clear();
  PlaceFromThumbs();
  SizeMarker();
}

// The place depends on the control's present size, so Image5 has to be resized before this is
// called.
void TRestoreForm::SetMiddleAt(int32_t a, int32_t b) {
  Image5->move(RetouchView::MiddlePlace(a, Panel1->width(), Image5->width()),
               RetouchView::MiddlePlace(b, Panel1->height(), Image5->height()));
}

// Derives the picture's place from the thumbs, so it has to follow a change of thumb position or
// picture size. Tracks and thumbs are both measured in window coordinates, which is what makes
// them comparable.
void TRestoreForm::PlaceFromThumbs() {
  using RetouchView::OffsetFromThumb;
  const RetouchView::ScrollAxis across{Image6->x(), Image6->width(), Image1->x(), Image1->width()};
  const RetouchView::ScrollAxis down{Image7->y(), Image7->height(), Image2->y(), Image2->height()};
  SetMiddleAt(OffsetFromThumb(across, Panel1->width(), Image5->width()),
              OffsetFromThumb(down, Panel1->height(), Image5->height()));
}

// Each size is computed from the photo's own dimensions, not from the control's last size, so
// rounding does not build up over repeated zooming.
void TRestoreForm::ResizePicture() {
  Image5->resize(RetouchView::ScreenLength(Picture().width(), RetouchZoom),
                 RetouchView::ScreenLength(Picture().height(), RetouchZoom));
}

// Needed after a change of radius or of zoom, since the side depends on both. The top left corner
// stays put until the next Image5MouseMove centres the marker again.
void TRestoreForm::SizeMarker() {
  const int32_t side = RetouchView::MarkerSide(HealRadius, RetouchZoom);
  Shape1->resize(side, side);
}

void TRestoreForm::HideMarker() { Shape1->hide(); }

void TRestoreForm::ButtonImage1Click() {
  RetouchZoom = RetouchView::ZoomedIn(RetouchZoom);
  ResizePicture();
  PlaceFromThumbs();
  SizeMarker();
}

// Zooming out works while the picture overhangs the panel or is enlarged. A 3000 by 2000 photo at
// zoom 1 overhangs the 980 by 702 panel and can shrink; an 800 by 600 one at zoom 1 stays as it
// is.
void TRestoreForm::ButtonImage2Click() {
  const bool overhangs =
      Image5->height() > Panel1->height() || Image5->width() > Panel1->width();
  if (overhangs || RetouchZoom > 1.0f) {
    RetouchZoom = RetouchView::ZoomedOut(RetouchZoom, overhangs);
    ResizePicture();
    PlaceFromThumbs();
  }
  SizeMarker();
}

void TRestoreForm::ButtonImage4Click() {
  // Pop writes straight into the photo's pixels, which Qt does not notice, hence the explicit
  // update when it reports success.
  if (UndoSlots.Pop(ViewOf(Image5->Picture))) Image5->update();
}

void TRestoreForm::ButtonImageShapeClick() {
  Shape1->Shape = Shape1->Shape == HealShape::Circle ? HealShape::Square : HealShape::Circle;
  Shape1->update();
}

// Stores the state the button already has, so a caller such as keyPressEvent must flip the button
// first.
void TRestoreForm::ButtonImageTextureClick() {
  services_.Settings->SetFlag(TextureHealSetting, ButtonImageTexture->ButtonState());
}

void TRestoreForm::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers held = event->modifiers() & ~Qt::KeypadModifier;
  // T with Shift, Ctrl or another modifier goes to the base class. Repeats of a held T are still
  // accepted below, so they do not travel on.
  if (event->key() != Qt::Key_T || held != Qt::NoModifier) return SkinnedWindow::keyPressEvent(event);
  // Holding the key down must not flicker the switch.
  if (!event->isAutoRepeat()) {
    ButtonImageTexture->SetButtonState(!ButtonImageTexture->ButtonState());
    ButtonImageTextureClick();
  }
  event->accept();
}

void TRestoreForm::Image6MouseMove(int32_t x, int32_t, bool leftHeld) {
  HideMarker();
  // A picture no wider than the panel has nothing to scroll, so its thumb stays where it is.
  if (!leftHeld || Image5->width() <= Panel1->width()) return;
  const RetouchView::ScrollAxis axis{Image6->x(), Image6->width(), Image1->x(), Image1->width()};
  Image1->move(RetouchView::ThumbFollowing(axis, x), Image1->y());
  PlaceFromThumbs();
}

void TRestoreForm::Image7MouseMove(int32_t, int32_t y, bool leftHeld) {
  HideMarker();
  if (!leftHeld || Image5->height() <= Panel1->height()) return;
  const RetouchView::ScrollAxis axis{Image7->y(), Image7->height(), Image2->y(), Image2->height()};
  Image2->move(Image2->x(), RetouchView::ThumbFollowing(axis, y));
  PlaceFromThumbs();
}

void TRestoreForm::Image8MouseMove(int32_t x, int32_t, bool leftHeld) {
  HideMarker();
  if (!leftHeld) return;
  const RetouchView::SliderStop stop = RetouchView::SliderAt(x, Image8->x(), Image8->width());
  Image3->move(stop.ThumbLeft, Image3->y());
  // The radius must be stored before SizeMarker reads it.
  HealRadius = stop.Radius;
  SizeMarker();
}

void TRestoreForm::Image5MouseMove(int32_t x, int32_t y) {
  Shape1->setVisible(0 <= x && x <= Image5->width() && 0 <= y && y <= Image5->height());
  // Adding Image5's position turns x into a panel coordinate, and half the marker's size centres
  // it. With x 200, Image5 at -50 and a marker 100 wide, the left edge lands at 100.
  Shape1->move(x + Image5->x() - Shape1->width() / 2, y + Image5->y() - Shape1->height() / 2);
}

void TRestoreForm::Image5MouseUp(int32_t x, int32_t y) {
  if (Timer1->isActive() || Picture().isNull()) return;
  // Only the position is converted from screen to photo pixels. HealRadius already counts photo
  // pixels; MarkerSide scales it for the screen.
  const HealSpot spot{RetouchView::PhotoPosition(x, RetouchZoom),
                      RetouchView::PhotoPosition(y, RetouchZoom), HealRadius, Shape1->Shape};
  if (ButtonImageTexture->ButtonState())
    TextureHeal(ViewOf(Image5->Picture), spot, UndoSlots);
  else
    Heal(ViewOf(Image5->Picture), spot, UndoSlots);
  Image5->update();
}

// QTimer repeats by default; stopping it at the first timeout makes the guard a single delay.
void TRestoreForm::Timer1Timer() { Timer1->stop(); }

// False means cancelled or failed to write, and the caller then keeps the window open.
// PictureFileName changes only after a successful write.
bool TRestoreForm::SaveRetouched() {
  const QString folder =
      QFileInfo(QString::fromStdString(state_.PictureFileName)).absolutePath();
  const std::optional<SaveChoice> choice =
      services_.dialogs.SaveFile(this, folder, SavePictureFilter);
  if (!choice) return false;
  const SaveTarget target = SaveTargetFor(choice->FileName, choice->FilterIndex);
  const WriteResult written = WritePicture(Picture(), target);
  if (!written.Ok) {
    services_.dialogs.Error(this, LangString(state_, "Blad"), written.Message);
    return false;
  }
  state_.PictureFileName = target.FileName.toStdString();
  return true;
}

void TRestoreForm::ButtonImage3Click() {
  const DialogAnswer answer = services_.dialogs.Question(
      this, LangString(state_, "Pytanie"), LangString(state_, "RestoreWyjscie"), true);
  if (answer == DialogAnswer::Cancel) return;
  if (answer == DialogAnswer::Yes && !SaveRetouched()) return;
  if (Picture().isNull()) return;

  // Reduced after saving, so the saved file keeps the full resolution while the document gets the
  // limited one. The control is then fitted to the new size.
  Image5->Picture = DocumentSetup::ReducedToLimit(Picture());
  ResizePicture();
  PlaceFromThumbs();

  if (OnPhotoAccepted) OnPhotoAccepted(Picture());
  hide();
}

// Valid for two controls with the same parent, as pos() is relative to it. With Image1 at (300,
// 756) and Image6 at (20, 752), point (5, 3) becomes (285, 7).
QPoint TRestoreForm::Forwarded(const QWidget* from, const QWidget* to, QPoint position) const {
  return position + from->pos() - to->pos();
}

bool TRestoreForm::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (!pointer::IsPointerEvent(event)) return SkinnedWindow::eventFilter(watched, event);
  const auto* mouse = static_cast<QMouseEvent*>(event);
  const QPoint at = mouse->position().toPoint();
  const bool moved = type == QEvent::MouseMove;
  // In a move event button() is always NoButton, so the held buttons are asked instead; a press
  // names its own button. A release counts as not held.
  const bool left = moved ? (mouse->buttons() & Qt::LeftButton) != 0
                          : pointer::IsPress(event) && mouse->button() == Qt::LeftButton;

  if (watched == Image6 && type != QEvent::MouseButtonRelease) {
    Image6MouseMove(at.x(), at.y(), left);
  } else if (watched == Image1 && moved) {
    const QPoint p = Forwarded(Image1, Image6, at);
    Image6MouseMove(p.x(), p.y(), left);
  } else if (watched == Image7 && moved) {
    Image7MouseMove(at.x(), at.y(), left);
  } else if (watched == Image2 && moved) {
    const QPoint p = Forwarded(Image2, Image7, at);
    Image7MouseMove(p.x(), p.y(), left);
  } else if (watched == Image8 && type != QEvent::MouseButtonRelease) {
    Image8MouseMove(at.x(), at.y(), left);
  } else if (watched == Image3 && moved) {
    const QPoint p = Forwarded(Image3, Image8, at);
    Image8MouseMove(p.x(), p.y(), left);
  } else if (watched == Image5 || watched == Shape1) {
    // The marker lies under the pointer and receives the events meant for the picture, so they are
    // brought back into Image5's frame.
    const QPoint p = watched == Shape1 ? Forwarded(Shape1, Image5, at) : at;
    if (moved) Image5MouseMove(p.x(), p.y());
    if (type == QEvent::MouseButtonRelease) Image5MouseUp(p.x(), p.y());
  } else if (watched == Image4 && moved) {
    HideMarker();
  } else {
    return SkinnedWindow::eventFilter(watched, event);
  }
  // Consuming the event matters: a move over the picture would otherwise pass up to the window,
  // whose mouseMoveEvent hides the marker.
  return true;
}

void TRestoreForm::mouseMoveEvent(QMouseEvent*) { HideMarker(); }

// Closing the window ends the program, whereas "DONE" merely hides it and so never comes through
// here.
void TRestoreForm::FormClose() { services_.Terminate(); }

void TRestoreForm::closeEvent(QCloseEvent* event) {
  FormClose();
  event->accept();
}
