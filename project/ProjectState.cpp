/*
 * Moves a project between the live editor state and a ProjectDocument. Saving goes through
 * TakeRecords, which copies the values and reads the elements' own pictures; TakeProject then adds
 * row readers that point into the state's layers. Loading runs the other way: ApplyProject sizes
 * the state's layers, then fills them through LayerRow, which hides whether a row is held or read
 * in place. The remaining functions work out an element's area and layer name and compare saved
 * elements.
 */
#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "ProjectDocument.h"

namespace project {

namespace {

// PlacedLast is an index, so -1 gives 0 elements; the clamp also keeps a stale index, say 9 with 4
// elements, at 4.
int32_t LiveCount(const EditorState& state) {
  return std::clamp(state.Doc.PlacedLast + 1, 0, static_cast<int32_t>(state.Doc.PlacedElements.size()));
}

bool SameColour(const ColourChoice& a, const ColourChoice& b) {
  return a.Colour == b.Colour && a.HueRed == b.HueRed && a.HueGreen == b.HueGreen &&
         a.HueBlue == b.HueBlue && a.HueRow == b.HueRow && a.FieldX == b.FieldX &&
         a.FieldY == b.FieldY;
}

}  // namespace

ProjectDocument TakeProject(const EditorState& state) {
  ProjectDocument document = TakeRecords(state);
  for (size_t k = 0; k < LayerEntries.size(); ++k) {
    const TBuffor_Rysowania& layer = state.Doc.Layer(LayerEntries[k].Role);
    // A larger layer will do, since only the first DocWidth pixels of a row are used; a smaller
    // one would be read past its end.
    if (!layer.IsEmpty() && layer.Width >= state.Doc.DocWidth && layer.Height >= state.Doc.DocHeight) {
      // The capture refers to the buffer inside `state`, not to the loop's variable, so it stays
      // usable after this pass for as long as `state` does.
      document.LayerRows[k] = [&layer](int32_t y) { return layer.Pixel(0, y); };
    } else {
      // A layer never sized (the lowering layers before any lowering) is transparent.
      document.Layers[k].assign(static_cast<size_t>(state.Doc.DocWidth) * 4 * state.Doc.DocHeight, 0);
    }
  }
  const TBuffor_Rysowania& finished = state.Doc.Finished.Picture;
  if (state.Doc.Finished.Shows(state.Doc.Finish, state.Doc.DocWidth, state.Doc.DocHeight))
    document.FinishedPaintRows = [&finished](int32_t y) { return finished.Pixel(0, y); };
  return document;
}

ProjectDocument TakeRecords(const EditorState& state) {
  ProjectDocument document;
  document.Records() = state.Doc.Records();
  const int32_t live = LiveCount(state);
  document.PlacedElements.resize(live);
  document.PlacedLast = live - 1;
  document.OwnPictures.resize(document.PlacedElements.size());
  for (size_t i = 0; i < document.PlacedElements.size(); ++i) {
    PlacedElement& element = document.PlacedElements[i];
    if (!element.OwnPicture.empty()) {
      QFile file(QString::fromStdString(element.OwnPicture));
      // A failed open leaves the entry empty, which ApplyProject takes as no picture of its own.
      if (file.open(QIODevice::ReadOnly)) document.OwnPictures[i] = file.readAll();
    }
    element.OwnPicture.clear();
  }
  document.View = {state.View.Zoom, state.View.FitZoom, state.View.ScrollX, state.View.ScrollY};
  return document;
}

void ApplyProject(EditorState& state, const ProjectDocument& document,
                  const std::function<std::string(size_t, const QByteArray&)>& storeOwnPicture) {
  // The padded size follows from sizing the layers, and a file holds no PlacedLast.
  state.Doc.Records() = document.Records();
  state.Doc.PlacedLast = static_cast<int32_t>(document.PlacedElements.size()) - 1;
  const size_t rowBytes = static_cast<size_t>(document.DocWidth) * 4;
  for (size_t k = 0; k < LayerEntries.size(); ++k) {
    TBuffor_Rysowania& layer = state.Doc.Layer(LayerEntries[k].Role);
    // Sizing comes before any row is written, so the document's rows must not be read from this
    // same state.
    layer.SetSize(document.DocWidth, document.DocHeight);
    for (int32_t y = 0; y < document.DocHeight; ++y)
      std::memcpy(layer.Pixel(0, y), LayerRow(document, k, y), rowBytes);
  }
  // The old index would point into the replaced elements.
  state.Tools.SelectedElement = -1;
  for (size_t i = 0; i < state.Doc.PlacedElements.size(); ++i) {
    PlacedElement& element = state.Doc.PlacedElements[i];
    element.OwnPicture.clear();
    if (i < document.OwnPictures.size() && !document.OwnPictures[i].isEmpty() && storeOwnPicture)
      element.OwnPicture = storeOwnPicture(i, document.OwnPictures[i]);
  }
  // The panel's size and the ranges are this machine's: the view is kept within them
  // once the project is open.
  state.View.Zoom = document.View.Zoom;
  state.View.FitZoom = document.View.FitZoom;
  state.View.ScrollX = document.View.ScrollX;
  state.View.ScrollY = document.View.ScrollY;
}

// Needs either pixels in Layers[k] or a reader in LayerRows[k]; a document straight from
// TakeRecords has neither, and calling the empty function throws. At width 100, row 3 starts at
// byte 1200.
const uint8_t* LayerRow(const ProjectDocument& document, size_t k, int32_t y) {
  if (!document.Layers[k].empty())
    return document.Layers[k].data() + static_cast<size_t>(document.DocWidth) * 4 * y;
  return document.LayerRows[k](y);
}

QRect ElementLayerArea(const PlacedElement& element, int32_t width, int32_t height) {
  double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  for (const ElementCorner& corner : element.Corners) {
    if (!std::isfinite(corner.X) || !std::isfinite(corner.Y)) return {};
    minX = std::min(minX, double{corner.X}), maxX = std::max(maxX, double{corner.X});
    minY = std::min(minY, double{corner.Y}), maxY = std::max(maxY, double{corner.Y});
  }
  // A pixel is drawn when its centre is inside; one pixel more on each side costs little
  // and leaves the rasteriser's rounding no way out.
  const double left = std::max(std::floor(minX) - 1, 0.0), top = std::max(std::floor(minY) - 1, 0.0);
  // Corners from 10.3 to 20.6 give left 9 and right 22, a width of 13. Clipping is done in double,
  // so the casts below only see values within the document.
  const double right = std::min(std::ceil(maxX) + 1, static_cast<double>(width));
  const double bottom = std::min(std::ceil(maxY) + 1, static_cast<double>(height));
  if (right <= left || bottom <= top) return {};
  return QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
               static_cast<int>(bottom - top));
}

std::string ElementLayerName(const PlacedElement& element) {
  std::string name = element.PictureName;
  if (name.empty()) name = element.Group == GroupTrimsAndCaptions ? "caption" : "sticker";
  // CheckStack refuses a stack that names a document layer twice, so a picture called "paint"
  // becomes "paint (element)".
  for (const LayerEntry& entry : LayerEntries)
    if (name == entry.Name) name += " (element)";
  if (name == PhotoAlphaName) name += " (element)";
  return name;
}

bool SameSavedElement(const PlacedElement& a, const PlacedElement& b) {
  if (a.InUse != b.InUse || a.Alpha != b.Alpha || a.Group != b.Group || a.MatchLight != b.MatchLight ||
      !SameColour(a.Colour, b.Colour) || a.PictureName != b.PictureName)
    return false;
  // Corners are compared by position and exactly: the same quad listed from another corner counts
  // as different.
  for (size_t c = 0; c < a.Corners.size(); ++c) {
    const ElementCorner &p = a.Corners[c], &q = b.Corners[c];
    if (p.X != q.X || p.Y != q.Y || p.U != q.U || p.V != q.V) return false;
  }
  return true;
}

}  // namespace project
