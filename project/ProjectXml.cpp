/*
 * Turns a project document into two XML texts and reads both back. LayoutOf decides which layers
 * exist, their order and where their pixels come from, and WriteStackXml only serialises that
 * layout. ParseStackXml hands back the size and a flat list of layers. WriteOwnRecord and
 * ParseOwnRecord depend on each other: attribute names, the nesting of colours and the four
 * corners of an element must change in both together. An element is known by its position in
 * PlacedElements, which also forms its picture's file name, so saving and loading must keep that
 * order.
 */
#include "ProjectXml.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace project {

namespace {

// Nine significant digits bring every float back to the same bits.
QString Number(float value) { return QString::number(static_cast<double>(value), 'g', 9); }
// Callers write int64_t{...} to pick this overload: a plain int32_t or uint8_t converts equally
// well to float, and the call would be ambiguous.
QString Number(int64_t value) { return QString::number(value); }

// The attribute names here are the ones ReadColour asks for, and it requires each of the seven
// values.
void WriteColour(QXmlStreamWriter& xml, const char* role, const ColourChoice& colour) {
  xml.writeStartElement("colour");
  if (role) xml.writeAttribute("role", role);
  xml.writeAttribute("value", Number(int64_t{colour.Colour}));
  xml.writeAttribute("hue-red", Number(int64_t{colour.HueRed}));
  xml.writeAttribute("hue-green", Number(int64_t{colour.HueGreen}));
  xml.writeAttribute("hue-blue", Number(int64_t{colour.HueBlue}));
  xml.writeAttribute("hue-row", Number(int64_t{colour.HueRow}));
  xml.writeAttribute("field-x", Number(int64_t{colour.FieldX}));
  xml.writeAttribute("field-y", Number(int64_t{colour.FieldY}));
  xml.writeEndElement();
}

// Attribute readers that remember whether every value was there and well formed.
struct Attributes {
  // Both members are references, so a reader must not outlive the attributes and the flag it was
  // made from. Ok is only ever cleared, so one test after many reads covers them all.
  const QXmlStreamAttributes& Of;
  bool& Ok;
  int64_t Int(const char* name, int64_t low, int64_t high) const {
    bool good = false;
    const qlonglong value = Of.value(name).toLongLong(&good);
    // A value out of range is still returned, and a caller's cast may then cut it: "300" read for
    // hue-red becomes 44. The cleared flag is what tells the caller to drop the result. A missing
    // attribute reads as empty text, fails to convert and gives 0.
    if (!good || value < low || value > high) Ok = false;
    return good ? value : 0;
  }
  float Float(const char* name) const {
    bool good = false;
    const float value = Of.value(name).toFloat(&good);
    if (!good) Ok = false;
    return value;
  }
};

ColourChoice ReadColour(const Attributes& a) {
  ColourChoice colour;
  colour.Colour = static_cast<uint32_t>(a.Int("value", 0, 0xFFFFFFFFll));
  colour.HueRed = static_cast<uint8_t>(a.Int("hue-red", 0, 255));
  colour.HueGreen = static_cast<uint8_t>(a.Int("hue-green", 0, 255));
  colour.HueBlue = static_cast<uint8_t>(a.Int("hue-blue", 0, 255));
  colour.HueRow = static_cast<int32_t>(a.Int("hue-row", INT32_MIN, INT32_MAX));
  colour.FieldX = static_cast<int32_t>(a.Int("field-x", INT32_MIN, INT32_MAX));
  colour.FieldY = static_cast<int32_t>(a.Int("field-y", INT32_MIN, INT32_MAX));
  return colour;
}

}  // namespace

std::string OwnPictureEntry(size_t element) {
  return "restyler/pictures/element-" + std::to_string(element) + ".png";
}

