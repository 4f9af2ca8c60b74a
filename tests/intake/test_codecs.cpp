// The picture codecs against third-party corpora (PngSuite, the BMP suite, libjpeg-turbo's
// and jpeg-decoder's images, fuzzer output) and against files made here for the rules of
// this program: extension decides, size limits, flattening, 24-bit bitmaps, safe writes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTransform>
#include <cstdlib>
#include <functional>
#include <vector>

#include "PhotoOrientation.h"
#include "PictureCodecs.h"
#include "PictureFormats.h"

namespace {

const QString CorpusDir = QStringLiteral(RESTYLER_CORPORA_DIR "/");

struct CorpusFile {
  QString Path;       // relative to CorpusDir
  QString Expect;     // load, reject, either, reject-or-load, no-crash, reference
  QStringList References;
};

std::vector<CorpusFile> ReadExpectations() {
  std::vector<CorpusFile> files;
  QFile table(CorpusDir + "EXPECTATIONS.tsv");
  if (!table.open(QIODevice::ReadOnly)) return files;
  QTextStream in(&table);
  while (!in.atEnd()) {
    const QString line = in.readLine();
    if (line.isEmpty() || line.startsWith('#')) continue;
    const QStringList cells = line.split('\t');
    if (cells.size() < 2) continue;
    files.push_back({cells[0], cells[1],
                     cells.size() > 6 ? cells[6].split(' ', Qt::SkipEmptyParts) : QStringList{}});
  }
  return files;
}

const std::vector<CorpusFile>& Corpus() {
  static const std::vector<CorpusFile> files = ReadExpectations();
  return files;
}

std::vector<CorpusFile> CorpusWhere(const QStringList& expectations) {
  std::vector<CorpusFile> chosen;
  for (const CorpusFile& f : Corpus())
    if (expectations.contains(f.Expect)) chosen.push_back(f);
  return chosen;
}

QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

unsigned Byte(const QByteArray& b, qsizetype i) { return static_cast<uint8_t>(b[i]); }
unsigned BigEndian16(const QByteArray& b, qsizetype i) { return Byte(b, i) << 8 | Byte(b, i + 1); }
uint32_t BigEndian32(const QByteArray& b, qsizetype i) {
  return BigEndian16(b, i) << 16 | BigEndian16(b, i + 2);
}
int32_t LittleEndian32(const QByteArray& b, qsizetype i) {
  return static_cast<int32_t>(Byte(b, i) | Byte(b, i + 1) << 8 | Byte(b, i + 2) << 16 |
                              Byte(b, i + 3) << 24);
}

// The size a file's header states, read here independently of the decoders.
QSize HeaderSize(const QString& path) {
  const QByteArray b = ReadBytes(path);
  if (path.endsWith(".png") && b.size() >= 24)
    return QSize(static_cast<int>(BigEndian32(b, 16)), static_cast<int>(BigEndian32(b, 20)));
  if (path.endsWith(".bmp") && b.size() >= 26) {
    if (LittleEndian32(b, 14) == 12)  // OS/2 version 1: 16-bit sizes
      return QSize(static_cast<int>(Byte(b, 18) | Byte(b, 19) << 8),
                   static_cast<int>(Byte(b, 20) | Byte(b, 21) << 8));
    return QSize(LittleEndian32(b, 18), std::abs(LittleEndian32(b, 22)));
  }
  // JPEG: walk the marker segments to the first start-of-frame.
  for (qsizetype i = 2; i + 9 < b.size();) {
    if (Byte(b, i) != 0xFF) return {};
    const unsigned marker = Byte(b, i + 1);
    if (marker == 0xFF) { ++i; continue; }
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
      return QSize(static_cast<int>(BigEndian16(b, i + 7)), static_cast<int>(BigEndian16(b, i + 5)));
    i += 2 + BigEndian16(b, i + 2);
  }
  return {};
}

// Mean absolute difference per channel, or -1 when the sizes differ.
double MeanDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return -1;
  const QImage x = a.convertToFormat(QImage::Format_RGB888), y = b.convertToFormat(QImage::Format_RGB888);
  double sum = 0;
  for (int row = 0; row < x.height(); ++row)
    for (int i = 0; i < x.width() * 3; ++i)
      sum += std::abs(int(x.constScanLine(row)[i]) - int(y.constScanLine(row)[i]));
  return sum / (3.0 * x.width() * x.height());
}

