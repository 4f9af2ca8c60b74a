// Project files: a document with every layer and a few elements comes back exactly,
// the archive follows the OpenRaster layout, and damaged or foreign files are refused
// with the reason the user is told.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <random>

#include "MemoryDocument.h"
#include "OpenRasterComposer.h"
#include "ProjectArchive.h"
#include "ProjectXml.h"
#include "ZipArchive.h"

using namespace project;

namespace {

// The buffer writes straight into bytes, so the PNG never touches the disk. The tests also use it
// to make layer pictures and one of a wrong size.
QByteArray PngBytes(const QImage& picture) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  return bytes;
}

// Alpha and Colour are derived from the group, so elements of different groups differ and a mix-up
// between them shows. The alpha fits its byte while group is at most 9: 60 + 9 * 20 = 240, but 10
// would wrap to 4.
PlacedElement Element(int32_t group, const char* picture, float x, float y) {
  PlacedElement element;
  element.Group = group;
  element.PictureName = picture;
  element.Alpha = static_cast<uint8_t>(60 + group * 20);
  element.Colour = {0x123456u + static_cast<uint32_t>(group), 1, 2, 3, 17, 40, 41};
  // Corners that are not round numbers: a float written short would not come back.
  for (int c = 0; c < 4; ++c)
    element.Corners[c] = {x + c * 10.1f + 0.3333333f, y - c * 3.7f, c * 0.1f + 0.01f, 0.9f - c * 0.07f};
  // The match-light test counts exactly one live element as lit, so it needs GroupRims to be even,
  // and the groups of the sticker and the caption to be odd.
  element.MatchLight = group % 2 == 0;
  return element;
}

// A document with every layer holding its own noise (alpha included, so nothing can be
// premultiplied away), a catalogue element and two with pictures of their own.
struct SavedDocument {
  // Holds the elements' own pictures as well as the archives the tests write. It is removed with
  // this object, so the OwnPicture paths are good only as long as the SavedDocument lives.
  QTemporaryDir dir;
  MemoryDocument doc;
  QByteArray stickerPng, captionPng;

  // The default 300 by 200 is relied on elsewhere: the damage cases look for w="300" and
  // width="300" in the saved XML, and the restoring test compares rows of 300 * 4 bytes.
  SavedDocument(int32_t width = 300, int32_t height = 200) {
    doc.Open(width, height);
    doc.state.Doc.SurroundLayer.SetSize(width, height);
    // The fixed seed gives the same noise on each run, so a failing row can be reproduced.
    std::mt19937 random(7);
    for (LayerRole role : LayerCreationOrder) {
      TBuffor_Rysowania& layer = doc.state.Doc.Layer(role);
      for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width * 4; ++x) layer.Pixel(0, y)[x] = static_cast<uint8_t>(random());
    }
    QImage sticker(40, 30, QImage::Format_ARGB32);
    sticker.fill(qRgba(200, 10, 30, 128));
    QImage caption(64, 16, QImage::Format_ARGB32);
    caption.fill(qRgba(0, 0, 255, 255));
    stickerPng = PngBytes(sticker);
    captionPng = PngBytes(caption);
    // Writes the bytes unchanged and returns the full path for OwnPicture. The file is closed when
    // the lambda returns, before anything reads it. The restored pictures are later compared with
    // these same bytes, not merely with their pixels.
    const auto store = [this](const char* name, const QByteArray& bytes) {
      QFile file(dir.filePath(name));
      file.open(QIODevice::WriteOnly);
      file.write(bytes);
      return file.fileName().toStdString();
    };
    EditorState& s = doc.state;
    s.Doc.PlacedElements = {Element(GroupRims, "rim07", 10, 20), Element(GroupStickers, "", 50, 60),
                        Element(GroupTrimsAndCaptions, "", 90, 100), Element(GroupFuelCaps, "cap", 1, 1)};
    s.Doc.PlacedElements[1].OwnPicture = store("sticker.png", stickerPng);
    s.Doc.PlacedElements[2].OwnPicture = store("caption.png", captionPng);
    // PlacedLast is the index of the last live element, not a count: 2 means elements 0, 1 and 2
    // are saved and the fuel cap at index 3 is left out.
    s.Doc.PlacedLast = 2;  // the fourth entry is beyond the live list
    s.Doc.PaintColour = {0x00AABBCC, 9, 8, 7, 100, 12, 13};
    s.Doc.TintColour = {0x00010203, 4, 5, 6, 200, 14, 15};
    // 0.8125 is 13/16 and exact in binary, while 0.7 and 0.3333 below are not. The later
    // comparison is exact, so the latter two come back only if the file keeps enough digits.
    s.Doc.PaintOpacity = 0.8125f;
    s.Doc.TintOpacity = 0.7f;
    s.Doc.LowerAmount = 0.3333f;
    s.Doc.LowerMaskDirty = true;
    s.Doc.PaintMaskActive = true;
    s.Doc.Finish = PaintFinish::Metallic;
    s.Doc.TintGraded = true;
    s.View.Zoom = 0.61f;
    s.View.FitZoom = 0.5f;
    s.View.ScrollX = 12;
    s.View.ScrollY = 34;
  }

  // Takes the project out of the editor's state, builds the archive in memory, then writes it.
  // Each call overwrites the same car.ora, so a caller who needs the earlier archive must read its
  // entries first. The check is an EXPECT because gtest's ASSERT cannot be used in a function that
  // returns a value.
  QString Save(const QImage& merged = {}) {
    const QString path = dir.filePath("car.ora");
    const SaveResult saved = WriteProject(path, BuildProject(TakeProject(doc.state), merged));
    EXPECT_TRUE(saved.Ok) << saved.Message.toStdString();
    return path;
  }
};

