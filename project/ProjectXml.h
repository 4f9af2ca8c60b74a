// The two XML files of a project: OpenRaster's stack.xml, which other editors read,
// and the editor's own record of everything a stack cannot say.
#pragma once

#include <QByteArray>
#include <optional>
#include <string>
#include <vector>

#include "ProjectDocument.h"

namespace project {

inline constexpr const char* StackEntry = "stack.xml";
inline constexpr const char* OwnRecordEntry = "restyler/project.xml";
// The own picture of element i inside the archive.
std::string OwnPictureEntry(size_t element);

// Where the pixels of one layer of the stack come from.
enum class LayerSource {
  Document,        // LayerEntries[Index] as it is
  OpaquePhoto,     // the photo's colours, opaque
  PhotoAlpha,      // the photo's alpha on black
  PaintedBody,     // the paint where the photo lets it show (on the body)
  Element,         // ElementPictures[Index], kept to the body when its group is
  LoweredPicture,  // LoweredBody, opaque
  LoweredBody,     // LoweredBody as it is
  CleanPlate,      // CleanPlate as it is
};
struct StackEntryOut {
  LayerSource Source;
  size_t Index = 0;
  std::string Name, Src;
  int32_t X = 0, Y = 0;
  float Opacity = 1.0f;
};
// The stack as written, each part top first. Composed with plain source-over it is the
// picture the editor shows: the lowered final view as a group of its own over
// everything when it is shown; then the photo with the paint, tint and elements in the
// editor's drawing order; at the bottom the working layers the editor reads back, in a
// hidden group.
struct StackLayout {
  std::vector<StackEntryOut> Lowering, Picture, Working;
};
StackLayout LayoutOf(const ProjectDocument& document);

QByteArray WriteStackXml(const ProjectDocument& document);

struct StackLayer {
  std::string Name, Src;
  // As written; NaN when the attribute is there but no number. Absent: 0, 0 and 1.
  double X = 0, Y = 0, Opacity = 1;
};
struct Stack {
  int32_t Width = 0, Height = 0;
  std::vector<StackLayer> Layers;
};
// Nullopt when it is not an OpenRaster stack (not XML, no image element, no size).
std::optional<Stack> ParseStackXml(const QByteArray& xml);

// Everything but the layers' pixels and the own pictures' bytes; an element with an own
// picture names its entry.
QByteArray WriteOwnRecord(const ProjectDocument& document);
// Fills all but Layers and OwnPictures' bytes; ownPictureEntries gets each element's
// picture entry or an empty name; version gets the record's version (1: the photo layer
// holds its own alpha; 2: the alpha is PhotoAlphaName's; 3: the paint colours and the
// finish are kept). False when the record is not one this editor wrote.
bool ParseOwnRecord(const QByteArray& xml, ProjectDocument& document,
                    std::vector<std::string>& ownPictureEntries, int* version = nullptr);

}  // namespace project
