#include "ProjectChecks.h"

#include <QStringDecoder>
#include <QXmlStreamReader>
#include <cmath>
#include <unordered_set>

#include "ProjectArchive.h"

namespace project {

namespace {

// Comparisons that a NaN fails.
bool Within(double value, double low, double high) { return value >= low && value <= high; }

// Far beyond any zoom the view reaches, and a scroll position never beyond the
// document's size at that zoom.
inline constexpr double MaxZoom = 64.0, MinZoom = 1.0 / 64;
// Corners may lie off the document, but not where single precision stops counting
// pixels; texture coordinates likewise.
inline constexpr double MaxCoordinate = 1e7;

bool Integral(double value) { return std::isfinite(value) && value == std::floor(value); }

}  // namespace

ProjectError CheckEntries(const std::vector<ZipEntryInfo>& entries) {
  std::unordered_set<std::string> names;
  ProjectError found = ProjectError::None;
  for (const ZipEntryInfo& entry : entries) {
    if (!SafeEntryName(entry.Name)) return ProjectError::UnsafePath;
    if (!names.insert(entry.Name).second) found = ProjectError::Duplicate;
    else if (entry.Size > MaxPictureEntry && found == ProjectError::None) found = ProjectError::TooLarge;
  }
  return found;
}

ProjectError CheckRecordXml(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString decoded = utf8(bytes);
  if (utf8.hasError()) return ProjectError::Unreadable;
  QXmlStreamReader xml(bytes);
  int depth = 0;
  while (!xml.atEnd()) {
    switch (xml.readNext()) {
      // We never write a document type: whatever it declares is meant for mischief.
      case QXmlStreamReader::DTD:
      case QXmlStreamReader::EntityReference: return ProjectError::Foreign;
      case QXmlStreamReader::StartElement:
        // Stopped here, before the reader's own stack of open elements grows with it.
        if (++depth > MaxXmlDepth) return ProjectError::Foreign;
        break;
      case QXmlStreamReader::EndElement: --depth; break;
      default: break;
    }
  }
  return xml.hasError() ? ProjectError::Foreign : ProjectError::None;
}

ProjectError CheckStack(const Stack& stack) {
  for (const StackLayer& layer : stack.Layers) {
    // A layer of another editor may have no picture; one that names a file must name
    // one inside the archive.
    if (!layer.Src.empty() && !SafeEntryName(layer.Src)) return ProjectError::UnsafePath;
    if (!Within(layer.Opacity, 0, 1) || !Integral(layer.X) || !Integral(layer.Y) ||
        !Within(layer.X, 0, stack.Width) || !Within(layer.Y, 0, stack.Height))
      return ProjectError::OutOfRange;
  }
  for (const LayerEntry& entry : LayerEntries) {
    const StackLayer* found = nullptr;
    for (const StackLayer& layer : stack.Layers) {
      if (layer.Name != entry.Name) continue;
      if (found) return ProjectError::Duplicate;
      found = &layer;
    }
    // A layer added since the first version is asked for once the record's version is
    // known; here it is only checked when it is there.
    if (!found && entry.Since > 1) continue;
    if (!found) return ProjectError::MissingLayer;
    if (!SafeEntryName(found->Src)) return ProjectError::UnsafePath;
    // The editor's layers cover the document: one moved would be read back unmoved.
    if (found->X != 0 || found->Y != 0) return ProjectError::OutOfRange;
  }
  // The photo's alpha lies apart since the record's second version; older files have none.
  const StackLayer* alpha = nullptr;
  for (const StackLayer& layer : stack.Layers) {
    if (layer.Name != PhotoAlphaName) continue;
    if (alpha) return ProjectError::Duplicate;
    alpha = &layer;
  }
  if (alpha && (!SafeEntryName(alpha->Src) || alpha->Src.empty())) return ProjectError::UnsafePath;
  if (alpha && (alpha->X != 0 || alpha->Y != 0)) return ProjectError::OutOfRange;
  return ProjectError::None;
}

bool PlainPictureName(const std::string& name) {
  if (name.size() > 255 || name == "." || name == "..") return false;
  for (const unsigned char c : name)
    if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':') return false;
  return true;
}

ProjectError CheckRecordValues(const ProjectDocument& document,
                               const std::vector<std::string>& ownPictureEntries) {
  const ProjectView& view = document.View;
  if (!Within(document.PaintOpacity, 0, 1) || !Within(document.TintOpacity, 0, 1) ||
      !(document.LowerAmount == -1.0f || Within(document.LowerAmount, 0, 1)) ||
      !Within(view.Zoom, MinZoom, MaxZoom) || !Within(view.FitZoom, 0, MaxZoom) ||
      !Within(view.ScrollX, 0, document.DocWidth * MaxZoom) ||
      !Within(view.ScrollY, 0, document.DocHeight * MaxZoom))
    return ProjectError::OutOfRange;
  for (size_t i = 0; i < document.PlacedElements.size(); ++i) {
    const PlacedElement& element = document.PlacedElements[i];
    for (const ElementCorner& corner : element.Corners)
      for (const float value : {corner.X, corner.Y, corner.U, corner.V})
        if (!Within(value, -MaxCoordinate, MaxCoordinate)) return ProjectError::OutOfRange;
    if (!PlainPictureName(element.PictureName)) return ProjectError::UnsafePath;
    // Only the editor's own entry for this element: never a layer, the merged picture
    // or another element's picture, which would be unpacked once for every element.
    if (i < ownPictureEntries.size() && !ownPictureEntries[i].empty() &&
        ownPictureEntries[i] != OwnPictureEntry(i))
      return ProjectError::UnsafePath;
  }
  return ProjectError::None;
}

}  // namespace project