TEST(ProjectFile, OpeningRestoresEveryLayerByteForByteAndEveryElement) {
  SavedDocument saved;
  const QString path = saved.Save();
  const LoadedProject loaded = ReadProject(path);
  ASSERT_EQ(loaded.Error, ProjectError::None);

  MemoryDocument other;
  // The receiving document starts with another size and with nine elements, more than are saved.
  // Opening must therefore replace the size and the list; anything merged or left over would fail
  // the counts below.
  other.Open(5, 5);
  other.state.Doc.PlacedElements.resize(9);
  other.state.Doc.PlacedLast = 8;
  QTemporaryDir pictures;
  // Called with an index and the PNG bytes of an element's own picture; the path it returns is
  // what the test later finds in OwnPicture. Naming the file after the index keeps the two
  // pictures apart.
  ApplyProject(other.state, loaded.Document, [&](size_t i, const QByteArray& png) {
    QFile file(pictures.filePath(QString::number(i) + ".png"));
    file.open(QIODevice::WriteOnly);
    file.write(png);
    return file.fileName().toStdString();
  });

  const EditorState &a = saved.doc.state, &b = other.state;
  // These sizes stop the test at once if they differ, because the row comparison below reads 300 *
  // 4 bytes from both layers and would run past the end of a smaller one.
  ASSERT_EQ(b.Doc.DocWidth, 300);
  ASSERT_EQ(b.Doc.DocHeight, 200);
  for (LayerRole role : LayerCreationOrder) {
    const TBuffor_Rysowania &from = a.Doc.Layer(role), &to = b.Doc.Layer(role);
    ASSERT_EQ(to.Width, 300);
    for (int32_t y = 0; y < 200; ++y)
      ASSERT_EQ(0, std::memcmp(from.Pixel(0, y), to.Pixel(0, y), 300 * 4))
          << "layer " << static_cast<int>(role) << " row " << y;
  }
  ASSERT_EQ(b.Doc.PlacedLast, 2);
  // Three and not four, since the entry beyond PlacedLast is not saved. The assertion also guards
  // the indexing in the loop below.
  ASSERT_EQ(b.Doc.PlacedElements.size(), 3u);
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(SameSavedElement(a.Doc.PlacedElements[i], b.Doc.PlacedElements[i])) << "element " << i;
  EXPECT_TRUE(b.Doc.PlacedElements[0].OwnPicture.empty());
  // A file that cannot be opened gives an empty array, which cannot equal the saved PNG, so a
  // missing picture fails the comparison.
  const auto contents = [](const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  };
  EXPECT_EQ(contents(b.Doc.PlacedElements[1].OwnPicture), saved.stickerPng);
  EXPECT_EQ(contents(b.Doc.PlacedElements[2].OwnPicture), saved.captionPng);

  // Comparing the whole structure as bytes covers every field of the choice, not just Colour.
  EXPECT_EQ(std::memcmp(&a.Doc.PaintColour, &b.Doc.PaintColour, sizeof(ColourChoice)), 0);
  EXPECT_EQ(std::memcmp(&a.Doc.TintColour, &b.Doc.TintColour, sizeof(ColourChoice)), 0);
  // EXPECT_EQ on floats allows no tolerance, so the opacities, the lowering amount and the zooms
  // must return bit for bit in value, not nearly.
  EXPECT_EQ(b.Doc.PaintOpacity, a.Doc.PaintOpacity);
  EXPECT_EQ(b.Doc.TintOpacity, a.Doc.TintOpacity);
  EXPECT_EQ(b.Doc.LowerAmount, a.Doc.LowerAmount);
  EXPECT_TRUE(b.Doc.LowerMaskDirty);
  EXPECT_TRUE(b.Doc.PaintMaskActive);
  EXPECT_EQ(b.Doc.Finish, PaintFinish::Metallic);
  EXPECT_TRUE(b.Doc.TintGraded);
  EXPECT_EQ(b.View.Zoom, a.View.Zoom);
  EXPECT_EQ(b.View.FitZoom, a.View.FitZoom);
  EXPECT_EQ(b.View.ScrollX, 12);
  EXPECT_EQ(b.View.ScrollY, 34);
}

