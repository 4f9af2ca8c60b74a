// The sample catalogue the build draws into the program folder has the shape the
// catalogue loader and the chooser rely on: the groups in the order the group buttons
// address them, enough pictures to fill the chooser, pictures that can each become one
// texture with the useful area centred in them, thumbnails that fit a cell and the grey
// variants stickers are tinted through; every rim says where its metal meets the tyre.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QString>
#include <string>

#include "Catalogue.h"
#include "IniFile.h"
#include "WheelFinder.h"

namespace {

struct GroupCase {
  const char* folder;
  bool grey;
};

// The group buttons address the groups by position in this order.
const GroupCase kGroups[] = {
    {"rims", false},      {"stickers", true},    {"foglamps", false},  {"lamptrims", false},
    {"fuelcaps", false},  {"doorhandles", false}, {"archtrims", false},
};

const QDir kData(QStringLiteral(RESTYLER_BIN_DIR "/data"));

bool PowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

int Number(const IniFile& ini, const std::string& section, const std::string& key) {
  const std::string text = ini.ReadString(section, key);
  return text.empty() ? -1 : std::stoi(text);
}

// The box holding every pixel that is not fully transparent.
QRect Drawn(const QImage& image) {
  QRect box;
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(row[x]) > 0) box |= QRect(x, y, 1, 1);
  }
  return box;
}

bool HasOpaque(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) == 255) return true;
  return false;
}

// Grey in every pixel and with the full picture's transparency, so that tinting it
// recolours the sticker without changing its outline.
void ExpectGreyOf(const QImage& grey, const QImage& full, const QString& what) {
  ASSERT_EQ(grey.size(), full.size()) << what.toStdString();
  for (int y = 0; y < grey.height(); ++y)
    for (int x = 0; x < grey.width(); ++x) {
      const QRgb g = grey.pixel(x, y), f = full.pixel(x, y);
      if (qAlpha(g) != qAlpha(f) || (qAlpha(g) > 0 && (qRed(g) != qGreen(g) || qGreen(g) != qBlue(g)))) {
        ADD_FAILURE() << what.toStdString() << " is not a grey copy at " << x << "," << y;
        return;
      }
    }
}

class ElementCatalogue : public testing::TestWithParam<int> {};

TEST_P(ElementCatalogue, GroupHoldsPicturesTheLoaderCanUse) {
  const int index = GetParam();
  const GroupCase& group = kGroups[index];
  const auto list = IniFile::Open(kData.filePath("data.ini").toStdString());
  ASSERT_EQ(Number(*list, "data", "NbGroups"), int(std::size(kGroups)));
  ASSERT_EQ(list->ReadString("groups", "group" + std::to_string(index + 1)), group.folder);

  const QDir dir(kData.filePath(group.folder));
  const auto pics = IniFile::Open(dir.filePath("data.ini").toStdString());
  const int count = Number(*pics, "data", "NbPics");
  ASSERT_GE(count, 8) << "the chooser scrolls through at least eight pictures";
  for (int j = 1; j <= count; ++j) {
    const std::string key = "pic" + std::to_string(j);
    const QString name = QString::fromStdString(pics->ReadString("pics", key));
    SCOPED_TRACE(std::string(group.folder) + "/" + name.toStdString());
    ASSERT_FALSE(name.isEmpty());
    const QImage full(dir.filePath("big/" + name + ".png"));
    ASSERT_FALSE(full.isNull());
    EXPECT_TRUE(full.hasAlphaChannel());
    EXPECT_TRUE(PowerOfTwo(full.width()) && PowerOfTwo(full.height()))
        << full.width() << "x" << full.height() << " cannot be one texture";

    const QSize useful(Number(*pics, "pics", key + "w"), Number(*pics, "pics", key + "h"));
    ASSERT_TRUE(useful.width() > 0 && useful.height() > 0 && useful.width() <= full.width() &&
                useful.height() <= full.height())
        << useful.width() << "x" << useful.height();
    const QRect area(QPoint((full.width() - useful.width()) / 2, (full.height() - useful.height()) / 2), useful);
    const QRect drawn = Drawn(full);
    EXPECT_TRUE(area.contains(drawn)) << "drawn outside the useful area";
    EXPECT_TRUE(drawn.width() >= useful.width() * 3 / 4 || drawn.height() >= useful.height() * 3 / 4)
        << "the useful area is much larger than the drawing";
    EXPECT_TRUE(HasOpaque(full));

    const QImage thumb(dir.filePath("small/" + name + "m.png"));
    EXPECT_TRUE(thumb.width() == 96 && thumb.height() == 96) << thumb.width() << "x" << thumb.height();
    EXPECT_TRUE(thumb.hasAlphaChannel() && !Drawn(thumb).isEmpty() && Drawn(thumb) != thumb.rect());

    const QString greyPath = dir.filePath("gray/" + name + ".png");
    if (group.grey) ExpectGreyOf(QImage(greyPath), full.convertToFormat(QImage::Format_ARGB32), greyPath);
  }
}

