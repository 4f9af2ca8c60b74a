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
// picture entry or an empty name. False when the record is not one this editor wrote.
bool ParseOwnRecord(const QByteArray& xml, ProjectDocument& document,
                    std::vector<std::string>& ownPictureEntries);

}  // namespace project