// The size is chosen with the thumbnail in mind: 520 by 260 scaled to a width of 256 gives a
// height of 260 * 256 / 520 = 128, with no rounding to argue about.
TEST(ProjectFile, FollowsTheOpenRasterLayout) {
  SavedDocument saved(520, 260);
  QImage merged(520, 260, QImage::Format_RGB888);
  merged.fill(QColor(10, 200, 30));
  const QString path = saved.Save(merged);

  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  // The first local header: stored (method 0), no extra field, so that the media type
  // sits at byte 38 where file-type sniffers look for it.
  ASSERT_GT(bytes.size(), 54);
  // A zip local header has 30 fixed bytes, with the method at 8 and 9 and the length of the extra
  // field at 28 and 29. The 8 letters of the name follow, so the contents begin at 30 + 8 = 38 and
  // end at 38 + 16 = 54, hence the size check above.
  EXPECT_EQ(bytes.left(4), QByteArray("PK\x03\x04", 4));
  EXPECT_EQ(bytes[8], 0);
  EXPECT_EQ(bytes[9], 0);
  EXPECT_EQ(bytes[28], 0);
  EXPECT_EQ(bytes[29], 0);
  EXPECT_EQ(bytes.mid(30, 8), "mimetype");
  EXPECT_EQ(bytes.mid(38, 16), "image/openraster");

  ZipReader zip;
  ASSERT_TRUE(zip.Open(path));
  ASSERT_EQ(zip.Entries()[0].Name, "mimetype");
  EXPECT_TRUE(zip.Entries()[0].Stored);
  QByteArray entry;
  ASSERT_EQ(zip.Extract(*zip.Find("stack.xml"), 1 << 20, entry), ZipReader::Read::Ok);
  const std::optional<Stack> stack = ParseStackXml(entry);
  ASSERT_TRUE(stack);
  EXPECT_EQ(stack->Width, 520);
  EXPECT_EQ(stack->Height, 260);
  // The document's layers and the photo's alpha, besides the painted body; no element
  // has a picture drawn, so none has a layer.
  ASSERT_EQ(stack->Layers.size(), LayerEntries.size() + 2);
  for (const StackLayer& layer : stack->Layers) {
    // rfind with position 0 can match only at the very start, so this is a prefix test:
    // "x/data/a.png" would fail it.
    EXPECT_EQ(layer.Src.rfind("data/", 0), 0u) << layer.Src;
    const auto index = zip.Find(layer.Src);
    ASSERT_TRUE(index) << layer.Src;
    ASSERT_EQ(zip.Extract(*index, 64 << 20, entry), ZipReader::Read::Ok);
    // Bytes that are no PNG decode to a null image of size 0 by 0, so the size check also catches
    // a layer that cannot be decoded.
    const QImage picture = QImage::fromData(entry, "PNG");
    EXPECT_EQ(picture.size(), QSize(520, 260)) << layer.Src;
  }
  ASSERT_TRUE(zip.Find("Thumbnails/thumbnail.png"));
  ASSERT_EQ(zip.Extract(*zip.Find("Thumbnails/thumbnail.png"), 1 << 20, entry), ZipReader::Read::Ok);
  EXPECT_EQ(QImage::fromData(entry, "PNG").size(), QSize(256, 128));
  ASSERT_TRUE(zip.Find("mergedimage.png"));
  ASSERT_EQ(zip.Extract(*zip.Find("mergedimage.png"), 64 << 20, entry), ZipReader::Read::Ok);
  // The reader chooses its own pixel format, and images of different formats do not compare equal,
  // so the result is brought to the format of merged first. PNG is lossless, so equality can be
  // exact.
  const QImage mergedBack = QImage::fromData(entry, "PNG").convertToFormat(QImage::Format_RGB888);
  EXPECT_EQ(mergedBack, merged);
}

// The archive's entries, to be damaged one way or another and packed again.
std::vector<ZipEntryOut> EntriesOf(const QString& path) {
  ZipReader zip;
  EXPECT_TRUE(zip.Open(path));
  std::vector<ZipEntryOut> entries;
  // The order of the archive is kept, since the media type has to stay the first entry when the
  // list is packed again.
  for (size_t i = 0; i < zip.Entries().size(); ++i) {
    // The last field is Compress, the reverse of Stored: mimetype is stored, gets false here, and
    // so stays uncompressed after repacking.
    ZipEntryOut entry{zip.Entries()[i].Name, {}, !zip.Entries()[i].Stored};
    EXPECT_EQ(zip.Extract(i, 64 << 20, entry.Data), ZipReader::Read::Ok);
    entries.push_back(entry);
  }
  return entries;
}