namespace {

// What the compositor draws: the opacity as a byte.
float DrawnOpacity(float opacity) {
  // Clamps first, then rounds to the nearest 255th: 0.5 gives 127.5, which rounds to 128 and comes
  // back as about 0.50196. The own record keeps the unrounded value, so a slider position is not
  // lost by saving.
  return static_cast<float>(std::nearbyint(std::clamp(opacity, 0.0f, 1.0f) * 255.0f) / 255.0);
}

const LayerEntry& EntryOf(LayerRole role, size_t& index) {
  // Stops one short of the end, so index stays inside the table: a role that no earlier entry has
  // yields the last entry without comparing it.
  for (index = 0; index + 1 < LayerEntries.size(); ++index)
    if (LayerEntries[index].Role == role) break;
  return LayerEntries[index];
}

StackEntryOut DocumentLayer(LayerRole role, float opacity = 1.0f) {
  size_t index = 0;
  const LayerEntry& entry = EntryOf(role, index);
  return {LayerSource::Document, index, entry.Name, entry.Src, 0, 0, opacity};
}

// The element layers of `groups`, top first: later groups and later elements lie higher.
void AddElements(const ProjectDocument& document, std::initializer_list<int32_t> groups,
                 std::vector<StackEntryOut>& to) {
  // Both loops run backwards because the output is top first. The inner test compares before it
  // decrements, so with three elements i takes 2, 1, 0 and the unsigned counter ends the loop
  // properly.
  for (auto group = std::rbegin(groups); group != std::rend(groups); ++group)
    for (size_t i = document.PlacedElements.size(); i-- > 0;) {
      const PlacedElement& element = document.PlacedElements[i];
      // ElementPictures may be shorter than PlacedElements; an element without a picture there
      // gets no layer, just like one not in use.
      if (element.Group != *group || element.InUse == 0 || i >= document.ElementPictures.size())
        continue;
      const PlacedPicture& picture = document.ElementPictures[i];
      if (picture.Picture.isNull()) continue;
      // The index and the file name use the position in PlacedElements, not in the output, so
      // skipped elements do not shift the names of the others. An Alpha of 128 becomes an opacity
      // of about 0.502.
      to.push_back({LayerSource::Element, i, ElementLayerName(element),
                    "data/element-" + std::to_string(i) + ".png", picture.X, picture.Y,
                    element.Alpha / 255.0f});
    }
}

void WriteLayer(QXmlStreamWriter& xml, const StackEntryOut& layer, bool visible) {
  xml.writeStartElement("layer");
  xml.writeAttribute("name", QString::fromStdString(layer.Name));
  xml.writeAttribute("src", QString::fromStdString(layer.Src));
  xml.writeAttribute("x", Number(int64_t{layer.X}));
  xml.writeAttribute("y", Number(int64_t{layer.Y}));
  xml.writeAttribute("opacity", Number(layer.Opacity));
  xml.writeAttribute("visibility", visible ? "visible" : "hidden");
  xml.writeEndElement();
}

// A nested stack whose layers are shown or hidden with it: a hidden group's layers are
// hidden on their own too, so that showing the group shows nothing.
void WriteGroup(QXmlStreamWriter& xml, const char* name, bool visible,
                const std::vector<StackEntryOut>& layers) {
  xml.writeStartElement("stack");
  xml.writeAttribute("name", name);
  xml.writeAttribute("visibility", visible ? "visible" : "hidden");
  for (const StackEntryOut& layer : layers) WriteLayer(xml, layer, visible);
  xml.writeEndElement();
}

}  // namespace