// The corpora are configured with RESTYLER_CORPORA_DIR; a build without them skips
// what needs them.
std::string NoCorpus() {
  return "no corpus table at " + CorpusDir.toStdString() + " (configure RESTYLER_CORPORA_DIR)";
}

class CorpusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (Corpus().empty()) GTEST_SKIP() << NoCorpus();
  }
};

// A JPEG held sideways (EXIF orientations 5 to 8) shows with its stated sides swapped.
TEST_F(CorpusTest, ValidFilesDecodeToTheSizeTheirHeadersState) {
  for (const CorpusFile& f : CorpusWhere({"load"})) {
    const QString path = CorpusDir + f.Path;
    const LoadedPicture loaded = LoadPicture(path);
    EXPECT_EQ(loaded.Error, PictureError::None) << f.Path.toStdString();
    EXPECT_EQ(loaded.Picture.format(), QImage::Format_RGB888) << f.Path.toStdString();
    const bool sideways = KindOfName(path) == PictureKind::Jpeg &&
                          ExifOrientationOf(path) >= Orientation::Transposed;
    const QSize stated = HeaderSize(path);
    EXPECT_EQ(loaded.Picture.size(), sideways ? stated.transposed() : stated) << f.Path.toStdString();
  }
}

// goexif's phone photos: one 40 x 80 picture stored in each of the eight EXIF
// orientations shows the same way up from every file; an EXIF directory chain that
// loops back on itself is read to its end; files cut off inside their EXIF segment are
// refused by the decoder before any tag is read.
TEST_F(CorpusTest, PhonePhotosShowTheWayTheCameraWasHeld) {
  const QString dir = CorpusDir + "jpeg/goexif/";
  const LoadedPicture reference = LoadPicture(dir + "f1-exif.jpg");
  ASSERT_EQ(reference.Error, PictureError::None);
  ASSERT_EQ(reference.Picture.size(), QSize(40, 80));
  // The picture has no symmetry that would let a wrong turn pass for the right one.
  EXPECT_GT(MeanDifference(reference.Picture, reference.Picture.mirrored(true, false)), 20);
  EXPECT_GT(MeanDifference(reference.Picture, reference.Picture.mirrored(false, true)), 20);

  const struct {
    const char* file;
    Orientation recorded;
    PictureError error;
  } cases[] = {
      {"f1-exif.jpg", Orientation::Upright, PictureError::None},
      {"f2-exif.jpg", Orientation::MirroredSideways, PictureError::None},
      {"f3-exif.jpg", Orientation::UpsideDown, PictureError::None},
      {"f4-exif.jpg", Orientation::MirroredUpsideDown, PictureError::None},
      {"f5-exif.jpg", Orientation::Transposed, PictureError::None},
      {"f6-exif.jpg", Orientation::TurnedRight, PictureError::None},
      {"f7-exif.jpg", Orientation::Transversed, PictureError::None},
      {"f8-exif.jpg", Orientation::TurnedLeft, PictureError::None},
      {"infinite_loop_exif.jpg", Orientation::Upright, PictureError::None},
      {"huge_tag_exif.jpg", Orientation::Upright, PictureError::Format},
      {"max_uint32_exif.jpg", Orientation::Upright, PictureError::Format},
  };
  for (const auto& c : cases) {
    const QString path = dir + c.file;
    EXPECT_EQ(ExifOrientationOf(path), c.recorded) << c.file;
    const LoadedPicture loaded = LoadPicture(path);
    EXPECT_EQ(loaded.Error, c.error) << c.file;
    if (c.error != PictureError::None) {
      EXPECT_TRUE(loaded.Picture.isNull()) << c.file;
    } else if (QString(c.file).startsWith('f')) {
      const double difference = MeanDifference(loaded.Picture, reference.Picture);
      EXPECT_GE(difference, 0) << c.file << ": not 40 x 80 upright";
      EXPECT_LE(difference, 4.0) << c.file;
    } else {
      EXPECT_EQ(loaded.Picture.size(), QSize(8, 8)) << c.file;
    }
  }
}

