// A project as it is kept in a file: every layer's pixels, the placed elements with the
// pictures of their own, the colours, opacities, lowering amount and view. Taking it from
// the editor state and putting it back are exact, so a reopened project is the document
// that was saved.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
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

// The document's layers as the file keeps them. The reader finds each by its name in
// the stack, wherever it stands; files of every version use these names.
struct LayerEntry {
  LayerRole Role;
  const char* Name;  // the readable name other editors show
  const char* Src;   // the PNG inside the archive
  int Since = 1;     // the first version of the record whose files hold it
};
inline constexpr std::array<LayerEntry, 8> LayerEntries{{
    {LayerRole::Surround, "lowering surround", "data/lowering-surround.png"},
    {LayerRole::Snapshot, "lowering body", "data/lowering-body.png"},
    {LayerRole::Tint, "tint", "data/tint.png"},
    {LayerRole::Paint, "paint", "data/paint.png"},
    {LayerRole::PaintMask, "paint area", "data/paint-area.png"},
    {LayerRole::Selection, "selection", "data/selection.png"},
    {LayerRole::Photo, "photo", "data/photo.png"},
    {LayerRole::PaintColours, "paint colours", "data/paint-colours.png", 3},
}};
// The record's version this editor writes.
inline constexpr int RecordVersion = 3;
// Since version 2 of the record the photo layer is stored opaque, as other editors must
// show it, and its alpha (255 outside the body) is this hidden layer's.
inline constexpr const char* PhotoAlphaName = "photo alpha";
inline constexpr const char* PhotoAlphaSrc = "data/photo-alpha.png";

// A picture only other editors compose: straight RGBA (QImage::Format_RGBA8888) whose
// top-left pixel lies at (X, Y) of the document.
struct PlacedPicture {
  int32_t X = 0, Y = 0;
  QImage Picture;
};

struct ProjectView {
  float Zoom = 1.0f, FitZoom = 0.0f;
  int32_t ScrollX = 0, ScrollY = 0;
};

// The document's records as the editor holds them, with only the live elements. A file
// keeps neither PlacedLast (the count of the elements tells it) nor the padded size
// (the size tells it), nor an element's OwnPicture (a path of this machine).
struct ProjectDocument : DocumentRecords {
  DocumentRecords& Records() { return *this; }
  const DocumentRecords& Records() const { return *this; }

  // DocWidth x DocHeight x 4 bytes each (red, green, blue, alpha), indexed like LayerEntries.
  std::array<std::vector<uint8_t>, LayerEntries.size()> Layers;
  // Where a layer whose Layers entry is empty is read from, row by row, when the project
  // is packed: saving reads the editor's layers in place instead of copying them.
  std::array<std::function<const uint8_t*(int32_t y)>, LayerEntries.size()> LayerRows;
  // PNG bytes of each element's own picture, empty for catalogue pictures.
  std::vector<QByteArray> OwnPictures;
  ProjectView View;

  // The picture as the editor shows it, for other editors; drawn by the caller, as only
  // the drawing code knows how a textured quad or the lowered body comes out. Neither is
  // read back: the document above is the whole of the project.
  // Element i at full opacity onto nothing, over ElementLayerArea; null when it draws
  // nothing (not in use, no picture, off the document).
  std::vector<PlacedPicture> ElementPictures;
  // The frozen picture shifted down by the lowering, its top gap filled, alpha = the
  // body: what the final view draws. Null unless the editor shows the lowered picture.
  QImage LoweredBody;
  // Row y of the paint as a finish other than CLASSIC shows it (colours finished, alpha
  // the paint's), for the painted body other editors show; none: the paint layer's own.
  std::function<const uint8_t*(int32_t y)> FinishedPaintRows;
  // The scene invented behind the body, drawn between the shifted picture and the
  // surroundings (opaque where invented); null when there is none.
  QImage CleanPlate;
};

// The document pixels element `element` can cover: its quad's bounds, within the document.
QRect ElementLayerArea(const PlacedElement& element, int32_t width, int32_t height);
// The layer name other editors show for an element: its catalogue picture's name, or
// what kind of picture of its own it has; never one of the document layers' names.
std::string ElementLayerName(const PlacedElement& element);

// The document of `state` (which must have one). The layers are not copied: LayerRows
// (and FinishedPaintRows, while the finished paint is made for the state's finish) read
// them from `state`, so the project is packed before the state changes. Own
// pictures are read from their files; one that cannot be read is left out and the
// element keeps its catalogue name.
ProjectDocument TakeProject(const EditorState& state);
// The same without the layers (Layers and LayerRows left empty): what a caller that
// copies the pixels its own way still needs.
ProjectDocument TakeRecords(const EditorState& state);

// Puts a project into `state`: size, layers (sized and filled, not uploaded), elements,
// colours, opacities, finish, lowering and view. storeOwnPicture gets each own picture's PNG and
// returns the file the element's OwnPicture then names. Textures are the caller's.
void ApplyProject(EditorState& state, const ProjectDocument& document,
                  const std::function<std::string(size_t element, const QByteArray& png)>&
                      storeOwnPicture);

// Row y of layer k (DocWidth x 4 bytes): from Layers when it holds the pixels, else from
// where LayerRows reads.
const uint8_t* LayerRow(const ProjectDocument& document, size_t k, int32_t y);

// The saved fields of two elements agree (not their textures nor the own picture's path).
bool SameSavedElement(const PlacedElement& a, const PlacedElement& b);

}  // namespace project
