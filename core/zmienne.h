// The program-wide document and editor state and the records several windows share.
// One EditorState is owned by the application and handed to every window by reference,
// so a test builds its own and nothing hides in globals.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CatalogueRecords.h"
#include "FinishedPaint.h"
#include "PaintFinish.h"
#include "ToolMode.h"
#include "dbuff.h"

class IniFile;
class GLSurface;

// Colour record edited by the colour chooser. Colour is 0x00BBGGRR (red lowest).
struct ColourChoice {
  uint32_t Colour = 0;
  uint8_t HueRed = 0, HueGreen = 0, HueBlue = 0;  // 0,0,0: no hue taken yet
  int32_t HueRow = 0;                              // strip row 0..249 of the hue
  int32_t FieldX = 0, FieldY = 0;                  // picked point in the field, 0..248
  bool operator==(const ColourChoice&) const = default;
};

// Black, picked at the field's bottom-right pixel (black for every hue).
inline constexpr ColourChoice StartColourTemplate{0x000000, 0, 0, 0, 6, 248, 248};
// White, picked at the field's top-left pixel (white for every hue).
inline constexpr ColourChoice ElementColourDefaultTemplate{0xFFFFFF, 0, 0, 0, 6, 0, 0};

// One corner of a placed element's quad: position in document pixels (y down),
// texture coordinate as created. Editing moves X and Y only.
struct ElementCorner {
  float X = 0, Y = 0;
  float U = 0, V = 0;
};
using ElementQuad = std::array<ElementCorner, 4>;

// Element groups: the number is also the group's place in the catalogue.
enum ElementGroup : int32_t {
  GroupRims = 0,
  GroupStickers = 1,
  GroupFogLamps = 2,
  GroupTrimsAndCaptions = 3,
  GroupFuelCaps = 4,
  GroupDoorHandles = 5,
  GroupArchTrims = 6,
};
inline constexpr int32_t ElementGroupCount = 7;
inline constexpr int32_t NoElementGroup = -1;

// Groups 1 and 3 are drawn under the photo's second pass, so they stay on the body.
constexpr bool IsConfinedToBody(int32_t group) {
  return group == GroupStickers || group == GroupTrimsAndCaptions;
}

struct PlacedElement {
  uint8_t InUse = 1;
  int32_t Texture = -1;
  int32_t GreyTexture = -1;  // stickers: the grey variant; others: same as Texture
  uint8_t Alpha = 255;
  int32_t Group = 0;
  ColourChoice Colour = ElementColourDefaultTemplate;
  ElementQuad Corners{};
  // Where the picture came from, so that a saved project can find it again: the
  // catalogue picture's name within the group's catalogue, or, for pictures made in the
  // editor (captions, dropped stickers), a PNG file of the element's own.
  std::string PictureName;
  std::string OwnPicture;
};

// What each document layer holds; also the order the main window creates them in.
enum class LayerRole {
  Photo,      // the accepted photo; alpha = 255 - selection (outside the body)
  Selection,  // alpha = the car body outline
  Snapshot,   // frozen composition; alpha = the body
  Surround,   // frozen composition; alpha = 255 - body, eroded and feathered
  Tint,       // tint colour where the tint was applied
  PaintMask,  // alpha = area the paint is limited to
  Paint,      // the repainted body; alpha = painted strength
  // The colour each painted pixel was painted with, blended stroke over stroke as the
  // paint is; alpha 255 where the brush ever wrote. Never drawn: the finishes read it,
  // as the paint layer's own colours lose the chosen colour where they clamp.
  PaintColours,
};
inline constexpr std::array<LayerRole, 8> LayerCreationOrder{
    LayerRole::Photo,    LayerRole::Selection, LayerRole::Snapshot, LayerRole::Surround,
    LayerRole::Tint,     LayerRole::PaintMask, LayerRole::Paint,    LayerRole::PaintColours};
// "X2" releases them in this order.
inline constexpr std::array<LayerRole, 8> LayerReleaseOrder{
    LayerRole::Selection, LayerRole::Snapshot,  LayerRole::Surround, LayerRole::Photo,
    LayerRole::Tint,      LayerRole::PaintMask, LayerRole::Paint,    LayerRole::PaintColours};

// The soft round brush of the paint tools: a square of coverage cells, one document pixel
// each, drawn and used by the brush module.
struct TBrush {
  static constexpr int32_t DefaultSide = 128;  // the editor's brush: 16384 cells

  int32_t Width = DefaultSide;   // cells across
  int32_t Height = DefaultSide;  // cells down
  std::vector<uint8_t> BrushCells = std::vector<uint8_t>(DefaultSide * DefaultSide, 0);  // row-major, 0..255

  uint8_t Cell(int32_t x, int32_t y) const { return BrushCells[static_cast<size_t>(y) * Width + x]; }
};

struct EditorState {
  EditorState() = default;
  EditorState(const EditorState&) = delete;
  EditorState& operator=(const EditorState&) = delete;

  // Document and view
  int32_t DocWidth = 0, DocHeight = 0;
  float Zoom = 1.0f;
  float FitZoom = 0.0f;
  float ZoomStep = 0.0f;
  int32_t ScrollX = 0, ScrollY = 0;
  int32_t ScrollRangeX = 0, ScrollRangeY = 0;
  float ViewOffsetX = 0.0f, ViewOffsetY = 0.0f;
  int32_t ViewWidth = 895, ViewHeight = 581;  // the picture panel's size
  int32_t MouseX = 0, MouseY = 0;
  bool MouseIsDown = false;

