// Project files made to do harm are refused with their reason before anything of them
// is handed back: nothing is written anywhere while they are read, wherever a name
// inside them points, and the memory stays bounded over the whole set.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <random>
#include <set>
#include <sys/resource.h>

#include "HostileProjects.h"
#include "MemoryDocument.h"
#include "ProjectArchive.h"

using namespace project;

namespace {

// A small document with every layer of noise, a catalogue element and two elements with
// pictures of their own, as the hostile cases need.
QByteArray GoodProject(const QTemporaryDir& dir) {
  MemoryDocument doc;
  doc.Open(64, 48);
  doc.state.Doc.SurroundLayer.SetSize(64, 48);
  std::mt19937 random(11);
  for (LayerRole role : LayerCreationOrder) {
    TBuffor_Rysowania& layer = doc.state.Doc.Layer(role);
    for (int32_t y = 0; y < 48; ++y)
      for (int32_t x = 0; x < 64 * 4; ++x) layer.Pixel(0, y)[x] = static_cast<uint8_t>(random());
  }
  PlacedElement rim, sticker, caption;
  rim.Group = GroupRims;
  rim.PictureName = "rim07";
  sticker.Group = GroupStickers;
  caption.Group = GroupTrimsAndCaptions;
  for (auto [element, name] : {std::pair{&sticker, "sticker.png"}, std::pair{&caption, "caption.png"}}) {
    QImage picture(24, 12, QImage::Format_ARGB32);
    picture.fill(qRgba(200, 10, 30, 128));
    const QString path = dir.filePath(name);
    EXPECT_TRUE(picture.save(path, "PNG"));
    element->OwnPicture = path.toStdString();
  }
  doc.state.Doc.PlacedElements = {rim, sticker, caption};
  doc.state.Doc.PlacedLast = 2;
  doc.state.Doc.PaintOpacity = 1.0f;
  doc.state.Doc.TintOpacity = 0.7f;
  doc.state.Doc.LowerAmount = -1.0f;
  return BuildProject(TakeProject(doc.state), {});
}

std::set<QString> FilesUnder(const QString& folder) {
  std::set<QString> files;
  QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) files.insert(it.next());
  return files;
}

TEST(HostileProject, EveryHostileFileIsRefusedWithItsReasonWritingNothingInBoundedMemory) {
  QTemporaryDir dir, work;
  ASSERT_TRUE(dir.isValid() && work.isValid());
  const std::vector<hostile::Case> cases = hostile::MakeCases(GoodProject(dir), dir.filePath("scratch.ora"));
  const QString path = dir.filePath("projects/hostile.ora");
  ASSERT_TRUE(QDir().mkpath(dir.filePath("projects")));
  {
    QFile placeholder(path);
    ASSERT_TRUE(placeholder.open(QIODevice::WriteOnly));
  }
  // Read from a working folder of its own: a name inside a project that was used as a
  // path, relative or absolute, would leave a file there or at one of these places.
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(work.path()));
  const std::set<QString> filesBefore = FilesUnder(dir.path());
  const QStringList outside = {dir.filePath("evil.png"), dir.filePath("outside.png"), QDir::cleanPath(work.path() + "/../../evil.png"),
                               QStringLiteral("/tmp/evil.png"), QStringLiteral("/evil.png")};
  std::map<QString, bool> existed;
  for (const QString& place : outside) existed[place] = QFile::exists(place);

  for (const hostile::Case& c : cases) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(c.Bytes), c.Bytes.size());
    file.close();
    const LoadedProject loaded = ReadProject(path);
    EXPECT_EQ(loaded.Error, c.Expected) << c.What;
    if (c.Expected != ProjectError::None) {
      EXPECT_EQ(loaded.Document.DocWidth, 0) << c.What << ": nothing is handed back";
      EXPECT_TRUE(loaded.Document.PlacedElements.empty()) << c.What;
      for (const auto& layer : loaded.Document.Layers) EXPECT_TRUE(layer.empty()) << c.What;
    }
  }

  EXPECT_TRUE(FilesUnder(work.path()).empty());
  EXPECT_EQ(FilesUnder(dir.path()), filesBefore);
  for (const QString& place : outside) EXPECT_EQ(QFile::exists(place), existed[place]) << place.toStdString();
  QDir::setCurrent(before);

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  EXPECT_LT(usage.ru_maxrss, 1 << 20) << "peak resident kilobytes over the whole set";
}

}  // namespace