// Returns a reference into the vector, so adding or dropping entries afterwards can leave it
// dangling. A missing name throws, which fails the test instead of letting it go on with an
// undamaged archive.
ZipEntryOut& Named(std::vector<ZipEntryOut>& entries, const std::string& name) {
  for (ZipEntryOut& entry : entries)
    if (entry.Name == name) return entry;
  throw std::runtime_error("no entry " + name);
}

// A name that is not there is passed over silently. In the damage cases that leaves the archive
// intact, and the expected error then fails to appear.
void Drop(std::vector<ZipEntryOut>& entries, const std::string& name) {
  std::erase_if(entries, [&](const ZipEntryOut& e) { return e.Name == name; });
}

// Replaces every occurrence, so the text given must be specific enough to touch only what is
// meant.
void ReplaceIn(QByteArray& data, const char* from, const char* to) { data.replace(from, to); }

// A 6 x 4 document whose photo is cut to the body softly (alpha 0 on the body, 255
// off it, 64 and 128 between), with paint, tint, a sticker (kept to the body), a rim
// (not) and both opacities below 1, composed as the editor draws it: the photo, the
// paint, the sticker, the photo again with its alpha, the tint, the rim; each blend
// straight-alpha source-over, as GL's SRC_ALPHA, ONE_MINUS_SRC_ALPHA.
struct SmallScene {
  static constexpr int W = 6, H = 4;
  // One alpha per column, the same in every row, so each column tests one strength of the cut.
  static constexpr uint8_t PhotoAlpha[W] = {0, 0, 64, 128, 255, 255};
  MemoryDocument doc;
  QImage sticker{4, 3, QImage::Format_RGBA8888}, rim{3, 2, QImage::Format_RGBA8888};

  SmallScene() {
    doc.Open(W, H);
    doc.state.Doc.SurroundLayer.SetSize(W, H);
    EditorState& s = doc.state;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        uint8_t* photo = s.Doc.PhotoLayer.Pixel(x, y);
        photo[0] = static_cast<uint8_t>(40 * x), photo[1] = static_cast<uint8_t>(60 * y), photo[2] = 90;
        photo[3] = PhotoAlpha[x];
        // The paint fades down the rows with alpha 255, 170, 85 and 0, so row 3 has none. The tint
        // below is the reverse in spirit: alpha 150 on row 0 only.
        const uint8_t paint[4] = {200, 30, 40, static_cast<uint8_t>(255 - 85 * y)};
        std::memcpy(s.Doc.PaintLayer.Pixel(x, y), paint, 4);
        const uint8_t tint[4] = {0, 0, 90, static_cast<uint8_t>(y == 0 ? 150 : 0)};
        std::memcpy(s.Doc.TintLayer.Pixel(x, y), tint, 4);
      }
    s.Doc.PaintOpacity = 0.8f;
    s.Doc.TintOpacity = 0.7f;
    // The sticker lies on row 3, where there is no paint, so that its cut alone decides.
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x) sticker.setPixelColor(x, y, QColor(10, 250, 10, y == 2 ? 255 - 40 * x : 0));
    // The rim's alpha runs 60, 150, 240 over its three columns, so each column blends differently
    // with what lies under it.
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) rim.setPixelColor(x, y, QColor(250, 250, 0, 60 + 90 * x));
    PlacedElement stickerElement;
    stickerElement.Group = GroupStickers;
    stickerElement.Alpha = 200;
    PlacedElement rimElement;
    rimElement.Group = GroupRims;
    rimElement.PictureName = "rim07";
    s.Doc.PlacedElements = {rimElement, stickerElement};  // the rim first, yet drawn last
    s.Doc.PlacedLast = 1;
  }

  ProjectDocument Document() const {
    ProjectDocument document = TakeProject(doc.state);
    // The pictures go by the same index as PlacedElements: the rim first, at (3, 2), then the
    // sticker, at (1, 1). The sticker's only visible row therefore lands on row 3, with alpha 255,
    // 215, 175 and 135 over columns 1 to 4, where the photo's alpha is 0, 64, 128 and 255.
    document.ElementPictures = {{3, 2, rim}, {1, 1, sticker}};
    return document;
  }

  // The editor's picture at (x, y), channel c, 0..255.
  double Drawn(int x, int y, int c) const {
    // Worked for pixel (3, 3), green: the photo gives 180 and the paint's alpha is 0. The sticker,
    // 250 at 175/255 * 200/255 = 0.538, makes it 217.7. The photo again, 180 at 128/255, brings it
    // to 198.8. The tint is clear here, and the rim, 250 at 60/255, ends at about 210.8.
    const EditorState& s = doc.state;
    const auto over = [](double to, double from, double alpha) { return from * alpha + to * (1 - alpha); };
    const uint8_t* photo = s.Doc.PhotoLayer.Pixel(x, y);
    // The first photo is taken as opaque: its alpha plays no part until it is drawn a second time.
    double v = photo[c];
    // The opacity is rounded to a step of 1/255 before use: 0.8 becomes 204/255. The tint's 0.7
    // gives 178.5, which goes to 178.
    v = over(v, s.Doc.PaintLayer.Pixel(x, y)[c],
             s.Doc.PaintLayer.Pixel(x, y)[3] / 255.0 * std::nearbyint(0.8 * 255) / 255);
    if (x >= 1 && x < 5 && y >= 1 && y < 4) {
      const QColor p = sticker.pixelColor(x - 1, y - 1);
      const int channel[3] = {p.red(), p.green(), p.blue()};
      v = over(v, channel[c], p.alpha() / 255.0 * 200 / 255);
    }
    // Where the photo's alpha is 255 this hides paint and sticker completely, and where it is 0 it
    // changes nothing. The tint and the rim come later and so are not cut by it.
    v = over(v, photo[c], photo[3] / 255.0);
    v = over(v, s.Doc.TintLayer.Pixel(x, y)[c],
             s.Doc.TintLayer.Pixel(x, y)[3] / 255.0 * std::nearbyint(0.7 * 255) / 255);
    if (x >= 3 && y >= 2) {
      const QColor p = rim.pixelColor(x - 3, y - 2);
      const int channel[3] = {p.red(), p.green(), p.blue()};
      v = over(v, channel[c], p.alpha() / 255.0);
    }
    return v;
  }
};

