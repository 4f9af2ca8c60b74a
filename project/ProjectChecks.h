// What a project file must be before any of it is believed: a file from anywhere may
// have been made to exhaust memory, to reach outside the archive or to put values into
// the editor that no document can have. Each check names the reason the user is told.
#pragma once

#include <QByteArray>
#include <string>
#include <vector>

#include "ProjectDocument.h"
#include "ProjectXml.h"
#include "ZipArchive.h"

namespace project {

// Our records are three elements deep; a little room for editors that wrap them.
inline constexpr int MaxXmlDepth = 16;
// Pictures placed by the user are reduced to at most this on a side before they are
// kept; the largest caption is far smaller.
inline constexpr uint32_t MaxOwnPictureSide = 4096;
// All own pictures of a project together, packed: far beyond a document full of
// stickers, far below what would strain the memory.
inline constexpr uint64_t MaxOwnPicturesTotal = 256ull << 20;

// Every entry's name stays inside the archive, no name comes twice (two readers would
// see two different files) and none states a size beyond the largest picture.
ProjectError CheckEntries(const std::vector<ZipEntryInfo>& entries);

// Well-formed UTF-8 XML without a document type (no entities to expand, none to fetch
// from elsewhere) and without nesting beyond MaxXmlDepth.
ProjectError CheckRecordXml(const QByteArray& xml);

// Each layer every version of the document has is in the stack exactly once, at the
// origin (a later one at most once, at the origin); every
// layer's source stays in the archive, its offset on the document and its opacity in
// 0..1. Layers of other names are left to other editors.
ProjectError CheckStack(const Stack& stack);

// The record's values are ones the editor can have made: opacities in 0..1, a lowering
// amount in 0..1 (or -1, not prepared), a zoom and scroll position the view can show,
// finite corners, catalogue names that are plain names, and each element's own picture
// in the entry the editor gives it.
ProjectError CheckRecordValues(const ProjectDocument& document,
                               const std::vector<std::string>& ownPictureEntries);

// A catalogue picture's name: a file name of the catalogue's, never a path.
bool PlainPictureName(const std::string& name);

}  // namespace project
