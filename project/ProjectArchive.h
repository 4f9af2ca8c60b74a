// A project file: OpenRaster's layout (the stored "mimetype" first, stack.xml, one PNG
// per layer under data/, a thumbnail and the merged picture) with the editor's own
// record beside it. Opening checks everything before it hands a document back, so a
// damaged or foreign file changes nothing.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include "ProjectDocument.h"

namespace project {

inline constexpr const char* MimeType = "image/openraster";
inline constexpr int32_t ThumbnailSide = 256;
// The most an entry may unpack to: a layer PNG of the largest document is about
// 16 MiB even when nothing compresses; the XML records are far smaller.
inline constexpr uint64_t MaxPictureEntry = 32ull << 20;
inline constexpr uint64_t MaxRecordEntry = 16ull << 20;

// The archive's bytes. `merged` is the composed picture (the capture); when it is null
// the photo stands in for it.
QByteArray BuildProject(const ProjectDocument& document, const QImage& merged);

struct SaveResult {
  bool Ok = false;
  QString Message;  // the system's reason when not Ok
};
// Through a temporary file beside `path`, which replaces it only when complete.
SaveResult WriteProject(const QString& path, const QByteArray& archive);

struct LoadedProject {
  ProjectError Error = ProjectError::None;
  ProjectDocument Document;
};
LoadedProject ReadProject(const QString& path);

// An archive member name or stack source that stays inside the archive.
bool SafeEntryName(const std::string& name);

}  // namespace project