StackLayout LayoutOf(const ProjectDocument& document) {
  StackLayout layout;
  // The lowered view counts only when it has exactly the document's size; otherwise the whole
  // lowering group is left out.
  const bool lowered = !document.LoweredBody.isNull() &&
                       document.LoweredBody.size() == QSize(document.DocWidth, document.DocHeight);
  if (lowered) {
    layout.Lowering.push_back({LayerSource::LoweredBody, 0, "lowered body", "data/lowered-body.png"});
    layout.Lowering.push_back(DocumentLayer(LayerRole::Surround));
    // The clean plate lies under the surround and above the opaque lowered picture, and is simply
    // omitted when absent or of another size.
    if (!document.CleanPlate.isNull() && document.CleanPlate.size() == QSize(document.DocWidth, document.DocHeight))
      layout.Lowering.push_back({LayerSource::CleanPlate, 0, "behind the body", "data/behind-the-body.png"});
    layout.Lowering.push_back(
        {LayerSource::LoweredPicture, 0, "lowered picture", "data/lowered-picture.png"});
  }
  // The editor's order, bottom up: the photo, the paint, stickers and trims with
  // captions, the tint, the other elements. The editor keeps the paint, stickers and
  // captions to the body by drawing the photo once more over them with its alpha; here
  // their layers are already cut to the body instead.
  std::vector<StackEntryOut>& picture = layout.Picture;
  // Pushed top first, so these calls run opposite to the order described above. Within one call
  // the groups are listed bottom up and AddElements reverses them: the arch trims end up highest
  // here.
  AddElements(document, {GroupFuelCaps, GroupDoorHandles, GroupRims, GroupFogLamps, GroupArchTrims}, picture);
  picture.push_back(DocumentLayer(LayerRole::Tint, DrawnOpacity(document.TintOpacity)));
  AddElements(document, {GroupStickers, GroupTrimsAndCaptions}, picture);
  picture.push_back({LayerSource::PaintedBody, 0, "painted body", "data/painted-body.png", 0, 0,
                     DrawnOpacity(document.PaintOpacity)});
  StackEntryOut photo = DocumentLayer(LayerRole::Photo);
  // Only the source of the pixels changes; the name and file stay those of the photo's entry. The
  // alpha taken away here is kept by the PhotoAlpha layer among the working layers.
  photo.Source = LayerSource::OpaquePhoto;
  picture.push_back(photo);

  for (LayerRole role : {LayerRole::Paint, LayerRole::PaintColours, LayerRole::PaintMask, LayerRole::Selection,
                         LayerRole::Snapshot})
    layout.Working.push_back(DocumentLayer(role));
  // The surround is written once in either case: in the lowering group when there is one,
  // otherwise here.
  if (!lowered) layout.Working.push_back(DocumentLayer(LayerRole::Surround));
  layout.Working.push_back({LayerSource::PhotoAlpha, 0, PhotoAlphaName, PhotoAlphaSrc});
  return layout;
}

QByteArray WriteStackXml(const ProjectDocument& document) {
  const StackLayout layout = LayoutOf(document);
  QByteArray out;
  QXmlStreamWriter xml(&out);
  xml.setAutoFormatting(true);
  xml.writeStartDocument();
  xml.writeStartElement("image");
  xml.writeAttribute("version", "0.0.5");
  xml.writeAttribute("w", Number(int64_t{document.DocWidth}));
  xml.writeAttribute("h", Number(int64_t{document.DocHeight}));
  xml.writeStartElement("stack");
  // Earlier in the file means higher in the picture, so the lowering group comes first and covers
  // the rest, and the hidden working layers come last.
  if (!layout.Lowering.empty()) WriteGroup(xml, "lowering", true, layout.Lowering);
  for (const StackEntryOut& layer : layout.Picture) WriteLayer(xml, layer, true);
  WriteGroup(xml, "working layers", false, layout.Working);
  xml.writeEndElement();
  xml.writeEndElement();
  xml.writeEndDocument();
  return out;
}

// Nested stacks are flattened: layers at any depth are added in file order, and the groups' names
// and visibility are not kept.
std::optional<Stack> ParseStackXml(const QByteArray& bytes) {
  QXmlStreamReader xml(bytes);
  Stack stack;
  bool sawImage = false;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    const QXmlStreamAttributes attributes = xml.attributes();
    if (xml.name() == u"image" && !sawImage) {
      sawImage = true;
      bool ok = true;
      const Attributes a{attributes, ok};
      stack.Width = static_cast<int32_t>(a.Int("w", 1, INT32_MAX));
      stack.Height = static_cast<int32_t>(a.Int("h", 1, INT32_MAX));
      // Without a usable size nothing later can help, so parsing stops at once.
      if (!ok) return std::nullopt;
    } else if (xml.name() == u"layer" && sawImage) {
      // Keeps an absent attribute apart from a malformed one: no x gives 0, while x="abc" gives
      // NaN. NaN compares unequal even to itself, so it has to be tested for with isnan.
      const auto number = [&attributes](const char* name, double absent) {
        if (!attributes.hasAttribute(name)) return absent;
        bool good = false;
        const double value = attributes.value(name).toDouble(&good);
        return good ? value : std::numeric_limits<double>::quiet_NaN();
      };
      stack.Layers.push_back({attributes.value("name").toString().toStdString(),
                              attributes.value("src").toString().toStdString(), number("x", 0),
                              number("y", 0), number("opacity", 1)});
    }
  }
  // The reader also reports its end after an error, so a text cut off halfway leaves the loop
  // normally and is only caught here.
  if (xml.hasError() || !sawImage) return std::nullopt;
  return stack;
}

