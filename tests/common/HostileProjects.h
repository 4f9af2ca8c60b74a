// Project files made to do harm, each made from a good project that the test saved:
// names that climb out of the archive, sizes that exhaust memory, XML that expands or
// nests without end, values no document has, and elements that name pictures that are
// not their own. Each comes with the reason the reader must refuse it for.
//
// The good project must hold an element with a catalogue picture first and at least two
// with pictures of their own after it.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <zlib.h>
#include <functional>
#include <string>
#include <vector>

#include "ProjectArchive.h"
#include "ProjectDocument.h"
#include "ProjectXml.h"
#include "ZipArchive.h"

namespace hostile {

using project::ProjectError;
using project::ZipEntryOut;
using Entries = std::vector<ZipEntryOut>;

// A case whose Expected is None is a control: the reader must accept that file. Any other value is
// the exact reason the refusal must give, so a refusal for a different reason does not count as a
// pass.
struct Case {
  std::string What;
  QByteArray Bytes;  // the whole file
  ProjectError Expected;
};

// Unpacks the archive into entries that can be edited and packed again with BuildZip. ZipReader
// opens a path, so the bytes first go to `scratch`, whose previous content is lost. Entries keep
// their archive order.
inline Entries EntriesOf(const QByteArray& archive, const QString& scratch) {
  QFile file(scratch);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(archive);
  // Closed before reading, so that buffered bytes are on disk when ZipReader opens the same path.
  file.close();
  project::ZipReader zip;
  EXPECT_TRUE(zip.Open(scratch));
  Entries entries;
  for (size_t i = 0; i < zip.Entries().size(); ++i) {
    // The last field is the inverse of Stored: an entry that was compressed is compressed again on
    // repacking, and a stored one stays stored.
    ZipEntryOut entry{zip.Entries()[i].Name, {}, !zip.Entries()[i].Stored};
    // The cap is 64 MiB (64 x 1048576 bytes) for each entry. A failed read marks the test as
    // failed but the loop goes on.
    EXPECT_EQ(zip.Extract(i, 64 << 20, entry.Data), project::ZipReader::Read::Ok);
    entries.push_back(entry);
  }
  return entries;
}

// The reference points into `entries`, so it must not be kept across a push_back or an erase. The
// first entry of that name wins.
inline ZipEntryOut& Named(Entries& entries, const std::string& name) {
  for (ZipEntryOut& entry : entries)
    if (entry.Name == name) return entry;
  ADD_FAILURE() << "the good project has no entry " << name;
  // A missing name still needs something to refer to: the caller then edits this shared object,
  // the test fails with a message instead of crashing, and the archive stays as it was.
  static ZipEntryOut none;
  return none;
}

// The value of `attribute` in the first tag that starts with `tagStart` (for example
// "<paint " or "<layer name=\"photo\""), replaced or added.
inline void SetAttribute(QByteArray& xml, const QByteArray& tagStart, const QByteArray& attribute,
                         const QByteArray& value) {
  // The first match counts, so `tagStart` must be specific: the space in "<element " keeps it from
  // matching "<elements". When nothing matches, ASSERT leaves only this helper and the caller
  // carries on with unchanged XML.
  const qsizetype tag = xml.indexOf(tagStart);
  ASSERT_GE(tag, 0) << tagStart.constData();
  const qsizetype end = xml.indexOf('>', tag);
  // The leading space makes the key match a whole attribute name: looking for x does not stop at
  // scroll-x. It also relies on attributes being written with double quotes and no spaces around
  // the equals sign.
  const QByteArray key = ' ' + attribute + "=\"";
  const qsizetype at = xml.indexOf(key, tag);
  // A match beyond `end` belongs to a later tag, which means this tag lacks the attribute.
  if (at >= 0 && at < end) {
    const qsizetype from = at + key.size();
    // The value goes in as raw bytes, without escaping. The entity and UTF-8 cases depend on that:
    // "&l9;" must stay a reference.
    xml.replace(from, xml.indexOf('"', from) - from, value);
  } else {
    // In a self-closing tag the attribute goes before the slash: for "<tint/>" `end` is 6, the
    // slash is at 5, and the text is inserted at 5.
    const qsizetype close = xml[end - 1] == '/' ? end - 1 : end;
    xml.insert(close, key + value + '"');
  }
}

// The whole tag that starts with `tagStart`, for copying it elsewhere.
inline QByteArray Tag(const QByteArray& xml, const QByteArray& tagStart) {
  const qsizetype tag = xml.indexOf(tagStart);
  EXPECT_GE(tag, 0) << tagStart.constData();
  // ASSERT cannot be used in a function that returns a value, hence EXPECT and a return by hand.
  if (tag < 0) return {};
  return xml.mid(tag, xml.indexOf('>', tag) - tag + 1);
}

// Inserted right after the first tag that starts with `tagStart`.
inline void InsertAfter(QByteArray& xml, const QByteArray& tagStart, const QByteArray& text) {
  // The text becomes the first child of the tag, provided the tag is not self-closing.
  const qsizetype tag = xml.indexOf(tagStart);
  ASSERT_GE(tag, 0) << tagStart.constData();
  xml.insert(xml.indexOf('>', tag) + 1, text);
}

// A document type before the root element.
inline void WithDoctype(QByteArray& xml, const QByteArray& root, const QByteArray& subset) {
  // The insertion point is the root tag and not the start of the text, because an XML declaration
  // must stay ahead of the document type.
  const qsizetype start = xml.indexOf("<" + root);
  ASSERT_GE(start, 0);
  xml.insert(start, "<!DOCTYPE " + root + " [" + subset + "]>\n");
}

// Each level refers ten times to the one below, so l1 is 10 copies of "lol" and l9 is 10^9 copies,
// 3 billion characters, from about half a kilobyte of text. Nothing expands until the document
// refers to &l9;.
inline QByteArray BillionLaughs() {
  QByteArray subset = "<!ENTITY l0 \"lol\">";
  for (int level = 1; level <= 9; ++level) {
    subset += "<!ENTITY l" + QByteArray::number(level) + " \"";
    for (int i = 0; i < 10; ++i) subset += "&l" + QByteArray::number(level - 1) + ";";
    subset += "\">";
  }
  return subset;
}

// The tags balance, so the XML is well formed and depth is its only peculiarity. A depth of one
// million makes 7 MB of text, at 3 + 4 bytes a level.
inline QByteArray DeepNesting(int depth) {
  QByteArray open, close;
  for (int i = 0; i < depth; ++i) open += "<g>";
  for (int i = 0; i < depth; ++i) close += "</g>";
  return open + close;
}

inline QByteArray PngOf(const QImage& picture) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  return bytes;
}