TEST(ProjectFile, ItsStackComposesToThePictureTheEditorDraws) {
  SmallScene scene;
  QTemporaryDir dir;
  const QString path = dir.filePath("small.ora");
  ASSERT_TRUE(WriteProject(path, BuildProject(scene.Document(), {})).Ok);
  const ora::Composed composed = ora::Compose(path);
  // The size is asserted because the loop below reads pixels by the scene's own width and height.
  ASSERT_EQ(composed.Picture.size(), QSize(SmallScene::W, SmallScene::H));
  EXPECT_TRUE(composed.Missing.empty());
  for (int y = 0; y < SmallScene::H; ++y)
    for (int x = 0; x < SmallScene::W; ++x) {
      const QColor got = composed.Picture.pixelColor(x, y);
      const int channels[3] = {got.red(), got.green(), got.blue()};
      // The expected value is an unrounded fraction while the composed picture holds whole bytes,
      // so a difference of up to one step is allowed.
      for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(channels[c], scene.Drawn(x, y, c), 1.0) << "pixel " << x << "," << y << " channel " << c;
    }

  // Every element is a layer named after its picture, placed where it was drawn, with
  // its opacity; the working layers the editor reads back are hidden.
  const auto entries = ora::ReadArchive(path);
  const std::optional<ora::Image> image = ora::ParseStack(entries.at("stack.xml"));
  ASSERT_TRUE(image);
  // The pointers lead into the tree held by image, which must outlive this map.
  std::map<std::string, const ora::Node*> byName;
  std::map<std::string, bool> shown;
  // A node without a source is treated as a group and entered. A layer counts as shown only if it
  // and every group around it are visible, so a visible layer in a hidden group is recorded as
  // hidden. Names are the keys, so of two nodes with one name the one recorded last wins.
  const std::function<void(const ora::Node&, bool)> walk = [&](const ora::Node& node, bool visible) {
    for (const ora::Node& child : node.Children) {
      if (child.Src.empty()) walk(child, visible && child.Visible);
      byName[child.Name] = &child;
      shown[child.Name] = visible && child.Visible;
    }
  };
  walk(image->Root, true);
  // The count is asserted before the lookups because operator[] on a missing name would insert a
  // null pointer, which the next lines would follow.
  ASSERT_TRUE(byName.count("rim07"));
  EXPECT_EQ(byName["rim07"]->X, 3);
  EXPECT_EQ(byName["rim07"]->Y, 2);
  EXPECT_DOUBLE_EQ(byName["rim07"]->Opacity, 1.0);
  ASSERT_TRUE(byName.count("sticker"));
  EXPECT_NEAR(byName["sticker"]->Opacity, 200 / 255.0, 1e-6);
  for (const char* working : {"paint", "paint area", "selection", "lowering body", "lowering surround", "photo alpha"})
    EXPECT_FALSE(shown[working]) << working;
  // A name missing from the map reads as false, so this asks for the layer to be present as well
  // as visible.
  for (const char* picture : {"photo", "painted body", "tint", "sticker", "rim07"}) EXPECT_TRUE(shown[picture]) << picture;
}