QByteArray WriteOwnRecord(const ProjectDocument& document) {
  QByteArray out;
  QXmlStreamWriter xml(&out);
  xml.setAutoFormatting(true);
  xml.writeStartDocument();
  xml.writeStartElement("restyler-project");
  xml.writeAttribute("version", QString::number(RecordVersion));
  xml.writeAttribute("width", Number(int64_t{document.DocWidth}));
  xml.writeAttribute("height", Number(int64_t{document.DocHeight}));

  xml.writeStartElement("paint");
  xml.writeAttribute("opacity", Number(document.PaintOpacity));
  xml.writeAttribute("area-active", document.PaintMaskActive ? "1" : "0");
  // The length is passed along so that the conversion does not rely on a terminating null.
  xml.writeAttribute("finish", QString::fromLatin1(FinishName(document.Finish).data(),
                                                   static_cast<qsizetype>(FinishName(document.Finish).size())));
  WriteColour(xml, nullptr, document.PaintColour);
  xml.writeEndElement();
  xml.writeStartElement("tint");
  xml.writeAttribute("opacity", Number(document.TintOpacity));
  xml.writeAttribute("graded", document.TintGraded ? "1" : "0");
  WriteColour(xml, nullptr, document.TintColour);
  xml.writeEndElement();
  xml.writeStartElement("lowering");
  xml.writeAttribute("amount", Number(document.LowerAmount));
  xml.writeAttribute("mask-changed", document.LowerMaskDirty ? "1" : "0");
  xml.writeEndElement();
  xml.writeStartElement("view");
  xml.writeAttribute("zoom", Number(document.View.Zoom));
  xml.writeAttribute("fit-zoom", Number(document.View.FitZoom));
  xml.writeAttribute("scroll-x", Number(int64_t{document.View.ScrollX}));
  xml.writeAttribute("scroll-y", Number(int64_t{document.View.ScrollY}));
  xml.writeEndElement();

  xml.writeStartElement("elements");
  // Elements not in use are written too; leaving them out would shift the positions that picture
  // names are built from.
  for (size_t i = 0; i < document.PlacedElements.size(); ++i) {
    const PlacedElement& element = document.PlacedElements[i];
    xml.writeStartElement("element");
    xml.writeAttribute("group", Number(int64_t{element.Group}));
    xml.writeAttribute("alpha", Number(int64_t{element.Alpha}));
    xml.writeAttribute("in-use", Number(int64_t{element.InUse}));
    xml.writeAttribute("match-light", element.MatchLight ? "1" : "0");
    xml.writeAttribute("picture", QString::fromStdString(element.PictureName));
    // OwnPictures may be shorter than PlacedElements. Without the attribute the parser records an
    // empty entry name.
    if (i < document.OwnPictures.size() && !document.OwnPictures[i].isEmpty())
      xml.writeAttribute("own-picture", QString::fromStdString(OwnPictureEntry(i)));
    WriteColour(xml, nullptr, element.Colour);
    for (const ElementCorner& corner : element.Corners) {
      xml.writeStartElement("corner");
      xml.writeAttribute("x", Number(corner.X));
      xml.writeAttribute("y", Number(corner.Y));
      xml.writeAttribute("u", Number(corner.U));
      xml.writeAttribute("v", Number(corner.V));
      xml.writeEndElement();
    }
    xml.writeEndElement();
  }
  xml.writeEndElement();
  xml.writeEndElement();
  xml.writeEndDocument();
  return out;
}

