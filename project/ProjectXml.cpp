#include "ProjectXml.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <limits>

namespace project {

namespace {

// Nine significant digits bring every float back to the same bits.
QString Number(float value) { return QString::number(static_cast<double>(value), 'g', 9); }
QString Number(int64_t value) { return QString::number(value); }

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
  const QXmlStreamAttributes& Of;
  bool& Ok;
  int64_t Int(const char* name, int64_t low, int64_t high) const {
    bool good = false;
    const qlonglong value = Of.value(name).toLongLong(&good);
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

QByteArray WriteStackXml(const ProjectDocument& document) {
  QByteArray out;
  QXmlStreamWriter xml(&out);
  xml.setAutoFormatting(true);
  xml.writeStartDocument();
  xml.writeStartElement("image");
  xml.writeAttribute("version", "0.0.5");
  xml.writeAttribute("w", Number(int64_t{document.Width}));
  xml.writeAttribute("h", Number(int64_t{document.Height}));
  xml.writeStartElement("stack");
  for (const LayerEntry& entry : LayerEntries) {
    xml.writeStartElement("layer");
    xml.writeAttribute("name", entry.Name);
    xml.writeAttribute("src", entry.Src);
    xml.writeAttribute("x", "0");
    xml.writeAttribute("y", "0");
    float opacity = 1.0f;
    if (entry.Role == LayerRole::Paint) opacity = document.PaintOpacity;
    if (entry.Role == LayerRole::Tint) opacity = document.TintOpacity;
    xml.writeAttribute("opacity", Number(std::clamp(opacity, 0.0f, 1.0f)));
    xml.writeAttribute("visibility", entry.Visible ? "visible" : "hidden");
    xml.writeEndElement();
  }
  xml.writeEndElement();
  xml.writeEndElement();
  xml.writeEndDocument();
  return out;
}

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
      if (!ok) return std::nullopt;
    } else if (xml.name() == u"layer" && sawImage) {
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
  if (xml.hasError() || !sawImage) return std::nullopt;
  return stack;
}

QByteArray WriteOwnRecord(const ProjectDocument& document) {
  QByteArray out;
  QXmlStreamWriter xml(&out);
  xml.setAutoFormatting(true);
  xml.writeStartDocument();
  xml.writeStartElement("restyler-project");
  xml.writeAttribute("version", "1");
  xml.writeAttribute("width", Number(int64_t{document.Width}));
  xml.writeAttribute("height", Number(int64_t{document.Height}));

  xml.writeStartElement("paint");
  xml.writeAttribute("opacity", Number(document.PaintOpacity));
  xml.writeAttribute("area-active", document.PaintMaskActive ? "1" : "0");
  WriteColour(xml, nullptr, document.PaintColour);
  xml.writeEndElement();
  xml.writeStartElement("tint");
  xml.writeAttribute("opacity", Number(document.TintOpacity));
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
  for (size_t i = 0; i < document.Elements.size(); ++i) {
    const PlacedElement& element = document.Elements[i];
    xml.writeStartElement("element");
    xml.writeAttribute("group", Number(int64_t{element.Group}));
    xml.writeAttribute("alpha", Number(int64_t{element.Alpha}));
    xml.writeAttribute("in-use", Number(int64_t{element.InUse}));
    xml.writeAttribute("picture", QString::fromStdString(element.PictureName));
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

bool ParseOwnRecord(const QByteArray& bytes, ProjectDocument& document,
                    std::vector<std::string>& ownPictureEntries) {
  QXmlStreamReader xml(bytes);
  bool ok = true, sawRoot = false;
  // Which record a <colour> belongs to, and the element the corners fill.
  enum class Owner { None, Paint, Tint, Element } owner = Owner::None;
  size_t corners = 0;
  document.Elements.clear();
  ownPictureEntries.clear();
  while (!xml.atEnd() && ok) {
    const QXmlStreamReader::TokenType token = xml.readNext();
    if (token == QXmlStreamReader::EndElement) {
      if (xml.name() == u"element" && corners != 4) ok = false;
      if (xml.name() != u"colour" && xml.name() != u"corner") owner = Owner::None;
      continue;
    }
    if (token != QXmlStreamReader::StartElement) continue;
    const QXmlStreamAttributes attributes = xml.attributes();
    const Attributes a{attributes, ok};
    const auto name = xml.name();
    if (!sawRoot) {
      if (name != u"restyler-project" || attributes.value("version") != u"1") return false;
      sawRoot = true;
      document.Width = static_cast<int32_t>(a.Int("width", 1, INT32_MAX));
      document.Height = static_cast<int32_t>(a.Int("height", 1, INT32_MAX));
    } else if (name == u"paint") {
      owner = Owner::Paint;
      document.PaintOpacity = a.Float("opacity");
      document.PaintMaskActive = a.Int("area-active", 0, 1) != 0;
    } else if (name == u"tint") {
      owner = Owner::Tint;
      document.TintOpacity = a.Float("opacity");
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
      element.PictureName = attributes.value("picture").toString().toStdString();
      document.Elements.push_back(element);
      ownPictureEntries.push_back(attributes.value("own-picture").toString().toStdString());
    } else if (name == u"colour") {
      const ColourChoice colour = ReadColour(a);
      if (owner == Owner::Paint) document.PaintColour = colour;
      else if (owner == Owner::Tint) document.TintColour = colour;
      else if (owner == Owner::Element) document.Elements.back().Colour = colour;
    } else if (name == u"corner") {
      if (owner != Owner::Element || corners >= 4) return false;
      ElementCorner& corner = document.Elements.back().Corners[corners++];
      corner.X = a.Float("x");
      corner.Y = a.Float("y");
      corner.U = a.Float("u");
      corner.V = a.Float("v");
    }
  }
  return ok && sawRoot && !xml.hasError();
}

}  // namespace project