// Turning works in blocks of the shown picture: on a picture of several blocks with
// ragged edges, in both pixel sizes the decoders give, every orientation matches Qt's
// own mirror and rotation pixel for pixel.
TEST(PhotoOrientation, TurningMatchesQtsOwnTransformsAcrossBlocksAndRaggedEdges) {
  QImage stored(150, 71, QImage::Format_RGB888);
  for (int y = 0; y < stored.height(); ++y)
    for (int x = 0; x < stored.width(); ++x) stored.setPixel(x, y, qRgb(x, y, (x * 7 + y * 13) & 0xFF));
  const auto turned = [](const QImage& picture, int degrees) {
    return picture.transformed(QTransform().rotate(degrees));
  };
  const struct {
    Orientation orientation;
    std::function<QImage(const QImage&)> expected;
  } cases[] = {
      {Orientation::MirroredSideways, [](const QImage& p) { return p.mirrored(true, false); }},
      {Orientation::UpsideDown, [&](const QImage& p) { return turned(p, 180); }},
      {Orientation::MirroredUpsideDown, [](const QImage& p) { return p.mirrored(false, true); }},
      {Orientation::Transposed, [&](const QImage& p) { return turned(p, 90).mirrored(true, false); }},
      {Orientation::TurnedRight, [&](const QImage& p) { return turned(p, 90); }},
      {Orientation::Transversed, [&](const QImage& p) { return turned(p, 270).mirrored(true, false); }},
      {Orientation::TurnedLeft, [&](const QImage& p) { return turned(p, 270); }},
  };
  for (const QImage::Format format : {QImage::Format_RGB888, QImage::Format_RGB32}) {
    const QImage picture = stored.convertToFormat(format);
    for (const auto& c : cases) {
      const QImage shown = TurnedUpright(picture, c.orientation);
      EXPECT_EQ(shown.format(), format);
      EXPECT_EQ(shown, c.expected(picture).convertToFormat(format)) << static_cast<int>(c.orientation);
    }
    EXPECT_EQ(TurnedUpright(picture, Orientation::Upright), picture);
  }
}

// The references were rendered by other decoders (different inverse DCT and upsampling),
// so pixels are compared on average: a swapped channel, an un-inverted Adobe CMYK or a
// wrong palette is off by far more.
TEST_F(CorpusTest, ValidFilesLookLikeTheirReferenceRenderings) {
  int compared = 0;
  for (const CorpusFile& f : CorpusWhere({"load"})) {
    if (f.References.size() != 1) continue;
    const QImage reference(CorpusDir + f.References[0]);
    ASSERT_FALSE(reference.isNull()) << f.References[0].toStdString();
    const LoadedPicture loaded = LoadPicture(CorpusDir + f.Path);
    const double difference = MeanDifference(loaded.Picture, reference);
    EXPECT_GE(difference, 0) << f.Path.toStdString() << ": size differs from the reference";
    EXPECT_LE(difference, 4.0) << f.Path.toStdString();
    ++compared;
  }
  EXPECT_GT(compared, 0);
}

// A refusal: the format error, or, when the header claims a size beyond the limits,
// the size refusal stating that claim. No picture either way.
void ExpectRefused(const LoadedPicture& loaded, const QString& path) {
  if (loaded.Error == PictureError::TooLarge)
    EXPECT_FALSE(PictureSizeAllowed(loaded.StatedSize.width(), loaded.StatedSize.height()))
        << path.toStdString();
  else
    EXPECT_EQ(loaded.Error, PictureError::Format) << path.toStdString();
  EXPECT_TRUE(loaded.Picture.isNull()) << path.toStdString();
}

TEST_F(CorpusTest, InvalidFilesAreRefused) {
  for (const CorpusFile& f : CorpusWhere({"reject"}))
    ExpectRefused(LoadPicture(CorpusDir + f.Path), f.Path);
}

// Questionable, damaged and fuzzed files may load or fail, but must end with a whole
// picture or a clean refusal (and, run under the sanitizers, without a memory fault).
TEST_F(CorpusTest, QuestionableAndFuzzedFilesEndInAPictureOrARefusal) {
  for (const CorpusFile& f : CorpusWhere({"either", "reject-or-load", "no-crash"})) {
    const LoadedPicture loaded = LoadPicture(CorpusDir + f.Path);
    if (loaded.Error == PictureError::None) {
      EXPECT_EQ(loaded.Picture.format(), QImage::Format_RGB888) << f.Path.toStdString();
      EXPECT_FALSE(loaded.Picture.isNull()) << f.Path.toStdString();
    } else {
      ExpectRefused(loaded, f.Path);
    }
  }
}

