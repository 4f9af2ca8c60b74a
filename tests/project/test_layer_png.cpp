// Layer pictures: ours are read back exactly by an independent reader, and pictures of
// other writers (libpng's every row filter, several data chunks, other colour types, as
// in files saved before or saved again by another editor) come back exactly through
// either of our two readers.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <cstring>
#include <random>

#include "LayerPng.h"

using namespace project;

namespace {

// Straight (not premultiplied) RGBA noise with smooth parts, so that libpng's adaptive
// choice uses every row filter.
QImage Picture(int width, int height) {
  QImage picture(width, height, QImage::Format_RGBA8888);
  std::mt19937 random(5);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width * 4; ++x)
      picture.scanLine(y)[x] = static_cast<uchar>(y % 3 == 0 ? random() : (x * 7 + y * 3) % 251);
  return picture;
}

QByteArray SavedByQt(const QImage& picture, int quality) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  writer.setQuality(quality);
  EXPECT_TRUE(writer.write(picture));
  return bytes;
}

TEST(LayerPng, OursAndOtherWritersPicturesComeBackExactly) {
  const QImage picture = Picture(301, 67);
  const auto rows = [&picture](int32_t y) { return picture.constScanLine(y); };
  // Ours, read by Qt's reader.
  const QByteArray ours = EncodePng(rows, 301, 67, 4);
  EXPECT_EQ(QImage::fromData(ours, "PNG").convertToFormat(QImage::Format_RGBA8888), picture);
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
  const QByteArray oursRgb = EncodePng([&rgb](int32_t y) { return rgb.constScanLine(y); }, 301, 67, 3);
  EXPECT_EQ(QImage::fromData(oursRgb, "PNG").convertToFormat(QImage::Format_RGB888), rgb);
  // Pure noise packs larger than it is: the packer's room must grow, not give up.
  QImage noise(520, 260, QImage::Format_RGBA8888);
  std::mt19937 random(9);
  for (int y = 0; y < noise.height(); ++y)
    for (int x = 0; x < noise.width() * 4; ++x) noise.scanLine(y)[x] = static_cast<uchar>(random());
  const QByteArray oursNoise = EncodePng([&noise](int32_t y) { return noise.constScanLine(y); }, 520, 260, 4);
  EXPECT_EQ(QImage::fromData(oursNoise, "PNG").convertToFormat(QImage::Format_RGBA8888), noise);

  const struct {
    const char* what;
    QByteArray png;
    QImage expected;
  } cases[] = {
      {"ours", ours, picture},
      {"ours, RGB (the opaque photo)", oursRgb, rgb.convertToFormat(QImage::Format_RGBA8888)},
      {"libpng, adaptive filters, quickest", SavedByQt(picture, 90), picture},
      {"libpng, adaptive filters, smallest", SavedByQt(picture, 0), picture},
      {"RGB, no alpha", SavedByQt(rgb, 50), rgb.convertToFormat(QImage::Format_RGBA8888)},
      {"grey", SavedByQt(picture.convertToFormat(QImage::Format_Grayscale8), 50),
       picture.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_RGBA8888)},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> rgba;
    ASSERT_EQ(DecodeRgbaPng(c.png, 301, 67, rgba), PngDecode::Ok) << c.what;
    ASSERT_EQ(rgba.size(), 301u * 67 * 4) << c.what;
    for (int y = 0; y < 67; ++y)
      ASSERT_EQ(std::memcmp(rgba.data() + y * 301 * 4, c.expected.constScanLine(y), 301 * 4), 0)
          << c.what << ", row " << y;
    std::vector<uint8_t> other;
    EXPECT_EQ(DecodeRgbaPng(c.png, 300, 67, other), PngDecode::WrongSize) << c.what;
  }
  // A damaged data stream is refused by both readers, never half read.
  QByteArray damaged = ours;
  damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 0x55);
  std::vector<uint8_t> rgba;
  EXPECT_EQ(DecodeRgbaPng(damaged, 301, 67, rgba), PngDecode::Damaged);
  EXPECT_EQ(DecodeRgbaPng(ours.left(ours.size() - 20), 301, 67, rgba), PngDecode::Damaged);
}

}  // namespace