// The record of a file from before the finishes: no finish, no film grade.
QByteArray RecordOfVersion(QByteArray record, int version) {
  const QByteArray current = "version=\"" + QByteArray::number(RecordVersion) + '"';
  // replace does nothing when the text is absent, so without this check a change in how the record
  // is written would leave a current record passing for an old one.
  EXPECT_TRUE(record.contains(current));
  record.replace(current, "version=\"" + QByteArray::number(version) + '"');
  // These exact values come from SavedDocument, which sets the Metallic finish and a graded tint.
  // Changing either there means changing the text here.
  for (const char* added : {" finish=\"METALLIC\"", " graded=\"1\""}) {
    EXPECT_TRUE(record.contains(added)) << added;
    record.replace(added, "");
  }
  return record;
}

// What an older file's paint colours are taken to be: the paint colour it names, wherever
// something is painted.
void ExpectRecalledPaintColours(const ProjectDocument& loaded, const EditorState& saved) {
  // Finds the position of the paint colours in LayerEntries, the index LayerRow takes. The loop
  // has no end check, so the table must contain that role.
  size_t k = 0;
  while (LayerEntries[k].Role != LayerRole::PaintColours) ++k;
  // The lowest byte goes to the first channel: 0x00AABBCC must come back as CC, BB, AA with alpha
  // 255. Any paint alpha above 0 counts as painted, however faint; where it is 0 all four bytes
  // are 0.
  const uint32_t c = saved.Doc.PaintColour.Colour;
  for (int32_t y = 0; y < saved.Doc.DocHeight; ++y)
    for (int32_t x = 0; x < saved.Doc.DocWidth; ++x) {
      const uint8_t* got = LayerRow(loaded, k, y) + 4 * x;
      const bool painted = saved.Doc.PaintLayer.Pixel(x, y)[3] != 0;
      const uint8_t want[4] = {static_cast<uint8_t>(painted ? c : 0), static_cast<uint8_t>(painted ? c >> 8 : 0),
                               static_cast<uint8_t>(painted ? c >> 16 : 0), static_cast<uint8_t>(painted ? 255 : 0)};
      ASSERT_EQ(0, std::memcmp(got, want, 4)) << x << "," << y;
    }
  EXPECT_EQ(loaded.Finish, PaintFinish::Classic);
  EXPECT_FALSE(loaded.TintGraded);
}

// A project saved before the photo's alpha had a layer of its own: the photo layer held
// it, visible, and the record was version 1. It opens with every byte as it was.
TEST(ProjectFile, AProjectOfTheFirstVersionStillOpens) {
  SavedDocument saved(40, 30);
  const QString current = saved.Save();
  std::vector<ZipEntryOut> entries = EntriesOf(current);
  const EditorState& s = saved.doc.state;
  // Straight RGBA, so the layer's bytes can be copied row by row and survive with their alpha. At
  // 40 pixels a row is 160 bytes, a multiple of four, so the image has no padding.
  const auto layerPng = [&](LayerRole role) {
    QImage picture(40, 30, QImage::Format_RGBA8888);
    for (int y = 0; y < 30; ++y) std::memcpy(picture.scanLine(y), s.Doc.Layer(role).Pixel(0, y), 40 * 4);
    return PngBytes(picture);
  };
  QByteArray stack =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<image version=\"0.0.5\" w=\"40\" h=\"30\"><stack>";
  std::vector<ZipEntryOut> old{{"mimetype", "image/openraster", false}};
  for (const LayerEntry& entry : LayerEntries) {
    // Since is the record version a layer first appeared in; those newer than 1 stay out of both
    // the stack and the archive, as an old file would have it.
    if (entry.Since > 1) continue;
    stack += QByteArray("<layer name=\"") + entry.Name + "\" src=\"" + entry.Src +
             "\" x=\"0\" y=\"0\" opacity=\"1\" visibility=\"visible\"/>";
    old.push_back({entry.Src, layerPng(entry.Role), false});
  }
  stack += "</stack></image>";
  old.push_back({"stack.xml", stack, true});
  old.push_back({OwnRecordEntry, RecordOfVersion(Named(entries, OwnRecordEntry).Data, 1), true});
  // The record still lists elements with pictures of their own, so their entries must come along
  // or the file would be refused for a missing one.
  for (const ZipEntryOut& entry : entries)
    if (entry.Name.rfind("restyler/pictures/", 0) == 0) old.push_back(entry);
  const QString path = saved.dir.filePath("first.ora");
  ASSERT_TRUE(WriteProject(path, BuildZip(old)).Ok);

  const LoadedProject loaded = ReadProject(path);
  ASSERT_EQ(loaded.Error, ProjectError::None);
  for (size_t k = 0; k < LayerEntries.size(); ++k) {
    if (LayerEntries[k].Since > 1) continue;
    for (int32_t y = 0; y < 30; ++y)
      ASSERT_EQ(0, std::memcmp(LayerRow(loaded.Document, k, y), s.Doc.Layer(LayerEntries[k].Role).Pixel(0, y), 40 * 4))
          << LayerEntries[k].Name << " row " << y;
  }
  ExpectRecalledPaintColours(loaded.Document, s);
}