// Fills the document while reading, so a false result can leave it partly changed. Apart from the
// elements, which are cleared first, a field whose tag or optional attribute is absent keeps the
// value the caller passed in.
bool ParseOwnRecord(const QByteArray& bytes, ProjectDocument& document,
                    std::vector<std::string>& ownPictureEntries, int* version) {
  QXmlStreamReader xml(bytes);
  bool ok = true, sawRoot = false;
  // Which record a <colour> belongs to, and the element the corners fill.
  enum class Owner { None, Paint, Tint, Element } owner = Owner::None;
  // Corners read so far for the current element; each new element starts again from 0.
  size_t corners = 0;
  document.PlacedElements.clear();
  ownPictureEntries.clear();
  // The flag is shared with every Attributes reader below, so the first bad value ends the loop.
  while (!xml.atEnd() && ok) {
    const QXmlStreamReader::TokenType token = xml.readNext();
    if (token == QXmlStreamReader::EndElement) {
      // An element that closes with, say, three corners rejects the record.
      if (xml.name() == u"element" && corners != 4) ok = false;
      // The end of a colour or corner must not clear the owner: an element's colour is written
      // before its corners, and the first corner would then find no owner and be refused.
      if (xml.name() != u"colour" && xml.name() != u"corner") owner = Owner::None;
      continue;
    }
    if (token != QXmlStreamReader::StartElement) continue;
    const QXmlStreamAttributes attributes = xml.attributes();
    const Attributes a{attributes, ok};
    const auto name = xml.name();
    if (!sawRoot) {
      bool numeric = false;
      const int written = attributes.value("version").toInt(&numeric);
      // A record from a later version is refused outright rather than read in part.
      if (name != u"restyler-project" || !numeric || written < 1 || written > RecordVersion) return false;
      if (version) *version = written;
      sawRoot = true;
      document.DocWidth = static_cast<int32_t>(a.Int("width", 1, INT32_MAX));
      document.DocHeight = static_cast<int32_t>(a.Int("height", 1, INT32_MAX));
    } else if (name == u"paint") {
      owner = Owner::Paint;
      document.PaintOpacity = a.Float("opacity");
      document.PaintMaskActive = a.Int("area-active", 0, 1) != 0;
      // Files from before the finishes have none: the designed paint.
      if (attributes.hasAttribute("finish")) {
        const std::optional<PaintFinish> finish = FinishFromName(attributes.value("finish").toString().toStdString());
        // An unknown finish rejects the record instead of falling back to some other paint.
        if (!finish) return false;
        document.Finish = *finish;
      }
    } else if (name == u"tint") {
      owner = Owner::Tint;
      document.TintOpacity = a.Float("opacity");
      if (attributes.hasAttribute("graded")) document.TintGraded = a.Int("graded", 0, 1) != 0;
    } else if (name == u"lowering") {
      document.LowerAmount = a.Float("amount");
      document.LowerMaskDirty = a.Int("mask-changed", 0, 1) != 0;
    } else if (name == u"view") {
      document.View.Zoom = a.Float("zoom");
      document.View.FitZoom = a.Float("fit-zoom");
      document.View.ScrollX = static_cast<int32_t>(a.Int("scroll-x", 0, INT32_MAX));
      document.View.ScrollY = static_cast<int32_t>(a.Int("scroll-y", 0, INT32_MAX));
    } else if (name == u"element") {
      owner = Owner::Element;
      corners = 0;
      PlacedElement element;
      element.Group = static_cast<int32_t>(a.Int("group", 0, ElementGroupCount - 1));
      element.Alpha = static_cast<uint8_t>(a.Int("alpha", 0, 255));
      element.InUse = static_cast<uint8_t>(a.Int("in-use", 0, 255));
      // Records written before parts could take the photo's light do not say: they keep
      // their pictures' own colours.
      if (attributes.hasAttribute("match-light")) element.MatchLight = a.Int("match-light", 0, 1) != 0;
      element.PictureName = attributes.value("picture").toString().toStdString();
      // Added before its colour and corners are known, since those arrive as later tokens and are
      // filled in through back(). Both lists grow together, so entry i always belongs to element
      // i.
      document.PlacedElements.push_back(element);
      ownPictureEntries.push_back(attributes.value("own-picture").toString().toStdString());
    } else if (name == u"colour") {
      // Read before the owner is looked at, so a malformed colour fails the record even where no
      // owner would take it.
      const ColourChoice colour = ReadColour(a);
      if (owner == Owner::Paint) document.PaintColour = colour;
      else if (owner == Owner::Tint) document.TintColour = colour;
      else if (owner == Owner::Element) document.PlacedElements.back().Colour = colour;
    } else if (name == u"corner") {
      // Keeps the index below within 0 to 3: the fourth corner fills Corners[3] and raises the
      // count to 4, and a fifth is refused.
      if (owner != Owner::Element || corners >= 4) return false;
      ElementCorner& corner = document.PlacedElements.back().Corners[corners++];
      corner.X = a.Float("x");
      corner.Y = a.Float("y");
      corner.U = a.Float("u");
      corner.V = a.Float("v");
    }
  }
  return ok && sawRoot && !xml.hasError();
}

}  // namespace project
