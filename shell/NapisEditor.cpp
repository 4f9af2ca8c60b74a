#include "NapisEditor.h"

#include <QCloseEvent>
#include <QPixmap>
#include <QScreen>

#include "CaptionMask.h"
#include "Device.h"
#include "ElementPlacement.h"
#include "GLFuncs.h"
#include "GLSurface.h"
#include "TexturePixels.h"
#include "zmienne.h"

namespace {
// The text box's letters, in whatever family is chosen.
constexpr int TextPixelSize = 19;
}  // namespace

TNapisEditor::TNapisEditor(EditorState& state, const GLViewHandles& gl)
    : SkinnedWindow("NapisEditor", 400, 160), state_(state), gl_(gl) {
  Image1 = AddPicture({0, 0, 400, 160});
  Image1->setPixmap(QPixmap::fromImage(ResourcePicture("NAPISEDITOR_BACK")));
  Edit1 = new QLineEdit(this);
  Edit1->setGeometry(8, 24, 385, 32);
  ComboBox1 = new FontList(this);
  ComboBox1->setGeometry(160, 100, 233, 32);
  ButtonImage1 = AddButton(1, 128, "OK", true);
  ButtonImage2 = AddButton(60, 128, "CANCEL", true);
  FormCreate();
}

void TNapisEditor::FormCreate() {
  SkinButtons(ProgramResources(), state_, "PALETA");
  ButtonImage1->OnClick = [this](TButtonImage*) { ButtonImage1Click(); };
  ButtonImage2->OnClick = [this](TButtonImage*) { ButtonImage2Click(); };
  Image1->installEventFilter(this);

  Edit1->setMaxLength(MaxTextLength);
  Edit1->setText(QStringLiteral("abc"));
  Edit1->setFrame(false);
  Edit1->setTextMargins(6, 0, 6, 0);
  Edit1->setPlaceholderText(LangString(state_, "WpiszNapis"));
  QFont textFont({QStringLiteral("DejaVu Sans")});
  textFont.setPixelSize(TextPixelSize);
  Edit1->setFont(textFont);
  connect(Edit1, &QLineEdit::returnPressed, this, [this] { ButtonImage1Click(); });

  ComboBox1->FillWithInstalledFonts();
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
  ComboBox1Change();
}

void TNapisEditor::ComboBox1Change() {
  QFont font = Edit1->font();
  font.setFamilies({ComboBox1->SelectedFamily()});
  Edit1->setFont(font);
}

int32_t TNapisEditor::CaptionTexture(const QString& text, const QString& family, int* width,
                                     int* height, QImage* mask) {
  // Measured at the density the screen shows text at, as the text box does.
  const QScreen* shown = screen();
  const double pixelsPerInch = shown ? shown->logicalDotsPerInchY() : caption::DefaultPixelsPerInch;
  const caption::CaptionFit fit = caption::FitCaption(text, family, pixelsPerInch);
  *mask = caption::RenderCaptionMask(text, family, fit, pixelsPerInch);
  *width = fit.Width;
  *height = fit.Height;
  if (gl_.GLWindowHandle == nullptr || !gl_.GLWindowHandle->MakeCurrent()) return -1;
  return TextureFromMask(*mask, true);
}

void TNapisEditor::ButtonImage1Click() {
  // Blank text would become an element nobody can see or pick out: the window stays
  // open for a text instead.
  if (!caption::HasVisibleText(Edit1->text())) {
    Edit1->setFocus();
    return;
  }
  int width = 0, height = 0;
  QImage mask;
  const int32_t texture = CaptionTexture(caption::CaptionString(Edit1->text()),
                                         ComboBox1->SelectedFamily(), &width, &height, &mask);
  if (texture < 0) return;
  // Placed like a catalogue picture whose useful area is the text's extent in the middle
  // of the 512 x 512 bitmap. Each caption owns its texture, so the grey one is the same.
  CataloguePicture picture;
  picture.Width = width;
  picture.Height = height;
  picture.BigWidth = caption::MaskSide;
  picture.BigHeight = caption::MaskSide;
  picture.Texture = picture.GreyTexture = texture;
  const PlacedElement element = catalogue::NewElement(state_, picture);
  if (OnPlaceElement) OnPlaceElement(element, GraphicFromMask(mask));
  else catalogue::AppendElement(state_, element);
  Finish();
}

void TNapisEditor::ButtonImage2Click() { Finish(); }

void TNapisEditor::Finish() {
  if (PickerDone) PickerDone();
  hide();
}

bool TNapisEditor::eventFilter(QObject* watched, QEvent* event) {
  if (drag_.HandleOn(Image1, watched, *this, event)) return true;
  return SkinnedWindow::eventFilter(watched, event);
}

void TNapisEditor::closeEvent(QCloseEvent* event) {
  // Closed from outside: the editor must not stay waiting for an answer.
  if (isVisible() && PickerDone) PickerDone();
  SkinnedWindow::closeEvent(event);
}

void TNapisEditor::showEvent(QShowEvent* event) {
  SkinnedWindow::showEvent(event);
  Edit1->setFocus();
  Edit1->selectAll();
}
