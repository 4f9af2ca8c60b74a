// The document: its size, its layers and the records that describe what lies on them
// (placed elements, colours, opacities, the paint finish and film grade, the lowering).
// Undo and the project file copy the records whole; the layers' pixels go tile by tile.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "FinishedPaint.h"
#include "PaintFinish.h"
#include "dbuff.h"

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
  // Drawn in the photo's light where it stands (stickers and captions at the paint's full
  // resolution), or in its picture's own colours as everything was before this choice
  // existed. Parts placed from now on take the light; a record that does not say is off.
  bool MatchLight = false;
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

// Everything of the document but its layers' pixels: the small values an undo step and a
// project copy whole. A field added here is kept by every undo step from then on.
struct DocumentRecords {
  int32_t DocWidth = 0, DocHeight = 0;  // 0: no document
  // The document size rounded up to whole tiles. Closing the picture empties the
  // document without freeing its layers; its undo brings both sizes back.
  int32_t LayerPaddedWidth = -1, LayerPaddedHeight = -1;
  // Entries 0 .. PlacedLast are the live elements, in creation order.
  std::vector<PlacedElement> PlacedElements;
  int32_t PlacedLast = -1;
  float TintOpacity = 0.0f, PaintOpacity = 0.0f;
  ColourChoice TintColour{0, 0, 0, 0, 0, 0, 0};
  ColourChoice PaintColour{0, 0, 0, 0, 0, 0, 0};
  bool PaintMaskActive = false;
  float LowerAmount = 0.0f;  // 0..1; -1: not prepared
  bool LowerMaskDirty = false;
  // Paint finishes and film grades, choices beside the designed paint and tint: how the
  // paint is composed, and whether the tint is window film whose grade (its VLT) is
  // 1 - TintOpacity.
  PaintFinish Finish = PaintFinish::Classic;
  bool TintGraded = false;
};

struct DocumentState : DocumentRecords {
  DocumentState() = default;
  // The layers keep pointers to the padded size, so the document stays where it is.
  DocumentState(const DocumentState&) = delete;
  DocumentState& operator=(const DocumentState&) = delete;

  DocumentRecords& Records() { return *this; }
  const DocumentRecords& Records() const { return *this; }

  // The tiles stay without textures until InitGL puts them on the card; the work plane is
  // allocated by the first layer operation that needs it.
  LayerUnit LayerShared{{}, &LayerPaddedWidth, &LayerPaddedHeight};
  TBuffor_Rysowania PhotoLayer{LayerShared}, SelectionMask{LayerShared}, TintLayer{LayerShared},
      PaintMask{LayerShared}, PaintLayer{LayerShared}, SnapshotLayer{LayerShared},
      SurroundLayer{LayerShared};
  // A layer of the document that is never drawn, so it has no textures.
  LayerUnit UntexturedShared{{}, &LayerPaddedWidth, &LayerPaddedHeight};
  TBuffor_Rysowania PaintColourLayer{UntexturedShared};
  // Behind the lowered body: the surroundings carried on where the body was, alpha 255
  // where invented. Made from SnapshotLayer's colours and SurroundLayer's alpha (see
  // lowering::RefreshPlate), so it is not one of the document's layers and not among its
  // records: never saved, never undone. CleanPlateSource fingerprints what it was made
  // from; 0: there is none.
  TBuffor_Rysowania CleanPlate{LayerShared};
  uint64_t CleanPlateSource = 0;

  TBuffor_Rysowania& Layer(LayerRole role);
  const TBuffor_Rysowania& Layer(LayerRole role) const {
    return const_cast<DocumentState*>(this)->Layer(role);
  }

  // The photo's light on the card beside the layers' tiles, which elements that match it
  // sample: textures of the panel's context, made again whenever the photo's textures
  // change. Derived from the photo, so neither undo nor the project file keeps it.
  struct PhotoLightTextures {
    int32_t Cells = -1, PrintedCells = -1, Lightness = -1;  // texture names, -1 none yet
    uint64_t PhotoRevision = UINT64_MAX;  // the photo layer's Revision they show
    int32_t DocWidth = 0, DocHeight = 0;  // the document they were made for
    int32_t Width = 0, Height = 0;        // document pixels covered; 0: no light to match
    int32_t CellSize = 1, CellsAcross = 0, CellsDown = 0;
  } PhotoLight;

  // The paint as a finish other than CLASSIC shows it, made again between frames where
  // the layers it is made from changed. Derived, so neither undo nor the project file
  // keeps it.
  FinishedPaint Finished{LayerShared};
};