// Files made here, in a fresh folder per test.
class MadeFilesTest : public ::testing::Test {
 protected:
  QString In(const QString& name) const { return dir_.filePath(name); }
  QString CopyCorpusFile(const QString& corpusPath, const QString& name) const {
    EXPECT_TRUE(QFile::copy(CorpusDir + corpusPath, In(name))) << corpusPath.toStdString();
    return In(name);
  }
  QTemporaryDir dir_;
};

QImage Noise(int width, int height) {
  QImage picture(width, height, QImage::Format_RGB888);
  QRandomGenerator random(7);
  for (int y = 0; y < height; ++y)
    for (int i = 0; i < width * 3; ++i) picture.scanLine(y)[i] = static_cast<uchar>(random.bounded(256));
  return picture;
}

QImage Gradient(int width, int height) {
  QImage picture(width, height, QImage::Format_RGB888);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      picture.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, 128));
  return picture;
}

const char* const SomeJpeg = "jpeg/libjpeg-turbo-testimages/testorig.jpg";
const char* const SomeBmp = "bmp/bmpsuite/g/rgb24.bmp";
const char* const SomePng = "png/pngsuite/basn2c08.png";

TEST_F(MadeFilesTest, TheExtensionIsComparedWithoutRegardToCase) {
  if (Corpus().empty()) GTEST_SKIP() << NoCorpus();
  for (const char* name : {"car.JPG", "car.Jpeg", "car.jPg"})
    EXPECT_EQ(LoadPicture(CopyCorpusFile(SomeJpeg, name)).Error, PictureError::None) << name;
  EXPECT_EQ(LoadPicture(CopyCorpusFile(SomeBmp, "car.BMP")).Error, PictureError::None);
  EXPECT_EQ(LoadPicture(CopyCorpusFile(SomePng, "car.Png")).Error, PictureError::None);
}

// The decoder follows the name alone, so data of another kind is a format error.
TEST_F(MadeFilesTest, ContentOfAnotherKindThanTheNameSaysIsAFormatError) {
  if (Corpus().empty()) GTEST_SKIP() << NoCorpus();
  const struct {
    const char* source;
    const char* name;
  } cases[] = {
      {SomeBmp, "bitmap.jpg"},  {SomePng, "png.jpeg"},   {SomeJpeg, "jpeg.png"},
      {SomeJpeg, "jpeg.bmp"},   {SomeJpeg, "jpeg.gif"},  {SomeJpeg, "jpeg"},
      {SomeJpeg, "jpeg.jpg.txt"}, {SomePng, "dots.in.name.bmp"},
  };
  for (const auto& c : cases) {
    const LoadedPicture loaded = LoadPicture(CopyCorpusFile(c.source, c.name));
    EXPECT_EQ(loaded.Error, PictureError::Format) << c.name;
    EXPECT_TRUE(loaded.Picture.isNull()) << c.name;
  }
}

TEST_F(MadeFilesTest, AMissingFileIsReportedAsMissingWhateverItsExtension) {
  for (const char* name : {"none.jpg", "none.bmp", "none.png", "none.xyz"})
    EXPECT_EQ(LoadPicture(In(name)).Error, PictureError::Missing) << name;
  ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.jpg"));
  EXPECT_EQ(LoadPicture(In("folder.jpg")).Error, PictureError::Format);
}

TEST_F(MadeFilesTest, PngTransparencyIsLaidOverWhite) {
  QImage picture(4, 1, QImage::Format_ARGB32);
  picture.setPixel(0, 0, qRgba(0, 0, 0, 0));        // fully transparent black
  picture.setPixel(1, 0, qRgba(200, 10, 20, 255));  // opaque
  picture.setPixel(2, 0, qRgba(0, 0, 255, 128));    // half blue
  picture.setPixel(3, 0, qRgba(0, 0, 0, 64));       // a quarter black
  ASSERT_TRUE(picture.save(In("alpha.png"), "PNG"));
  const LoadedPicture loaded = LoadPicture(In("alpha.png"));
  ASSERT_EQ(loaded.Error, PictureError::None);
  const QImage& p = loaded.Picture;
  EXPECT_EQ(p.pixel(0, 0), qRgb(255, 255, 255));
  EXPECT_EQ(p.pixel(1, 0), qRgb(200, 10, 20));
  EXPECT_NEAR(qRed(p.pixel(2, 0)), 127, 3);
  EXPECT_EQ(qBlue(p.pixel(2, 0)), 255);
  EXPECT_NEAR(qRed(p.pixel(3, 0)), 191, 3);
  EXPECT_EQ(qRed(p.pixel(3, 0)), qBlue(p.pixel(3, 0)));
}