// Overwrites four bytes in place, which must already exist. PNG stores numbers with the high byte
// first, zip with the low byte first: 100 becomes 00 00 00 64 or 64 00 00 00.
inline void PutWord(QByteArray& bytes, qsizetype at, uint32_t value, bool bigEndian) {
  for (int i = 0; i < 4; ++i)
    bytes[at + i] = static_cast<char>(value >> (bigEndian ? 24 - 8 * i : 8 * i));
}

// A PNG that states a size of its own in its header (its checksum made right again, so
// that only the size is wrong) and carries a few rows of nothing.
inline QByteArray PngStating(uint32_t width, uint32_t height) {
  // A PNG opens with an 8-byte signature and a 4-byte chunk length, so the header chunk's type is
  // at 12, width at 16 and height at 20. The checksum covers type and data, 4 + 13 = 17 bytes, and
  // sits at 12 + 17 = 29. It must be computed after both sizes are written.
  QByteArray png = PngOf(QImage(16, 16, QImage::Format_ARGB32));
  PutWord(png, 16, width, true);
  PutWord(png, 20, height, true);
  const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png.constData() + 12), 17);
  PutWord(png, 29, static_cast<uint32_t>(crc), true);
  return png;
}

// The stated unpacked size of `name`, in its local header and in the central directory,
// as a hostile packer would write it.
inline void StateSize(QByteArray& archive, const QByteArray& name, uint32_t size) {
  int patched = 0;
  // Looks at each "PK" in the bytes, since the letters can also turn up inside packed data; only
  // the two header signatures are taken further.
  for (qsizetype at = 0; (at = archive.indexOf("PK", at)) >= 0; ++at) {
    const bool local = archive.mid(at, 4) == QByteArray("PK\x03\x04", 4);
    const bool central = archive.mid(at, 4) == QByteArray("PK\x01\x02", 4);
    if (!local && !central) continue;
    // The name follows the fixed part of the header, 30 bytes in a local header and 46 in a
    // central one. The unpacked size is at 22 and 24 respectively.
    const qsizetype nameAt = at + (local ? 30 : 46);
    if (archive.mid(nameAt, name.size()) != name) continue;
    PutWord(archive, at + (local ? 22 : 24), size, false);
    ++patched;
  }
  // Exactly one local and one central header must have matched. Only the name's own length is
  // compared, so a longer name with the same beginning would also be patched and push the count
  // past 2.
  EXPECT_EQ(patched, 2) << name.constData();
}

