// A project as it is kept in a file: every layer's pixels, the placed elements with the
// pictures of their own, the colours, opacities, lowering amount and view. Taking it from
// the editor state and putting it back are exact, so a reopened project is the document
// that was saved.
#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "zmienne.h"

namespace project {

// What can be wrong with a project file. Each has its message in the language files.
enum class ProjectError {
  None,
  Unreadable,    // not a zip archive, or an entry that cannot be read back
  Foreign,       // an OpenRaster file, but not one this editor wrote
  MissingLayer,  // stack.xml or the archive lacks one of the document's layers
  WrongSize,     // a layer or the document has a size other than the project states
  TooLarge,      // an entry would unpack beyond what a document can need
  UnsafePath,    // an entry name or source path leaving the archive ("..", absolute)
  Duplicate,     // an entry or one of the document's layers named twice
  OutOfRange,    // a value no document has: an offset, opacity, zoom or corner
};

// The layers in the order the file's stack lists them, top first: a viewer that does not
// know the masks shows the photo with the paint and tint over it.
struct LayerEntry {
  LayerRole Role;
  const char* Name;  // the readable name other editors show
  const char* Src;   // the PNG inside the archive
  bool Visible;
};
inline constexpr std::array<LayerEntry, 7> LayerEntries{{
    {LayerRole::Surround, "lowering surround", "data/lowering-surround.png", false},
    {LayerRole::Snapshot, "lowering body", "data/lowering-body.png", false},
    {LayerRole::Tint, "tint", "data/tint.png", true},
    {LayerRole::Paint, "paint", "data/paint.png", true},
    {LayerRole::PaintMask, "paint area", "data/paint-area.png", false},
    {LayerRole::Selection, "selection", "data/selection.png", false},
    {LayerRole::Photo, "photo", "data/photo.png", true},
}};

struct ProjectView {
  float Zoom = 1.0f, FitZoom = 0.0f;
  int32_t ScrollX = 0, ScrollY = 0;
};

struct ProjectDocument {
  int32_t Width = 0, Height = 0;
  // Width x Height x 4 bytes each (red, green, blue, alpha), indexed like LayerEntries.
  std::array<std::vector<uint8_t>, LayerEntries.size()> Layers;
  // Where a layer whose Layers entry is empty is read from, row by row, when the project
  // is packed: saving reads the editor's layers in place instead of copying them.
  std::array<std::function<const uint8_t*(int32_t y)>, LayerEntries.size()> LayerRows;
  // The live elements; OwnPicture is not kept in the file (a path of this machine).
  std::vector<PlacedElement> Elements;
  // PNG bytes of each element's own picture, empty for catalogue pictures.
  std::vector<QByteArray> OwnPictures;
  ColourChoice PaintColour, TintColour;
  float PaintOpacity = 0.0f, TintOpacity = 0.0f;
  float LowerAmount = 0.0f;
  bool LowerMaskDirty = false;
  bool PaintMaskActive = false;
  ProjectView View;
};

// The document of `state` (which must have one). The layers are not copied: LayerRows
// reads them from `state`, so the project is packed before the state changes. Own
// pictures are read from their files; one that cannot be read is left out and the
// element keeps its catalogue name.
ProjectDocument TakeProject(const EditorState& state);

// Puts a project into `state`: size, layers (sized and filled, not uploaded), elements,
// colours, opacities, lowering and view. storeOwnPicture gets each own picture's PNG and
// returns the file the element's OwnPicture then names. Textures are the caller's.
void ApplyProject(EditorState& state, const ProjectDocument& document,
                  const std::function<std::string(size_t element, const QByteArray& png)>&
                      storeOwnPicture);

// Row y of layer k (Width x 4 bytes): from Layers when it holds the pixels, else from
// where LayerRows reads.
const uint8_t* LayerRow(const ProjectDocument& document, size_t k, int32_t y);

// The saved fields of two elements agree (not their textures nor the own picture's path).
bool SameSavedElement(const PlacedElement& a, const PlacedElement& b);

}  // namespace project
