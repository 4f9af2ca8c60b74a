#include "ColorChooser.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPixmap>

#include "Device.h"
#include "ElementGestures.h"
#include "PointerEvents.h"
#include "Tones.h"
#include "zmienne.h"

namespace cf = colour_field;

TColorChooser::TColorChooser(EditorState& state)
    : SkinnedWindow("ColorChooser", 300, 300), state_(state) {
  Image1 = AddPicture({0, 0, 300, 300});
  Image1->setPixmap(QPixmap::fromImage(ResourcePicture("COLORCHOOSER_BACK")));
  Image2 = AddPicture({cf::StripLeft, cf::StripTop, cf::StripWidth, cf::StripRows});
  Image3 = AddPicture({cf::FieldLeft, cf::FieldTop, cf::FieldSide, cf::FieldSide});
  ButtonImage1 = AddButton(1, 268, "OK", true);
  ButtonImage2 = AddButton(60, 268, "CANCEL", true);
  // The markers lie over the strip and the field, so they are made after them.
  Image4 = AddPicture({cf::HueMarkerLeft, 0, 37, 11});
  Image5 = AddPicture({0, 0, 11, 11});
  Label1 = AddPicture({211, 269, 41, 20});
  Label1->setAutoFillBackground(true);
  // While the paint colour is chosen, the finish it is worn in takes the place of the
  // "COLOUR" caption beside the swatch: the label covers the caption with the window's own
  // ground, taken from the plain stretch between CANCEL and the caption.
  Label2 = new QLabel(this);
  Label2->setObjectName("Label2");
  Label2->setGeometry(150, 271, 56, 17);
  Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QFont captionFont;
  captionFont.setFamilies({"DejaVu Sans"});
  captionFont.setPixelSize(10);
  captionFont.setBold(true);
  Label2->setFont(captionFont);
  const QImage ground = ResourcePicture("COLORCHOOSER_BACK").copy(153, 271, 6, 17);
  QPalette finishPalette = Label2->palette();
  finishPalette.setBrush(QPalette::Window, QPixmap::fromImage(ground.scaled(56, 17)));
  finishPalette.setColor(QPalette::WindowText, art::tone::AccentHigh);
  Label2->setPalette(finishPalette);
  Label2->setAutoFillBackground(true);
  Label2->hide();
  FormCreate();
}

void TColorChooser::FormCreate() {
  SkinButtons(ProgramResources(), state_, "PALETA");
  ButtonImage1->OnClick = [this](TButtonImage*) { ButtonImage1Click(); };
  ButtonImage2->OnClick = [this](TButtonImage*) { ButtonImage2Click(); };
  strip_ = ResourcePicture("HUE_STRIP").convertToFormat(QImage::Format_RGB888);
  Image2->setPixmap(QPixmap::fromImage(strip_));
  Image4->setPixmap(QPixmap::fromImage(ResourcePicture("RES_PICK_COLOR1")));
  Image5->setPixmap(QPixmap::fromImage(ResourcePicture("RES_PICK_COLOR2")));
  for (QLabel* picture : {Image1, Image2, Image3, Image4, Image5}) picture->installEventFilter(this);
  RenderColors();
}

void TColorChooser::LoadSettings() {
  if (state_.Tools.ChooserColour) model_.LoadSettings(*state_.Tools.ChooserColour);
  ShowModel();
  ShowFinish();
}

void TColorChooser::ShowFinish() {
  const bool paint = state_.Tools.ChooserColour == &state_.Doc.PaintColour;
  Label2->setVisible(paint);
  if (paint) Label2->setText(LangString(state_, "FinishCaption" + std::string(FinishName(state_.Doc.Finish))));
}

void TColorChooser::RenderColors() {
  model_.RenderColors();
  ShowModel();
}

void TColorChooser::ShowModel() {
  // The model's rows are copied once into the pixmap; nothing is drawn pixel by pixel.
  const QImage field(model_.Field(), cf::FieldSide, cf::FieldSide, model_.FieldStride,
                     QImage::Format_RGB888);
  Image3->setPixmap(QPixmap::fromImage(field));
  const cf::Position hue = model_.HueMarker(), point = model_.FieldMarker();
  Image4->move(hue.Left, hue.Top);
  Image5->move(point.Left, point.Top);
  ShowSwatch();
}

void TColorChooser::ShowSwatch() {
  const cf::Rgb swatch = cf::Unpack(model_.Swatch());
  QPalette palette = Label1->palette();
  palette.setColor(QPalette::Window, QColor(swatch.Red, swatch.Green, swatch.Blue));
  Label1->setPalette(palette);
}

void TColorChooser::PickHueAt(QPoint windowPoint) {
  const int32_t row = cf::StripRowAt(windowPoint.y());
  // The strip's own picture decides the hue; without the artwork the generated row does.
  cf::Rgb pixel = cf::HueStripColour(row);
  if (!strip_.isNull() && cf::StripSampleColumn < strip_.width() && row < strip_.height()) {
    const QRgb sample = strip_.pixel(cf::StripSampleColumn, row);
    pixel = {static_cast<uint8_t>(qRed(sample)), static_cast<uint8_t>(qGreen(sample)),
             static_cast<uint8_t>(qBlue(sample))};
  }
  model_.PickHue(row, pixel);
  ShowModel();
}

void TColorChooser::PickPointAt(QPoint windowPoint) {
  const cf::Position point = cf::FieldPointAt(windowPoint.x(), windowPoint.y());
  model_.PickPoint(point.Left, point.Top);
  const cf::Position marker = model_.FieldMarker();
  Image5->move(marker.Left, marker.Top);
  ShowSwatch();
}

bool TColorChooser::eventFilter(QObject* watched, QEvent* event) {
  if (!BackgroundDrag::IsPointerEvent(event)) return SkinnedWindow::eventFilter(watched, event);
  if (backgroundDrag_.HandleOn(Image1, watched, *this, event)) return true;
  const QEvent::Type type = event->type();
  auto* mouse = static_cast<QMouseEvent*>(event);
  auto* picture = static_cast<QWidget*>(watched);
  // A marker passes the pointer on to what lies under it, in window coordinates.
  const QPoint at = picture->mapTo(this, mouse->position().toPoint());
  const bool leftHeld = mouse->buttons() & Qt::LeftButton;
  const bool overStrip = watched == Image2 || watched == Image4;
  // A click picks as well as a drag does: a user who clicks a hue expects to get it.
  const bool leftPressed = pointer::IsPress(event) && mouse->button() == Qt::LeftButton;
  if ((type == QEvent::MouseMove && leftHeld) || leftPressed) overStrip ? PickHueAt(at) : PickPointAt(at);
  return true;
}

void TColorChooser::ButtonImage1Click() {
  if (state_.Tools.ChooserColour) model_.StoreInto(*state_.Tools.ChooserColour);
  // A recoloured sticker is drawn from its grey variant, so the colour is not mixed
  // with the printed one.
  elements::SwitchStickerToGrey(state_);
  Finish();
}

void TColorChooser::ButtonImage2Click() { Finish(); }

void TColorChooser::Finish() {
  if (PickerDone) PickerDone();
  hide();
}

void TColorChooser::closeEvent(QCloseEvent* event) {
  // Closed from outside: the editor must not stay waiting for an answer.
  if (isVisible() && PickerDone) PickerDone();
  SkinnedWindow::closeEvent(event);
}