// Two entries of one name: packed under a stand-in name of the same length, renamed in
// the packed bytes (the name is in no checksum).
inline QByteArray WithTwin(Entries entries, const std::string& name, const QByteArray& otherData) {
  // Only the last character changes, as in data/paint.png to data/paint.pn#, so the lengths and
  // offsets recorded in the archive still hold after the renaming.
  std::string standIn = name;
  standIn.back() = standIn.back() == '#' ? '%' : '#';
  entries.push_back({standIn, otherData, false});
  QByteArray archive = project::BuildZip(entries);
  // Replaces the name throughout the archive, which reaches both the local header and the central
  // directory.
  archive.replace(QByteArray::fromStdString(standIn), QByteArray::fromStdString(name));
  return archive;
}

inline std::vector<Case> MakeCases(const QByteArray& good, const QString& scratch) {
  using project::OwnPictureEntry;
  using project::OwnRecordEntry;
  using project::StackEntry;
  const Entries base = EntriesOf(good, scratch);
  std::vector<Case> cases;
  const auto damaged = [&](const char* what, ProjectError expected,
                           const std::function<void(Entries&)>& damage) {
    Entries entries = base;
    damage(entries);
    cases.push_back({what, project::BuildZip(entries), expected});
  };
  const auto stack = [&](const char* what, ProjectError expected,
                         const std::function<void(QByteArray&)>& damage) {
    damaged(what, expected, [&](Entries& e) { damage(Named(e, StackEntry).Data); });
  };
  const auto record = [&](const char* what, ProjectError expected,
                          const std::function<void(QByteArray&)>& damage) {
    damaged(what, expected, [&](Entries& e) { damage(Named(e, OwnRecordEntry).Data); });
  };
  const QByteArray zeros(48 << 20, '\0');

  damaged("intact", ProjectError::None, [](Entries&) {});
  stack("unknown layers of other editors are ignored", ProjectError::None, [](QByteArray& xml) {
    const QByteArray extra = "<layer name=\"notes\" src=\"data/notes.png\" x=\"12\" y=\"7\" opacity=\"0.5\"/>";
    InsertAfter(xml, "<stack", extra + extra + "<layer name=\"group\"/>");
  });

  // Names that leave the archive.
  for (const char* name : {"../../evil.png", "/tmp/evil.png", "data/../../../evil.png", "..\\..\\evil.png",
                           "C:/evil.png", ".."})
    damaged((std::string("entry named ") + name).c_str(), ProjectError::UnsafePath,
            [name](Entries& e) { e.push_back({name, "x", true}); });
  for (const char* src : {"data/../../photo.png", "/etc/passwd", "../outside.png"})
    stack((std::string("layer source ") + src).c_str(), ProjectError::UnsafePath,
          [src](QByteArray& xml) { SetAttribute(xml, "<layer name=\"photo\"", "src", src); });
  stack("unknown layer's source leaving the archive", ProjectError::UnsafePath, [](QByteArray& xml) {
    InsertAfter(xml, "<stack", "<layer name=\"notes\" src=\"../../notes.png\"/>");
  });

  // Sizes that would exhaust memory.
  cases.push_back({"entry stating 4 GiB unpacked", [&] {
                     QByteArray archive = project::BuildZip(base);
                     StateSize(archive, "mergedimage.png", 0xFFFFFFF0u);
                     return archive;
                   }(),
                   ProjectError::TooLarge});
  damaged("layer unpacking to 48 MiB (zip bomb)", ProjectError::TooLarge, [&](Entries& e) {
    Named(e, "data/photo.png") = {"data/photo.png", zeros, true};
  });
  cases.push_back({"layer stating 100 bytes, unpacking to 48 MiB", [&] {
                     Entries entries = base;
                     Named(entries, "data/photo.png") = {"data/photo.png", zeros, true};
                     QByteArray archive = project::BuildZip(entries);
                     StateSize(archive, "data/photo.png", 100);
                     return archive;
                   }(),
                   ProjectError::TooLarge});
  damaged("own picture unpacking to 48 MiB", ProjectError::TooLarge, [&](Entries& e) {
    Named(e, OwnPictureEntry(1)) = {OwnPictureEntry(1), zeros, true};
  });
  damaged("layer stating 100000 x 100000", ProjectError::WrongSize,
          [](Entries& e) { Named(e, "data/tint.png").Data = PngStating(100000, 100000); });
  damaged("layer of another size", ProjectError::WrongSize,
          [](Entries& e) { Named(e, "data/paint.png").Data = PngOf(QImage(10, 10, QImage::Format_ARGB32)); });
  damaged("own picture stating 100000 x 100000", ProjectError::TooLarge,
          [](Entries& e) { Named(e, OwnPictureEntry(2)).Data = PngStating(100000, 100000); });
  damaged("own picture that is no PNG", ProjectError::Unreadable,
          [](Entries& e) { Named(e, OwnPictureEntry(2)).Data = "GIF89a"; });

  // XML that expands, fetches, nests or is no text.
  stack("stack with entity expansion (billion laughs)", ProjectError::Foreign, [](QByteArray& xml) {
    WithDoctype(xml, "image", BillionLaughs());
    SetAttribute(xml, "<layer name=\"photo\"", "name", "&l9;");
  });
  record("record with entity expansion (billion laughs)", ProjectError::Foreign, [](QByteArray& xml) {
    WithDoctype(xml, "restyler-project", BillionLaughs());
    SetAttribute(xml, "<element ", "picture", "&l9;");
  });
  stack("stack with an external entity", ProjectError::Foreign, [](QByteArray& xml) {
    WithDoctype(xml, "image", "<!ENTITY e SYSTEM \"file:///etc/passwd\">");
    InsertAfter(xml, "<stack", "&e;");
  });
  record("record with an external entity", ProjectError::Foreign, [](QByteArray& xml) {
    WithDoctype(xml, "restyler-project", "<!ENTITY e SYSTEM \"http://127.0.0.1:9/x\">");
    InsertAfter(xml, "<elements", "&e;");
  });
  stack("stack nested a million deep", ProjectError::Foreign,
        [](QByteArray& xml) { InsertAfter(xml, "<stack", DeepNesting(1000000)); });
  record("record nested a million deep", ProjectError::Foreign,
         [](QByteArray& xml) { InsertAfter(xml, "<elements", DeepNesting(1000000)); });
  stack("stack with invalid UTF-8", ProjectError::Unreadable,
        [](QByteArray& xml) { SetAttribute(xml, "<layer name=\"tint\"", "name", "ti\xC3\x28nt"); });
  record("record with invalid UTF-8", ProjectError::Unreadable,
         [](QByteArray& xml) { SetAttribute(xml, "<element ", "picture", "rim\xF8\x88\x80\x80\x80"); });

  // Layers missing or twice.
  stack("layer missing from the stack", ProjectError::MissingLayer, [](QByteArray& xml) {
    const QByteArray tag = Tag(xml, "<layer name=\"tint\"");
    xml.replace(tag, "");
  });
  damaged("layer's file missing", ProjectError::MissingLayer, [](Entries& e) {
    std::erase_if(e, [](const ZipEntryOut& entry) { return entry.Name == "data/selection.png"; });
  });
  stack("layer twice in the stack", ProjectError::Duplicate, [](QByteArray& xml) {
    InsertAfter(xml, "<stack", Tag(xml, "<layer name=\"photo\""));
  });
  stack("photo's alpha twice in the stack", ProjectError::Duplicate, [](QByteArray& xml) {
    InsertAfter(xml, "<stack", Tag(xml, "<layer name=\"photo alpha\""));
  });
  cases.push_back({"two entries of one name", WithTwin(base, "data/paint.png", PngOf(QImage(8, 8, QImage::Format_ARGB32))),
                   ProjectError::Duplicate});

  // Offsets and opacities.
  const struct {
    const char* what;
    const char* layer;
    const char* attribute;
    const char* value;
  } values[] = {
      {"negative offset", "photo", "x", "-5"},
      {"huge offset", "tint", "y", "99999999999"},
      {"offset of an editor's layer", "paint", "x", "3"},
      {"offset of the photo's alpha", "photo alpha", "y", "2"},
      {"offset that is no number", "photo", "y", "abc"},
      {"opacity above 1", "paint", "opacity", "1.5"},
      {"negative opacity", "tint", "opacity", "-0.25"},
      {"opacity that is no number", "tint", "opacity", "nan"},
  };
  for (const auto& v : values)
    stack((std::string("stack layer: ") + v.what).c_str(), ProjectError::OutOfRange, [&v](QByteArray& xml) {
      SetAttribute(xml, "<layer name=\"" + QByteArray(v.layer) + '"', v.attribute, v.value);
    });
  stack("huge offset of an unknown layer", ProjectError::OutOfRange, [](QByteArray& xml) {
    InsertAfter(xml, "<stack", "<layer name=\"notes\" src=\"data/notes.png\" x=\"2147483648\" y=\"0\"/>");
  });
  const struct {
    const char* what;
    const char* tag;
    const char* attribute;
    const char* value;
  } records[] = {
      {"paint opacity 7", "<paint ", "opacity", "7"},
      {"negative tint opacity", "<tint ", "opacity", "-1"},
      {"tint opacity that is no number", "<tint ", "opacity", "nan"},
      {"lowering amount 5", "<lowering ", "amount", "5"},
      {"zoom 0", "<view ", "zoom", "0"},
      {"infinite zoom", "<view ", "zoom", "inf"},
      {"scroll far beyond the document", "<view ", "scroll-x", "2000000000"},
      {"corner at 1e30", "<corner ", "x", "1e30"},
      {"corner that is no number", "<corner ", "v", "nan"},
  };
  for (const auto& r : records)
    record((std::string("record: ") + r.what).c_str(), ProjectError::OutOfRange,
           [&r](QByteArray& xml) { SetAttribute(xml, r.tag, r.attribute, r.value); });
  // Choices that are names or flags: one the editor never writes is no record of ours.
  for (const auto& r : {std::pair{"finish", "CHROME"}, std::pair{"finish", ""}, std::pair{"finish", "gloss"}})
    record((std::string("record: paint finish \"") + r.second + '"').c_str(), ProjectError::Foreign,
           [r](QByteArray& xml) { SetAttribute(xml, "<paint ", r.first, r.second); });
  record("record: film grade flag 2", ProjectError::Foreign,
         [](QByteArray& xml) { SetAttribute(xml, "<tint ", "graded", "2"); });

  // A light match that is neither on nor off; only a record that does not say is off.
  for (const char* value : {"2", "-1", "yes", ""})
    record((std::string("element's light match \"") + value + "\"").c_str(), ProjectError::Foreign,
           [value](QByteArray& xml) { SetAttribute(xml, "<element ", "match-light", value); });

  // Pictures named outside the program's own.
  for (const char* name : {"../../../etc/passwd", "/usr/share/pixmaps/debian-logo.png", "rims\\big\\rim01",
                           "C:evil"})
    record((std::string("catalogue picture named ") + name).c_str(), ProjectError::UnsafePath,
           [name](QByteArray& xml) { SetAttribute(xml, "<element ", "picture", name); });
  for (const std::string& entry : {std::string("data/photo.png"), OwnPictureEntry(2), std::string("../../evil.png"),
                                   std::string("/etc/passwd")})
    record(("own picture named " + entry).c_str(), ProjectError::UnsafePath, [entry](QByteArray& xml) {
      SetAttribute(xml, "<element ", "own-picture", QByteArray::fromStdString(entry));
    });
  return cases;
}

// The message key each reason is shown with.
inline const char* MessageKey(ProjectError error) {
  // There is no default, so compilers that check enum switches can point out a reason added
  // without a key. The return after the switch covers values outside the enum.
  switch (error) {
    case ProjectError::None: return "";
    case ProjectError::Unreadable: return "ProjektUszkodzony";
    case ProjectError::Foreign: return "ProjektObcy";
    case ProjectError::MissingLayer: return "ProjektBrak";
    case ProjectError::WrongSize: return "ProjektRozmiar";
    case ProjectError::TooLarge: return "ProjektZaDuzy";
    case ProjectError::UnsafePath: return "ProjektSciezka";
    case ProjectError::Duplicate: return "ProjektPowtorzony";
    case ProjectError::OutOfRange: return "ProjektWartosc";
  }
  return "";
}

}  // namespace hostile