// A project of the second version, from before the paint colours and the finishes: it
// opens in CLASSIC with the colours recalled, every other layer as it was.
TEST(ProjectFile, AProjectFromBeforeTheFinishesOpensInTheDesignedPaint) {
  SavedDocument saved(40, 30);
  std::vector<ZipEntryOut> entries = EntriesOf(saved.Save());
  // Dropped before Named is called, because removing an entry shifts the others and would spoil
  // the references taken below.
  Drop(entries, "data/paint-colours.png");
  QByteArray& stack = Named(entries, StackEntry).Data;
  const qsizetype layer = stack.indexOf("<layer name=\"paint colours\"");
  ASSERT_GE(layer, 0);
  // Cuts from the start of the tag up to and including its "/>", hence the 2. The assertion above
  // keeps a search result of -1 from being used as a position.
  stack.remove(layer, stack.indexOf("/>", layer) + 2 - layer);
  QByteArray& record = Named(entries, OwnRecordEntry).Data;
  record = RecordOfVersion(record, 2);
  const QString path = saved.dir.filePath("second.ora");
  ASSERT_TRUE(WriteProject(path, BuildZip(entries)).Ok);

  const LoadedProject loaded = ReadProject(path);
  ASSERT_EQ(loaded.Error, ProjectError::None);
  const EditorState& s = saved.doc.state;
  for (size_t k = 0; k < LayerEntries.size(); ++k) {
    if (LayerEntries[k].Since > 2) continue;
    for (int32_t y = 0; y < 30; ++y)
      ASSERT_EQ(0, std::memcmp(LayerRow(loaded.Document, k, y), s.Doc.Layer(LayerEntries[k].Role).Pixel(0, y), 40 * 4))
          << LayerEntries[k].Name << " row " << y;
  }
  ExpectRecalledPaintColours(loaded.Document, s);
  // From the third version on the paint colours are asked for like any layer.
  entries = EntriesOf(saved.Save());
  // Reassigning entries has replaced what stack and record referred to, so neither may be used
  // from here on. Only the picture is dropped this time, and the record keeps its current version.
  Drop(entries, "data/paint-colours.png");
  ASSERT_TRUE(WriteProject(path, BuildZip(entries)).Ok);
  EXPECT_EQ(ReadProject(path).Error, ProjectError::MissingLayer);
}

TEST(ProjectFile, ElementsOfARecordThatDoesNotSayHowTheyAreLitKeepTheirOwnColours) {
  SavedDocument saved(40, 30);
  std::vector<ZipEntryOut> entries = EntriesOf(saved.Save());
  QByteArray& record = Named(entries, OwnRecordEntry).Data;
  ASSERT_EQ(record.count(" match-light=\"1\""), 1);  // the rim; the sticker and caption are off
  // Both spellings are removed, so no element has the attribute at all. The rim was saved as lit
  // and is the one that shows the fallback at work.
  record.replace(" match-light=\"1\"", "").replace(" match-light=\"0\"", "");
  const QString path = saved.dir.filePath("before.ora");
  ASSERT_TRUE(WriteProject(path, BuildZip(entries)).Ok);

  const LoadedProject loaded = ReadProject(path);
  ASSERT_EQ(loaded.Error, ProjectError::None);
  ASSERT_EQ(loaded.Document.PlacedElements.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const PlacedElement& element = loaded.Document.PlacedElements[i];
    EXPECT_FALSE(element.MatchLight) << i;
    // The expected element is the saved one with only the light switched off, so any other field
    // lost along with the attribute still shows.
    PlacedElement lit = saved.doc.state.Doc.PlacedElements[i];
    lit.MatchLight = false;
    EXPECT_TRUE(SameSavedElement(element, lit)) << i;
  }
}