// --- The size limits: files that are valid except for their size --------------------

uint32_t Crc32(const QByteArray& data) {
  uint32_t crc = 0xFFFFFFFFu;
  for (const char c : data) {
    crc ^= static_cast<uint8_t>(c);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void AppendBigEndian32(QByteArray& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.append(static_cast<char>(v >> shift & 0xFF));
}

void AppendPngChunk(QByteArray& png, const char* type, const QByteArray& data) {
  AppendBigEndian32(png, static_cast<uint32_t>(data.size()));
  const QByteArray typed = QByteArray(type) + data;
  png += typed;
  AppendBigEndian32(png, Crc32(typed));
}

// A complete black 1-bit greyscale PNG; a 20000 x 20000 one is some hundred kilobytes.
QByteArray BlackPng(int width, int height) {
  QByteArray png("\x89PNG\r\n\x1a\n", 8);
  QByteArray header;
  AppendBigEndian32(header, static_cast<uint32_t>(width));
  AppendBigEndian32(header, static_cast<uint32_t>(height));
  header.append("\x01\x00\x00\x00\x00", 5);  // depth 1, greyscale, deflate, filter 0, no interlace
  AppendPngChunk(png, "IHDR", header);
  const QByteArray rows(static_cast<qsizetype>(height) * (1 + (width + 7) / 8), '\0');
  AppendPngChunk(png, "IDAT", qCompress(rows, 9).mid(4));  // qCompress prefixes the length
  AppendPngChunk(png, "IEND", {});
  return png;
}

void AppendLittleEndian(QByteArray& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.append(static_cast<char>(v >> (8 * i) & 0xFF));
}

// A 1-bit bitmap, all black; with `withPixels` false only its headers.
QByteArray BlackBmp(int width, int height, bool withPixels) {
  const uint32_t rowBytes = static_cast<uint32_t>((width + 31) / 32 * 4);
  const uint32_t pixelBytes = rowBytes * static_cast<uint32_t>(height);
  QByteArray bmp("BM");
  AppendLittleEndian(bmp, 14 + 40 + 8 + pixelBytes, 4);
  AppendLittleEndian(bmp, 0, 4);
  AppendLittleEndian(bmp, 14 + 40 + 8, 4);
  AppendLittleEndian(bmp, 40, 4);
  AppendLittleEndian(bmp, static_cast<uint32_t>(width), 4);
  AppendLittleEndian(bmp, static_cast<uint32_t>(height), 4);
  AppendLittleEndian(bmp, 1, 2);  // planes
  AppendLittleEndian(bmp, 1, 2);  // bits per pixel
  AppendLittleEndian(bmp, 0, 4);  // no compression
  AppendLittleEndian(bmp, pixelBytes, 4);
  for (int i = 0; i < 4; ++i) AppendLittleEndian(bmp, 0, 4);  // density, colours
  AppendLittleEndian(bmp, 0x000000, 4);
  AppendLittleEndian(bmp, 0xFFFFFF, 4);
  if (withPixels) bmp.append(QByteArray(pixelBytes, '\0'));
  return bmp;
}

// A JPEG written by this program's writer, its frame header then changed to claim
// another size.
QByteArray JpegClaiming(const QString& scratch, int width, int height) {
  if (!WriteJpeg(Gradient(16, 16), scratch).Ok) return {};
  QByteArray jpeg = ReadBytes(scratch);
  const qsizetype sof = jpeg.indexOf("\xFF\xC0");
  if (sof < 0) return {};
  jpeg[sof + 5] = static_cast<char>(height >> 8);
  jpeg[sof + 6] = static_cast<char>(height & 0xFF);
  jpeg[sof + 7] = static_cast<char>(width >> 8);
  jpeg[sof + 8] = static_cast<char>(width & 0xFF);
  return jpeg;
}

// 40000 x 10 is small in pixels but wider than 30000; 20000 x 20000 has sides within
// the limit but 400 megapixels. The files would decode without the limits (the
// allowed sizes beside them do), so the refusal can only come from the header.
TEST_F(MadeFilesTest, PicturesBeyondTheSizeLimitsAreRefusedFromTheirHeaders) {
  ASSERT_TRUE(WriteBytes(In("wide.png"), BlackPng(40000, 10)));
  ASSERT_TRUE(WriteBytes(In("huge.png"), BlackPng(20000, 20000)));
  ASSERT_TRUE(WriteBytes(In("fine.png"), BlackPng(30000, 3)));
  ASSERT_TRUE(WriteBytes(In("wide.bmp"), BlackBmp(40000, 10, true)));
  ASSERT_TRUE(WriteBytes(In("huge.bmp"), BlackBmp(20000, 20000, false)));
  ASSERT_TRUE(WriteBytes(In("fine.bmp"), BlackBmp(30000, 3, true)));
  ASSERT_TRUE(WriteJpeg(QImage(40000, 10, QImage::Format_RGB888), In("wide.jpg")).Ok);
  ASSERT_TRUE(WriteBytes(In("huge.jpg"), JpegClaiming(In("scratch.jpg"), 20000, 20000)));
  ASSERT_TRUE(WriteJpeg(QImage(30000, 3, QImage::Format_RGB888), In("fine.jpg")).Ok);

  const struct {
    const char* name;
    QSize stated;
  } refused[] = {
      {"wide.png", {40000, 10}}, {"huge.png", {20000, 20000}}, {"wide.bmp", {40000, 10}},
      {"huge.bmp", {20000, 20000}}, {"wide.jpg", {40000, 10}}, {"huge.jpg", {20000, 20000}},
  };
  for (const auto& r : refused) {
    const LoadedPicture loaded = LoadPicture(In(r.name));
    EXPECT_EQ(loaded.Error, PictureError::TooLarge) << r.name;
    EXPECT_EQ(loaded.StatedSize, r.stated) << r.name;  // the message tells the user
    EXPECT_TRUE(loaded.Picture.isNull()) << r.name;
  }
  for (const char* name : {"fine.png", "fine.bmp", "fine.jpg"}) {
    const LoadedPicture loaded = LoadPicture(In(name));
    EXPECT_EQ(loaded.Error, PictureError::None) << name;
    EXPECT_EQ(loaded.Picture.size(), QSize(30000, 3)) << name;
  }
}

// --- Writers ----------------------------------------------------------------------

TEST_F(MadeFilesTest, JpegIsWrittenAsBaselineColourAndDecodesBackClose) {
  const QImage picture = Gradient(64, 48);
  ASSERT_TRUE(WriteJpeg(picture, In("out.jpg")).Ok);
  const QByteArray bytes = ReadBytes(In("out.jpg"));
  ASSERT_TRUE(bytes.startsWith("\xFF\xD8"));
  const qsizetype sof = bytes.indexOf("\xFF\xC0");  // baseline frame
  ASSERT_GE(sof, 0);
  EXPECT_EQ(bytes.indexOf("\xFF\xC2"), -1);  // not progressive
  EXPECT_EQ(Byte(bytes, sof + 9), 3u);      // three colour components
  const LoadedPicture back = LoadPicture(In("out.jpg"));
  ASSERT_EQ(back.Error, PictureError::None);
  EXPECT_LE(MeanDifference(back.Picture, picture), 2.0);
  EXPECT_GE(MeanDifference(back.Picture, picture), 0.0);
}

TEST_F(MadeFilesTest, PngIsWrittenAs8BitRgbAndReadsBackExactly) {
  for (const QImage& picture : {Noise(37, 5), Gradient(64, 48)}) {
    ASSERT_TRUE(WritePng(picture, In("out.png")).Ok);
    const QByteArray bytes = ReadBytes(In("out.png"));
    ASSERT_TRUE(bytes.startsWith("\x89PNG\r\n\x1a\n"));
    ASSERT_EQ(bytes.mid(12, 4), "IHDR");
    EXPECT_EQ(Byte(bytes, 24), 8u);  // bit depth
    EXPECT_EQ(Byte(bytes, 25), 2u);  // colour type: RGB
    EXPECT_EQ(Byte(bytes, 28), 0u);  // not interlaced
    const LoadedPicture back = LoadPicture(In("out.png"));
    ASSERT_EQ(back.Error, PictureError::None);
    EXPECT_EQ(back.Picture, picture);
  }
  // Transparency has no place in the file: it is laid over white first, as when reading.
  QImage clear(2, 1, QImage::Format_ARGB32);
  clear.fill(qRgba(0, 0, 0, 0));
  ASSERT_TRUE(WritePng(clear, In("clear.png")).Ok);
  EXPECT_EQ(LoadPicture(In("clear.png")).Picture.pixel(1, 0), qRgb(255, 255, 255));
}

TEST_F(MadeFilesTest, BitmapIsWrittenWith24BitsAndReadsBackExactly) {
  for (const int width : {33, 34, 35, 36}) {  // every row padding
    const QImage picture = Noise(width, 7);
    ASSERT_TRUE(WriteBmp(picture, In("out.bmp")).Ok);
    const QByteArray bytes = ReadBytes(In("out.bmp"));
    ASSERT_TRUE(bytes.startsWith("BM"));
    EXPECT_EQ(Byte(bytes, 28) | Byte(bytes, 29) << 8, 24u) << width;  // bits per pixel
    EXPECT_EQ(LittleEndian32(bytes, 30), 0) << width;                  // uncompressed
    const LoadedPicture back = LoadPicture(In("out.bmp"));
    ASSERT_EQ(back.Error, PictureError::None);
    EXPECT_EQ(back.Picture, picture) << width;
  }
}

// --- Safe writes ------------------------------------------------------------------

WriteResult WriteByName(const QImage& picture, const QString& path) {
  return WritePicture(picture, SaveTargetFor(path, 1));
}

// Writes that cannot be done fail with the system's reason and leave nothing behind.
TEST_F(MadeFilesTest, AWriteThatCannotStartReportsTheSystemsMessage) {
  ASSERT_TRUE(WriteBytes(In("plain.txt"), "not a folder"));
  QDir(dir_.path()).mkdir("gone");
  QDir(In("gone")).removeRecursively();
  for (const QString& target :
       {In("plain.txt/out.jpg"), In("gone/out.bmp"), In("gone/out.jpg"), In("gone/out.png")}) {
    const WriteResult result = WriteByName(Gradient(8, 8), target);
    EXPECT_FALSE(result.Ok) << target.toStdString();
    EXPECT_FALSE(result.Message.isEmpty()) << target.toStdString();
  }
  EXPECT_EQ(ReadBytes(In("plain.txt")), "not a folder");
}

// The file system refuses the data half-way (a file size limit, which holds for root
// too): the file that was there must be untouched and no temporary file left over.
TEST_F(MadeFilesTest, AWriteThatFailsHalfWayLeavesTheOldFileAsItWas) {
  const QByteArray old = "the picture saved before";
  for (const char* name : {"old.bmp", "old.jpg", "old.png"}) {
    ASSERT_TRUE(WriteBytes(In(name), old));
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const WriteResult result = WriteByName(Noise(300, 200), In(name));
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(result.Ok) << name;
    EXPECT_FALSE(result.Message.isEmpty()) << name;
    EXPECT_EQ(ReadBytes(In(name)), old) << name;
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{name}) << name;
    QFile::remove(In(name));
  }
}

TEST_F(MadeFilesTest, AFolderThatCannotBeWrittenKeepsItsFile) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  ASSERT_TRUE(QDir(dir_.path()).mkdir("locked"));
  ASSERT_TRUE(WriteBytes(In("locked/old.jpg"), "before"));
  QFile::setPermissions(In("locked"), QFile::ReadOwner | QFile::ExeOwner);
  const WriteResult result = WriteByName(Gradient(8, 8), In("locked/old.jpg"));
  QFile::setPermissions(In("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_FALSE(result.Ok);
  EXPECT_FALSE(result.Message.isEmpty());
  EXPECT_EQ(ReadBytes(In("locked/old.jpg")), "before");
}

}  // namespace
