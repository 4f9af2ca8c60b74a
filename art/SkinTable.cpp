#include "SkinTable.h"

namespace art {
namespace {

// Font Awesome 4.7 code points.
namespace fa {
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

const std::vector<ButtonState> kThreeStates{ButtonState::On, ButtonState::Off, ButtonState::Hover};

constexpr QSize kKey(72, 43);

struct Tool {
  Glyph glyph;
  const char* label;
};

// The tools every element group shares after its own "place" tool, in slot order.
std::vector<Tool> ElementTools(Tool place, bool mirror, bool colour) {
  std::vector<Tool> tools{place,
                          {Fa(fa::Arrows), "MOVE"},
                          {Fa(fa::Expand), "SCALE"},
                          {Fa(fa::RotateRight), "ROTATE"},
                          {Drawn(Shape::Corners), "CORNERS"}};
  if (mirror) tools.push_back({Drawn(Shape::Mirror), "MIRROR"});
  if (colour) tools.push_back({Fa(fa::Eyedropper), "COLOUR"});
  tools.push_back({Fa(fa::Sliders), "OPACITY"});
  tools.push_back({Fa(fa::Trash), "DELETE"});
  return tools;
}

// The caption editor's tools: colour comes before opacity there.
std::vector<Tool> CaptionTools() {
  return {{Fa(fa::Font, Badge::Plus), "NEW TEXT"},
          {Fa(fa::Arrows), "MOVE"},
          {Fa(fa::Expand), "SCALE"},
          {Fa(fa::RotateRight), "ROTATE"},
          {Drawn(Shape::Corners), "CORNERS"},
          {Fa(fa::Eyedropper), "COLOUR"},
          {Fa(fa::Sliders), "OPACITY"},
          {Fa(fa::Trash), "DELETE"}};
}

struct ToolGroup {
  const char* name;
  std::vector<Tool> tools;  // slot 1 first; resource number = slot + 1
};

std::vector<ToolGroup> ToolGroups() {
  const Tool newArea{Drawn(Shape::Outline), "NEW AREA"};
  const Tool addArea{Drawn(Shape::Outline, Badge::Plus), "ADD"};
  const Tool subtractArea{Drawn(Shape::Outline, Badge::Minus), "SUBTRACT"};
  auto elementGroup = [](Glyph placeGlyph) {
    return ElementTools({placeGlyph, "PLACE"}, true, true);
  };
  return {
      {"ZDJECIE",
       {{Fa(fa::FolderOpen), "OPEN PHOTO"},
        {Fa(fa::WindowClose), "CLOSE"},
        {Drawn(Shape::Mirror), "MIRROR"}}},
      {"ZAZNACZANIE",
       {{Drawn(Shape::Outline), "NEW BODY"},
        addArea,
        subtractArea,
        {Drawn(Shape::Outline, Badge::Cross), "CLEAR"}}},
      {"LAKIEROWANIE",
       {newArea,
        addArea,
        subtractArea,
        {Fa(fa::PaintBrush), "BRUSH"},
        {Fa(fa::Eyedropper), "COLOUR"},
        {Fa(fa::Sliders), "OPACITY"},
        {Fa(fa::Eraser), "ERASER"},
        {Fa(fa::PaintBrush, Badge::Cross), "CLEAR PAINT"}}},
      {"PRZYCIEMNIANIE",
       {newArea,
        addArea,
        subtractArea,
        {Fa(fa::Eyedropper), "TINT COLOUR"},
        {Fa(fa::Sliders), "OPACITY"},
        {Fa(fa::Adjust, Badge::Cross), "CLEAR TINT"}}},
      {"FELGI", ElementTools({Drawn(Shape::Rim, Badge::Plus), "PLACE RIM"}, false, false)},
      {"NAKLEJKI", elementGroup(Fa(fa::StickyNote, Badge::Plus))},
      {"BREWKI", elementGroup(Fa(fa::Eye, Badge::Plus))},
      {"HALOGENY", elementGroup(Fa(fa::LightbulbO, Badge::Plus))},
      {"KLAMKI", elementGroup(Fa(fa::HandRockO, Badge::Plus))},
      {"WLEWY", elementGroup(Fa(fa::DotCircleO, Badge::Plus))},
      {"NADKOLA", elementGroup(Drawn(Shape::Arch, Badge::Plus))},
      {"NAPISY", CaptionTools()},
      {"OBNI",
       {{Fa(fa::ArrowsV), "LOWER"},
        {Drawn(Shape::Outline, Badge::Plus), "ADD BODY"},
        {Drawn(Shape::Outline, Badge::Minus), "REMOVE"},
        {Fa(fa::Refresh), "RESET"}}},
      {"KONIEC",
       {{Fa(fa::FloppyO), "SAVE"},
        {Fa(fa::Print), "PRINT"},
        {Fa(fa::WindowClose), "CLOSE"},
        {Fa(fa::FileArchiveO), "PROJECT"},
        {Fa(fa::Columns), "COMPARE"}}},
  };
}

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
    {"ZOOM", Fa(fa::Search), "ZOOM"},
    {"MOVE", Fa(fa::Arrows), "PAN"},
};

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

  for (const ToolGroup& group : ToolGroups())
    for (size_t slot = 0; slot < group.tools.size(); ++slot)
      Add(skins, QStringLiteral("RES_EDITMAIN_%1%2_TOOLS").arg(group.name).arg(slot + 2),
          {kKey, group.tools[slot].glyph, group.tools[slot].label, FaceLayout::Stacked});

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
  return skins;
}

}  // namespace art