  // Tools
  model::ToolMode ToolMode = model::ToolMode::ModeNone;
  int32_t OutlineSubtract = 0;
  std::string CurrentGroup;  // "ZDJECIE" once the main window is built
  int32_t ActiveElementGroup = 0;

  // Placed elements
  std::vector<PlacedElement> PlacedElements;
  int32_t PlacedLast = -1;
  int32_t SelectedElement = -1;
  int32_t SelectedCorner = 0;
  ElementQuad DragCorners{};
  float RotateStartAngle = 0.0f;

  // Outline
  struct OutlinePoint {
    int32_t x = 0, y = 0;
  };
  std::array<OutlinePoint, 1002> OutlinePoints{};
  int32_t OutlineCount = 0;
  bool OutlineClosed = true;
  TBuffor_Rysowania* OutlineTarget = nullptr;
  bool OutlineAlphaOnly = false;
  // 2048 x 2048 bytes for the outline rasteriser, allocated on first use so that a state
  // that never fills an outline (most tests' states) costs little.
  std::vector<uint8_t>& OutlineScratch();
  bool OutlineScratchAllocated() const { return !outlineScratch_.empty(); }
  // The box a find tool is dragging or searching in, corner to corner in document pixels.
  bool FindBoxShown = false;
  OutlinePoint FindBoxFrom{}, FindBoxTo{};

  // Brush, paint and tint
  bool PaintMaskActive = false;
  TBrush Brush;
  int32_t BrushSize = 50;
  float BrushSoftness = 1.0f;
  float TintOpacity = 0.0f, PaintOpacity = 0.0f;
  ColourChoice TintColour{0, 0, 0, 0, 0, 0, 0};
  ColourChoice PaintColour{0, 0, 0, 0, 0, 0, 0};
  ColourChoice StartColour{0, 0, 0, 0, 0, 0, 0};
  ColourChoice ElementColourDefault{0, 0, 0, 0, 0, 0, 0};
  ColourChoice* ChooserColour = nullptr;
  std::function<void()> PickerDone;

  // Lowering and capture
  float LowerAmount = 0.0f;
  bool ShowingBefore = false;  // the accepted photo alone is shown while a key is held
  bool LowerMaskDirty = false;
  bool Capturing = false;

  // Rendering
  std::array<int32_t, 4> BackdropTextures{-1, -1, -1, -1};
  int32_t LayerPaddedWidth = -1, LayerPaddedHeight = -1;
  // The tiles stay without textures until InitGL puts them on the card; the work plane is
  // allocated by the first layer operation that needs it.
  LayerUnit LayerShared{{}, &LayerPaddedWidth, &LayerPaddedHeight};
  TBuffor_Rysowania PhotoLayer{LayerShared}, SelectionMask{LayerShared}, TintLayer{LayerShared},
      PaintMask{LayerShared}, PaintLayer{LayerShared}, SnapshotLayer{LayerShared},
      SurroundLayer{LayerShared};
  // Paint finishes and film grades, choices beside the designed paint and tint (both
  // document records, kept by undo and the project file): how the paint is composed,
  // and whether the tint is window film whose grade (its VLT) is 1 - TintOpacity.
  PaintFinish Finish = PaintFinish::Classic;
  bool TintGraded = false;
  // A layer of the document that is never drawn, so it has no textures.
  LayerUnit UntexturedShared{{}, &LayerPaddedWidth, &LayerPaddedHeight};
  TBuffor_Rysowania PaintColourLayer{UntexturedShared};
  // Derived each tick from the layers above; not document data.
  FinishedPaint Finished{LayerShared};
  GLSurface* GLWindowHandle = nullptr;   // the surface the context draws into
  void* GLDeviceContext = nullptr;       // what PresentView swaps: the same surface here
  void* GLRenderContext = nullptr;       // the one rendering context

  // Catalogue and chooser
  std::vector<CatalogueGroup> Catalogue;
  int32_t ChooserFrameStyle = 1;

  // Files
  std::string PictureFileName;
  std::string AppDir;  // program folder, always ending with '/'
  std::shared_ptr<IniFile> LangFile;

  // Music
  void* AudioDevice = nullptr;
  void* CurrentTrack = nullptr;
  float Volume = 0.0f;
  int32_t TrackIndex = -1;
  bool MusicStopped = false;

  // Shutdown
  int32_t FadeCounter = 100;

  TBuffor_Rysowania& Layer(LayerRole role);
  const TBuffor_Rysowania& Layer(LayerRole role) const {
    return const_cast<EditorState*>(this)->Layer(role);
  }

 private:
  std::vector<uint8_t> outlineScratch_;
};

// Sets the two colour templates; the main window does this once while it is built.
void SetColourTemplates(EditorState& state);

// Panel pixel <-> document point, with the state's zoom, offsets and scroll.
struct PointF {
  float x = 0, y = 0;
};
PointF DocumentToPanel(const EditorState& state, float docX, float docY);
PointF PanelToDocument(const EditorState& state, float panelX, float panelY);
