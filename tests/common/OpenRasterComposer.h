// An OpenRaster file composed as another editor composes it, written from the format's
// rules alone and sharing nothing with the editor's own writer or reader: the archive
// read with libzip, stack.xml with Qt's XML reader, every PNG with QImage, and the
// stack flattened bottom to top with plain source-over on straight alpha, honouring
// nested stacks, layer offsets, opacity and visibility="hidden".
#pragma once

#include <zip.h>

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ora {

// The entries of a zip archive by name.
inline std::map<std::string, QByteArray> ReadArchive(const QString& path) {
  std::map<std::string, QByteArray> entries;
  int error = 0;
  zip_t* archive = zip_open(path.toLocal8Bit().constData(), ZIP_RDONLY, &error);
  if (!archive) return entries;
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) != 0) continue;
    zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
    if (!file) continue;
    QByteArray bytes(static_cast<qsizetype>(stat.size), '\0');
    const zip_int64_t read = zip_fread(file, bytes.data(), stat.size);
    zip_fclose(file);
    if (read == static_cast<zip_int64_t>(stat.size)) entries[stat.name] = bytes;
  }
  zip_close(archive);
  return entries;
}

// A stack.xml node: a layer (src set) or a stack (children, top first).
struct Node {
  std::string Name, Src;
  int X = 0, Y = 0;
  double Opacity = 1.0;
  bool Visible = true;
  std::vector<Node> Children;
};

struct Image {
  int Width = 0, Height = 0;
  Node Root;
};

inline std::optional<Image> ParseStack(const QByteArray& xml) {
  QXmlStreamReader reader(xml);
  Image image;
  std::vector<Node*> open;
  bool sawImage = false;
  while (!reader.atEnd()) {
    const auto token = reader.readNext();
    if (token == QXmlStreamReader::EndElement && reader.name() == u"stack" && !open.empty()) {
      open.pop_back();
      continue;
    }
    if (token != QXmlStreamReader::StartElement) continue;
    const QXmlStreamAttributes a = reader.attributes();
    if (reader.name() == u"image") {
      sawImage = true;
      image.Width = a.value("w").toInt();
      image.Height = a.value("h").toInt();
      continue;
    }
    Node node;
    node.Name = a.value("name").toString().toStdString();
    node.X = a.value("x").toInt();
    node.Y = a.value("y").toInt();
    node.Opacity = a.hasAttribute("opacity") ? a.value("opacity").toDouble() : 1.0;
    node.Visible = a.value("visibility") != u"hidden";
    if (reader.name() == u"stack") {
      if (open.empty()) {
        image.Root = node;
        open.push_back(&image.Root);
      } else {
        open.back()->Children.push_back(node);
        open.push_back(&open.back()->Children.back());
      }
    } else if (reader.name() == u"layer" && !open.empty()) {
      node.Src = a.value("src").toString().toStdString();
      open.back()->Children.push_back(node);
    }
  }
  if (reader.hasError() || !sawImage || image.Width <= 0 || image.Height <= 0) return std::nullopt;
  return image;
}

// Premultiplied RGBA in doubles, one value of 0..1 per channel.
struct Canvas {
  int Width, Height;
  std::vector<double> Pixels;
  Canvas(int w, int h) : Width(w), Height(h), Pixels(static_cast<size_t>(w) * h * 4, 0.0) {}
  double* At(int x, int y) { return Pixels.data() + (static_cast<size_t>(y) * Width + x) * 4; }
};

// Source-over of premultiplied (r, g, b, a) times opacity onto the canvas pixel.
inline void Over(double* to, const double* from, double opacity) {
  const double a = from[3] * opacity;
  for (int c = 0; c < 3; ++c) to[c] = from[c] * opacity + to[c] * (1.0 - a);
  to[3] = a + to[3] * (1.0 - a);
}

struct Composer {
  const std::map<std::string, QByteArray>& Entries;
  std::vector<std::string> Missing;  // sources named by visible layers but absent or unreadable

