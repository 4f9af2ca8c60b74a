#include "SkinTable.h"

#include <string_view>

#include "ToolTable.h"

namespace art {
namespace {

// Font Awesome 4.7 code points.
namespace fa {
// These values lie in Unicode's private use area, so one char16_t holds each, and they turn into
// icons only when drawn in this font.
constexpr char16_t Search = 0xf002, Check = 0xf00c, Times = 0xf00d, SearchPlus = 0xf00e,
                   SearchMinus = 0xf010, RotateRight = 0xf01e, Print = 0xf02f, Camera = 0xf030,
                   Font = 0xf031, Adjust = 0xf042, Play = 0xf04b, Pause = 0xf04c,
                   Stop = 0xf04d, StepForward = 0xf051, QuestionCircle = 0xf059, Expand = 0xf065,
                   Eye = 0xf06e, ChevronUp = 0xf077, ChevronDown = 0xf078, FolderOpen = 0xf07c,
                   ArrowsV = 0xf07d, Arrows = 0xf047, FloppyO = 0xf0c7, LightbulbO = 0xf0eb,
                   Undo = 0xf0e2, ArrowCircleDown = 0xf0ab, FlagCheckered = 0xf11e,
                   Eraser = 0xf12d, DotCircleO = 0xf192, Refresh = 0xf021, PaintBrush = 0xf1fc,
                   Eyedropper = 0xf1fb, Sliders = 0xf1de, Trash = 0xf1f8, StickyNote = 0xf249,
                   HandRockO = 0xf255, WindowClose = 0xf2d3, CheckCircle = 0xf058,
                   FileArchiveO = 0xf1c6, Columns = 0xf0db;
}  // namespace fa

// The default for Add: a button that names no states gets these three. The vector is filled during
// static initialisation, so AllSkins must not be called from another file's static initialiser.
const std::vector<ButtonState> kThreeStates{ButtonState::On, ButtonState::Off, ButtonState::Hover};

constexpr QSize kKey(72, 43);

// The artwork's picture list: every picture a tool's button can carry, by the name the
// tool table gives it.
struct ToolPicture {
  // The lookup key. It must equal the tool table's Picture text exactly, including case and
  // spaces.
  const char* name;
  Glyph glyph;
  const char* label;
};

const ToolPicture kToolPictures[] = {
    {"ZOOM", Fa(fa::Search), "ZOOM"},
    {"PAN", Fa(fa::Arrows), "PAN"},
    {"OPEN PHOTO", Fa(fa::FolderOpen), "OPEN PHOTO"},
    {"CLOSE", Fa(fa::WindowClose), "CLOSE"},
    {"MIRROR", Drawn(Shape::Mirror), "MIRROR"},
    {"NEW BODY", Drawn(Shape::Outline), "NEW BODY"},
    {"NEW AREA", Drawn(Shape::Outline), "NEW AREA"},
    {"ADD", Drawn(Shape::Outline, Badge::Plus), "ADD"},
    {"SUBTRACT", Drawn(Shape::Outline, Badge::Minus), "SUBTRACT"},
    {"CLEAR", Drawn(Shape::Outline, Badge::Cross), "CLEAR"},
    {"FIND CAR", Drawn(Shape::FramedCar), "FIND CAR"},
    {"FIND GLASS", Drawn(Shape::FramedCar), "FIND GLASS"},
    {"BRUSH", Fa(fa::PaintBrush), "BRUSH"},
    {"COLOUR", Fa(fa::Eyedropper), "COLOUR"},
    {"OPACITY", Fa(fa::Sliders), "OPACITY"},
    {"ERASER", Fa(fa::Eraser), "ERASER"},
    {"CLEAR PAINT", Fa(fa::PaintBrush, Badge::Cross), "CLEAR PAINT"},
    {"TINT COLOUR", Fa(fa::Eyedropper), "TINT COLOUR"},
    {"CLEAR TINT", Fa(fa::Adjust, Badge::Cross), "CLEAR TINT"},
    {"PLACE RIM", Drawn(Shape::Rim, Badge::Plus), "PLACE RIM"},
    {"FIT TO WHEEL", Drawn(Shape::FittedRim), "FIT TO WHEEL"},
    {"PLACE STICKER", Fa(fa::StickyNote, Badge::Plus), "PLACE"},
    {"PLACE TRIM", Fa(fa::Eye, Badge::Plus), "PLACE"},
    {"PLACE FOG LAMP", Fa(fa::LightbulbO, Badge::Plus), "PLACE"},
    {"PLACE HANDLE", Fa(fa::HandRockO, Badge::Plus), "PLACE"},
    {"PLACE FUEL CAP", Fa(fa::DotCircleO, Badge::Plus), "PLACE"},
    {"PLACE ARCH", Drawn(Shape::Arch, Badge::Plus), "PLACE"},
    {"NEW TEXT", Fa(fa::Font, Badge::Plus), "NEW TEXT"},
    {"MOVE", Fa(fa::Arrows), "MOVE"},
    {"SCALE", Fa(fa::Expand), "SCALE"},
    {"ROTATE", Fa(fa::RotateRight), "ROTATE"},
    {"CORNERS", Drawn(Shape::Corners), "CORNERS"},
    {"DELETE", Fa(fa::Trash), "DELETE"},
    {"LOWER", Fa(fa::ArrowsV), "LOWER"},
    {"ADD BODY", Drawn(Shape::Outline, Badge::Plus), "ADD BODY"},
    {"REMOVE", Drawn(Shape::Outline, Badge::Minus), "REMOVE"},
    {"RESET", Fa(fa::Refresh), "RESET"},
    {"SAVE", Fa(fa::FloppyO), "SAVE"},
    {"PRINT", Fa(fa::Print), "PRINT"},
    {"PROJECT", Fa(fa::FileArchiveO), "PROJECT"},
    {"COMPARE", Fa(fa::Columns), "COMPARE"},
};

// Compares the text, not the pointers, so a name from another table matches. The name must not be
// null. For an unknown name the result keeps the caller's pointer as its label, so that string has
// to outlive it: "FOO" would give a "?" with FOO below it.
ToolPicture PictureNamed(const char* name) {
  for (const ToolPicture& picture : kToolPictures)
    if (std::string_view(name) == picture.name) return picture;
  // A tool without a picture of its own still gets a button that says what it is.
  return {name, Lettering("?"), name};
}

// The door handle, fuel cap and arch trim groups have resources of their own, though the
// window shows the fog lamps' column for all four: the same tools under another name,
// with their own "place" picture.
struct SharedColumn {
  // The part of the resource name that follows RES_EDITMAIN_, in front of the slot number.
  const char* name;
  model::ToolGroup column;
  // Stands in for the picture of the row with Slot 1; the other borrowed rows keep their own.
  const char* placePicture;
};
const SharedColumn kSharedColumns[] = {
    {"KLAMKI", model::ToolGroup::FogLamps, "PLACE HANDLE"},
    {"WLEWY", model::ToolGroup::FogLamps, "PLACE FUEL CAP"},
    {"NADKOLA", model::ToolGroup::FogLamps, "PLACE ARCH"},
};

// One key of the main window. The caption completes the resource name and the label is what the
// user reads, so changing a label leaves the resource name alone.
struct Key {
  const char* caption;
  Glyph glyph;
  const char* label;
};

// The main window's group, view and latching keys, all 72 x 43.
const Key kMainKeys[] = {
    {"MZ", Fa(fa::Camera), "PHOTO"},
    {"ZL", Drawn(Shape::Car), "BODY"},
    {"ML", Fa(fa::PaintBrush), "PAINT"},
    {"MP", Fa(fa::Adjust), "TINT"},
    {"MN", Fa(fa::StickyNote), "STICKERS"},
    {"MA", Fa(fa::Font), "TEXT"},
    {"MF", Drawn(Shape::Rim), "RIMS"},
    {"MB", Fa(fa::Eye), "TRIMS"},
    {"KLAM", Fa(fa::HandRockO), "HANDLES"},
    {"WLEW", Fa(fa::DotCircleO), "FUEL CAP"},
    {"HAL", Fa(fa::LightbulbO), "FOG LAMPS"},
    {"NADK", Drawn(Shape::Arch), "ARCHES"},
    {"OBNI", Fa(fa::ArrowCircleDown), "LOWER"},
    {"KN", Fa(fa::FlagCheckered), "FINISH"},
};

// Takes base and face by value and moves them into the list; the states are copied, so the shared
// default stays intact.
void Add(std::vector<SkinSpec>& skins, QString base, ButtonFace face,
         const std::vector<ButtonState>& states = kThreeStates) {
  skins.push_back({std::move(base), std::move(face), states});
}

}  // namespace

std::vector<SkinSpec> AllSkins() {
  std::vector<SkinSpec> skins;
  for (const Key& key : kMainKeys)
    Add(skins, QStringLiteral("RES_EDITMAIN_%1").arg(key.caption),
        {kKey, key.glyph, key.label, FaceLayout::Stacked});
  // Help and 1:1 are found only under the bare caption.
  Add(skins, "RES_HELP", {kKey, Fa(fa::QuestionCircle), "HELP", FaceLayout::Stacked});
  Add(skins, "RES_JEDEN", {kKey, Lettering("1:1"), "ACTUAL SIZE", FaceLayout::Stacked});

  const Glyph player[] = {Fa(fa::Play), Fa(fa::Stop), Fa(fa::Pause), Fa(fa::StepForward),
                          Fa(fa::FolderOpen)};
  for (int i = 0; i < 5; ++i)
    Add(skins, QStringLiteral("RES_EDITMAIN_PLAYER%1").arg(i + 1),
        {QSize(32, 21), player[i], {}, FaceLayout::GlyphOnly});
  Add(skins, "RES_EDITMAIN_X1", {QSize(17, 14), Drawn(Shape::Minimise), {}, FaceLayout::GlyphOnly});
  Add(skins, "RES_EDITMAIN_X2", {QSize(16, 14), Drawn(Shape::Close), {}, FaceLayout::GlyphOnly});

  const auto addTool = [&skins](const QString& base, const ToolPicture& picture) {
    Add(skins, base, {kKey, picture.glyph, picture.label, FaceLayout::Stacked});
  };
  for (const tools::ToolRow& row : tools::ToolTable) {
    const QString skin = QStringLiteral("RES_") + QString::fromStdString(tools::SkinName(row));
    addTool(row.Slot == 0 ? skin : skin + "_TOOLS", PictureNamed(row.Picture));
  }
  for (const SharedColumn& shared : kSharedColumns)
    for (const tools::ToolRow& row : tools::ToolTable)
      if (row.Slot > 0 && row.Group == shared.column)
        addTool(QStringLiteral("RES_EDITMAIN_%1%2_TOOLS").arg(shared.name).arg(row.Slot + 1),
                PictureNamed(row.Slot == 1 ? shared.placePicture : row.Picture));

  Add(skins, "RES_PALETA_OK", {QSize(50, 30), Fa(fa::Check), "OK", FaceLayout::Inline});
  Add(skins, "RES_PALETA_CANCEL", {QSize(85, 30), Fa(fa::Times), "CANCEL", FaceLayout::Inline});
  Add(skins, "RES_PALETA_UP", {QSize(31, 28), Fa(fa::ChevronUp), {}, FaceLayout::GlyphOnly});
  Add(skins, "RES_PALETA_DOWN", {QSize(31, 28), Fa(fa::ChevronDown), {}, FaceLayout::GlyphOnly});

  const QSize retouchKey(62, 33);
  Add(skins, "RES_RESTOREMAIN_ZOOMIN", {retouchKey, Fa(fa::SearchPlus), "IN", FaceLayout::Inline});
  Add(skins, "RES_RESTOREMAIN_ZOOMOUT",
      {retouchKey, Fa(fa::SearchMinus), "OUT", FaceLayout::Inline});
  Add(skins, "RES_RESTOREMAIN_UNDO", {retouchKey, Fa(fa::Undo), "UNDO", FaceLayout::Inline});
  Add(skins, "RES_RESTOREMAIN_DONE", {retouchKey, Fa(fa::CheckCircle), "DONE", FaceLayout::Inline});
  // The brush-shape switch: pressed shows the square brush, released the round one; it
  // has no hover picture, so hovering changes nothing.
  Add(skins, "RES_RESTOREMAIN_SHAPE",
      {retouchKey, Drawn(Shape::Square), "SQUARE", FaceLayout::Inline}, {ButtonState::On});
  Add(skins, "RES_RESTOREMAIN_SHAPE",
      {retouchKey, Drawn(Shape::Circle), "ROUND", FaceLayout::Inline}, {ButtonState::Off});
  // The heal switch latches like the shape switch and, like it, has no hover picture;
  // pressed, it is lit in the accent. Wider than its neighbours, so that its word is set
  // as large as theirs.
  Add(skins, "RES_RESTOREMAIN_TEXTURE",
      {QSize(84, 33), Drawn(Shape::Grain), "TEXTURE", FaceLayout::Inline}, {ButtonState::On, ButtonState::Off});
  return skins;
}

}  // namespace art