// The program's own reader takes the drawn catalogue whole: every thumbnail, and every
// full picture (with its grey variant in the sticker group) as one texture each.
TEST(ElementCatalogueAsRead, EveryPictureLoadsThroughTheProgramsReader) {
  std::vector<CatalogueGroup> catalogue;
  catalogue::LoadCatalogue(catalogue, kData.filePath("data.ini").toStdString());
  ASSERT_EQ(catalogue.size(), std::size(kGroups));
  const std::string appDir = QStringLiteral(RESTYLER_BIN_DIR "/").toStdString();
  int textures = 0;
  const catalogue::TextureMaker make = [&](const QImage&) { return ++textures; };
  for (int32_t g = 0; g < int32_t(catalogue.size()); ++g) {
    ASSERT_GE(catalogue[g].PictureCount, 8);
    for (int32_t p = 0; p < catalogue[g].PictureCount; ++p) {
      const CataloguePicture& picture = catalogue[g].Pictures[p];
      SCOPED_TRACE(catalogue[g].Name + "/" + picture.Name);
      EXPECT_EQ(picture.Thumbnail.size(), QSize(96, 96));
      const catalogue::TextureLoad load =
          catalogue::LoadPictureTextures(catalogue, appDir, g, p, kGroups[g].grey, make);
      EXPECT_EQ(load.Result, catalogue::TextureLoad::Loaded) << load.Path;
      EXPECT_EQ(picture.GreyTexture != picture.Texture, kGroups[g].grey);
    }
  }
}

// The fit to a wheel maps a rim picture so that this circle lands on the wheel's rim: the
// wheel finder, which knows nothing of the key, finds the edge of the metal there.
TEST(RimPictures, TheRimDiameterIsWhereTheMetalMeetsTheBead) {
  std::vector<CatalogueGroup> catalogue;
  catalogue::LoadCatalogue(catalogue, kData.filePath("data.ini").toStdString());
  ASSERT_FALSE(catalogue.empty());
  const QDir dir(kData.filePath(kGroups[0].folder));
  for (const CataloguePicture& picture : catalogue[0].Pictures) {
    SCOPED_TRACE(picture.Name);
    ASSERT_GT(picture.RimDiameter, 0);
    EXPECT_LE(picture.RimDiameter, std::min(picture.Width, picture.Height));
    const QImage full(dir.filePath("big/" + QString::fromStdString(picture.Name) + ".png"));
    ASSERT_FALSE(full.isNull());
    // Laid on black, as on the dark of a wheel arch, in a photo twice its size.
    QImage laid(full.size() * 2, QImage::Format_RGBA8888);
    laid.fill(Qt::black);
    QPainter(&laid).drawImage(full.width() / 2, full.height() / 2, full);
    const vision::RgbaPicture view{laid.constBits(), laid.width(), laid.height(), laid.bytesPerLine()};
    const model::Point2 middle{laid.width() / 2.0, laid.height() / 2.0};
    const std::optional<model::Ellipse> rim = vision::FindWheelRim(view, {middle.x + 20, middle.y - 30});
    ASSERT_TRUE(rim);
    // The lip's bevel, dark towards the lower right, moves the edge seen by a pixel or so.
    EXPECT_NEAR(rim->cx, middle.x, 0.01 * picture.RimDiameter);
    const model::Point2 box = model::BoundingSize(*rim);
    EXPECT_NEAR(box.x, picture.RimDiameter, 0.02 * picture.RimDiameter);
    // The all-black rim's lower lip is as dark as the bead under it: only its sides show.
    if (picture.Name == "blackstar") continue;
    EXPECT_NEAR(rim->cy, middle.y, 0.01 * picture.RimDiameter);
    EXPECT_NEAR(box.y, picture.RimDiameter, 0.02 * picture.RimDiameter);
  }
}

INSTANTIATE_TEST_SUITE_P(InButtonOrder, ElementCatalogue, testing::Range(0, int(std::size(kGroups))),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::string(kGroups[info.param].folder);
                         });

}  // namespace