  // Draws the visible children of `stack` onto `canvas`, bottom first, at offset (ox, oy).
  void DrawStack(Canvas& canvas, const Node& stack, int ox, int oy) {
    for (auto child = stack.Children.rbegin(); child != stack.Children.rend(); ++child) {
      if (!child->Visible) continue;
      if (child->Src.empty()) {
        // A nested stack is flattened on its own and then laid on with its opacity.
        Canvas group(canvas.Width, canvas.Height);
        DrawStack(group, *child, ox + child->X, oy + child->Y);
        for (size_t i = 0; i < canvas.Pixels.size(); i += 4)
          Over(canvas.Pixels.data() + i, group.Pixels.data() + i, child->Opacity);
        continue;
      }
      const auto entry = Entries.find(child->Src);
      const QImage png = entry == Entries.end() ? QImage() : QImage::fromData(entry->second, "PNG");
      if (png.isNull()) {
        Missing.push_back(child->Src);
        continue;
      }
      const QImage layer = png.convertToFormat(QImage::Format_RGBA8888);  // straight alpha
      for (int y = 0; y < layer.height(); ++y) {
        const int cy = y + oy + child->Y;
        if (cy < 0 || cy >= canvas.Height) continue;
        const uchar* row = layer.constScanLine(y);
        for (int x = 0; x < layer.width(); ++x) {
          const int cx = x + ox + child->X;
          if (cx < 0 || cx >= canvas.Width) continue;
          const double a = row[x * 4 + 3] / 255.0;
          const double from[4] = {row[x * 4] / 255.0 * a, row[x * 4 + 1] / 255.0 * a,
                                  row[x * 4 + 2] / 255.0 * a, a};
          Over(canvas.At(cx, cy), from, child->Opacity);
        }
      }
    }
  }
};

// What an OpenRaster file shows: its stack composed and laid over white, as RGB.
struct Composed {
  QImage Picture;       // null when the file is no OpenRaster file
  QImage Merged;        // its mergedimage.png
  std::vector<std::string> Missing;
};

inline Composed Compose(const QString& path) {
  Composed result;
  const auto entries = ReadArchive(path);
  const auto stack = entries.find("stack.xml");
  if (stack == entries.end()) return result;
  const std::optional<Image> image = ParseStack(stack->second);
  if (!image) return result;
  Canvas canvas(image->Width, image->Height);
  Composer composer{entries, {}};
  composer.DrawStack(canvas, image->Root, 0, 0);
  result.Missing = composer.Missing;
  QImage picture(image->Width, image->Height, QImage::Format_RGB888);
  for (int y = 0; y < image->Height; ++y)
    for (int x = 0; x < image->Width; ++x) {
      const double* p = canvas.At(x, y);
      const auto channel = [&](int c) {
        return static_cast<int>(std::lround(std::clamp(p[c] + (1.0 - p[3]), 0.0, 1.0) * 255.0));
      };
      picture.setPixel(x, y, qRgb(channel(0), channel(1), channel(2)));
    }
  result.Picture = picture;
  if (const auto merged = entries.find("mergedimage.png"); merged != entries.end())
    result.Merged = QImage::fromData(merged->second, "PNG").convertToFormat(QImage::Format_RGB888);
  return result;
}

// Root mean square difference of two pictures' channels, in percent of 255; 100 when
// their sizes differ.
inline double RmsePercent(const QImage& a, const QImage& b) {
  if (a.size() != b.size() || a.isNull()) return 100.0;
  const QImage x = a.convertToFormat(QImage::Format_RGB888), y = b.convertToFormat(QImage::Format_RGB888);
  double sum = 0;
  for (int r = 0; r < x.height(); ++r) {
    const uchar *p = x.constScanLine(r), *q = y.constScanLine(r);
    for (int c = 0; c < x.width() * 3; ++c) sum += (p[c] - q[c]) * double(p[c] - q[c]);
  }
  return std::sqrt(sum / (3.0 * x.width() * x.height())) / 255.0 * 100.0;
}

}  // namespace ora