TEST(ProjectFile, DamagedOrForeignFilesAreRefusedWithTheirReason) {
  SavedDocument saved;
  const QString good = saved.Save();
  using Damage = std::function<void(std::vector<ZipEntryOut>&)>;
  // Each case alters one thing in a good archive and names the error that must result. The intact
  // case shows that unpacking and repacking alone causes no refusal, so the other errors come from
  // the damage.
  const struct {
    const char* what;
    Damage damage;
    ProjectError expected;
  } cases[] = {
      {"intact", [](auto&) {}, ProjectError::None},
      {"media type not first",
       [](auto& e) { std::swap(e[0], e[1]); }, ProjectError::Foreign},
      {"another media type", [](auto& e) { e[0].Data = "image/png"; }, ProjectError::Foreign},
      {"another editor's file, no record of ours",
       [](auto& e) { Drop(e, OwnRecordEntry); }, ProjectError::Foreign},
      {"stack that is not XML", [](auto& e) { Named(e, "stack.xml").Data = "<image w="; },
       ProjectError::Foreign},
      {"layer file missing", [](auto& e) { Drop(e, "data/tint.png"); }, ProjectError::MissingLayer},
      {"photo's alpha missing", [](auto& e) { Drop(e, "data/photo-alpha.png"); }, ProjectError::MissingLayer},
      {"layer missing from the stack",
       [](auto& e) { ReplaceIn(Named(e, "stack.xml").Data, "name=\"paint area\"", "name=\"x\""); },
       ProjectError::MissingLayer},
      {"own picture missing",
       [](auto& e) { Drop(e, OwnPictureEntry(1)); }, ProjectError::MissingLayer},
      {"layer of another size",
       [](auto& e) { Named(e, "data/photo.png").Data = PngBytes(QImage(10, 10, QImage::Format_ARGB32)); },
       ProjectError::WrongSize},
      {"stack size unlike the record's",
       [](auto& e) { ReplaceIn(Named(e, "stack.xml").Data, "w=\"300\"", "w=\"301\""); },
       ProjectError::WrongSize},
      {"document beyond the size limit",
       [](auto& e) {
         // Width is changed in the stack and in the record alike. If only one were changed, the
         // two would disagree and give the same WrongSize without the limit being tested.
         ReplaceIn(Named(e, "stack.xml").Data, "w=\"300\"", "w=\"4096\"");
         ReplaceIn(Named(e, OwnRecordEntry).Data, "width=\"300\"", "width=\"4096\"");
       },
       ProjectError::WrongSize},
      {"layer that unpacks beyond any document (zip bomb)",
       [](auto& e) {
         // 48 << 20 is 50,331,648 zero bytes, against 300 * 200 * 4 = 240,000 for a whole layer of
         // this document. Compress is switched on so that they pack into a small entry.
         ZipEntryOut& photo = Named(e, "data/photo.png");
         photo.Data = QByteArray(48 << 20, '\0');
         photo.Compress = true;
       },
       ProjectError::TooLarge},
      {"entry leaving the archive", [](auto& e) { e.push_back({"../../evil.png", "x", true}); },
       ProjectError::UnsafePath},
      {"stack source leaving the archive",
       [](auto& e) {
         // The new source still begins with "data/", so a check of the prefix alone would let it
         // through: the first ".." returns to the root and the second leaves it.
         ReplaceIn(Named(e, "stack.xml").Data, "data/photo.png", "data/../../photo.png");
       },
       ProjectError::UnsafePath},
      {"layer that is no PNG", [](auto& e) { Named(e, "data/paint.png").Data = "not a picture"; },
       ProjectError::Unreadable},
  };
  for (const auto& c : cases) {
    // The entries are read afresh from the good file for each case, so one damage never carries
    // over into the next.
    std::vector<ZipEntryOut> entries = EntriesOf(good);
    c.damage(entries);
    const QString path = saved.dir.filePath("damaged.ora");
    ASSERT_TRUE(WriteProject(path, BuildZip(entries)).Ok) << c.what;
    EXPECT_EQ(ReadProject(path).Error, c.expected) << c.what;
  }

  QFile file(good);
  file.open(QIODevice::ReadOnly);
  const QByteArray bytes = file.readAll();
  // These are damaged as raw bytes, below the level of entries. A zip keeps its directory at the
  // end, so the first half of a file has lost it.
  const struct {
    const char* what;
    QByteArray contents;
  } raw[] = {{"not a zip", "just some text"}, {"cut short", bytes.left(bytes.size() / 2)}, {"empty", ""}};
  for (const auto& c : raw) {
    const QString path = saved.dir.filePath("raw.ora");
    QFile out(path);
    out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    out.write(c.contents);
    // Closed before reading, so that the contents are flushed to disk and not still in the file's
    // buffer.
    out.close();
    EXPECT_EQ(ReadProject(path).Error, ProjectError::Unreadable) << c.what;
  }
  // A path with no file gives the same reason as a file that is no zip.
  EXPECT_EQ(ReadProject(saved.dir.filePath("absent.ora")).Error, ProjectError::Unreadable);
}

}  // namespace
