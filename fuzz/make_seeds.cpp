// Small valid inputs of our own for every fuzz target: make_seeds <folder> writes
// <folder>/<target>/... The third-party corpora are added to them by scripts/fuzz.sh.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "LayerPng.h"
#include "PictureCodecs.h"
#include "PictureFormats.h"
#include "ProjectArchive.h"
#include "ProjectXml.h"

namespace {

// Set by main before the first Put, which builds its paths from it.
QString root;

// Creates the target's folder when needed and replaces a file of the same name. A failed open or a
// short write ends the whole program with status 1.
void Put(const char* target, const char* name, const QByteArray& bytes) {
  QDir().mkpath(root + u'/' + QLatin1String(target));
  QFile file(root + u'/' + QLatin1String(target) + u'/' + QLatin1String(name));
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
    std::fprintf(stderr, "make_seeds: cannot write %s/%s\n", target, name);
    std::exit(1);
  }
}

// One drawing serves both kinds of seed: an alpha format keeps the clear corners and the
// translucent ellipse, while RGB888 stores no alpha.
QImage Picture(int width, int height, QImage::Format format) {
  QImage picture(width, height, format);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(QColor(200, 30, 40, 200));
  painter.drawEllipse(1, 1, width - 3, height - 3);
  // Painting has to end before the return, which may move the picture while the painter, destroyed
  // only afterwards, still refers to it.
  painter.end();
  return picture;
}

// An EXIF segment holding only the orientation tag, put right after the JPEG's SOI.
QByteArray WithOrientation(const QByteArray& jpeg, int orientation) {
  // Little-endian TIFF header whose offset 8 puts the directory right behind it. The lengths are
  // spelled out because the literals contain zero bytes, where a plain conversion would stop.
  QByteArray tiff("II*\0\x08\0\0\0", 8);
  tiff += QByteArray("\x01\0", 2);                                  // one entry
  tiff += QByteArray("\x12\x01\x03\0\x01\0\0\0", 8);               // 0x0112 SHORT x1
  tiff += static_cast<char>(orientation);
  tiff += QByteArray("\0\0\0\0\0\0\0", 7);                          // value pad, no next IFD
  const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
  // The length counts its own two bytes but not the marker: 6 + 26 + 2 = 34, stored high byte
  // first as 00 22.
  const int length = static_cast<int>(payload.size()) + 2;
  QByteArray segment("\xFF\xE1", 2);
  segment += static_cast<char>(length >> 8);
  segment += static_cast<char>(length & 0xFF);
  return jpeg.left(2) + segment + payload + jpeg.mid(2);
}

// Qt's PNG writer stores grey and indexed pictures as such, so the caller picks the PNG's colour
// type through the picture's format.
QByteArray Png(const QImage& picture) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_seeds <folder>\n");
    return 2;
  }
  root = QString::fromLocal8Bit(argv[1]);
  const QImage rgb = Picture(13, 9, QImage::Format_RGB888);
  const QImage rgba = Picture(13, 9, QImage::Format_ARGB32);

  const QByteArray jpeg = EncodeJpeg(rgb).Bytes;
  const QByteArray bmp = EncodeBmp(rgb).Bytes;
  const QByteArray png = EncodePng(rgb).Bytes;
  Put("jpeg", "own.jpg", jpeg);
  // Orientations 6 and 7 both exchange the axes: upright, the 13 x 9 picture is 9 x 13.
  Put("jpeg", "own-turned-right.jpg", WithOrientation(jpeg, 6));
  Put("jpeg", "own-transversed.jpg", WithOrientation(jpeg, 7));
  Put("png", "own-rgb.png", png);
  Put("png", "own-rgba.png", Png(rgba));
  Put("png", "own-grey.png", Png(rgb.convertToFormat(QImage::Format_Grayscale8)));
  Put("png", "own-palette.png", Png(rgba.convertToFormat(QImage::Format_Indexed8)));
  Put("bmp", "own.bmp", bmp);
  // The sticker entry takes the first byte modulo 3 as the file kind, 0 PNG, 1 JPEG and 2 BMP, and
  // the picture starts after it.
  QByteArray sticker("\0", 1);
  Put("sticker", "own-png", sticker + Png(rgba));
  sticker[0] = 1;
  Put("sticker", "own-jpeg", sticker + jpeg);
  sticker[0] = 2;
  Put("sticker", "own-bmp", sticker + bmp);

  // A small project with two elements, one with a picture of its own.
  project::ProjectDocument document;
  document.DocWidth = 12;
  document.DocHeight = 8;
  for (size_t k = 0; k < document.Layers.size(); ++k) {
    document.Layers[k].assign(static_cast<size_t>(document.DocWidth * document.DocHeight * 4), 0);
    // A different step per layer, wrapping at 256: byte 100 of layer 0 is 100 * 3 = 300, stored as
    // 44.
    for (size_t i = 0; i < document.Layers[k].size(); ++i)
      document.Layers[k][i] = static_cast<uint8_t>(i * (k + 3));
  }
  document.PaintOpacity = 0.75f;
  document.TintOpacity = 0.5f;
  document.LowerAmount = 3.0f;
  for (int i = 0; i < 2; ++i) {
    PlacedElement element;
    element.Group = i;
    element.PictureName = i ? "rim1.png" : "own";
    for (int c = 0; c < 4; ++c) element.Corners[c] = {float(c), float(c * 2), float(c % 2), float(c / 2)};
    document.PlacedElements.push_back(element);
  }
  // One entry per placed element, in the same order; the empty one leaves rim1.png without a
  // picture of its own.
  document.OwnPictures = {Png(rgba), {}};
  Put("project", "own.ora", project::BuildProject(document, {}));
  Put("project_xml", "stack.xml", project::WriteStackXml(document));
  Put("project_xml", "project.xml", project::WriteOwnRecord(document));
  // Gives the start of row y: at 12 pixels of 4 bytes, row 2 begins at byte 96.
  const auto row = [&document](int32_t y) { return document.Layers[0].data() + y * document.DocWidth * 4; };
  Put("layer_png", "layer.png", project::EncodePng(row, document.DocWidth, document.DocHeight, 4));
  // Scaling ignores the aspect ratio by default, so 13 x 9 becomes exactly the document's 12 x 8.
  Put("layer_png", "other-editor.png", Png(rgba.scaled(document.DocWidth, document.DocHeight)));
  return 0;
}
