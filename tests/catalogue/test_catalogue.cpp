// Reading the element catalogue from small catalogues written at test time: what a
// missing list, missing keys and a failing thumbnail leave behind, and when the full
// pictures are read and turned into textures.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <map>

#include "Catalogue.h"
#include "CatalogueFiles.h"
#include "zmienne.h"

namespace {

namespace files = catalogue_files;
using catalogue::TextureLoad;

// Each test writes a small catalogue into a temporary folder, loads it through LoadCatalogue and
// in some cases LoadPictureTextures, and checks the structures left behind. The counting reader
// and maker stand in for the default file reading and texture making, and note each call in the
// fixture's shared reads and made. Googletest builds a new fixture for each test, so both start
// empty; a test that loops over cases must clear them itself if it wants counts per case.
class Catalogue : public ::testing::Test {
 protected:
  // The trailing slash matters: tests append "data/..." straight to appDir, and CountingReader
  // cuts off exactly its length to get the key.
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    appDir = folder.path().toStdString() + "/";
  }

  // Every read is counted by path, and answered by the real PNG reader.
  catalogue::PngReader CountingReader() {
    // The count goes up before the read, so a missing or unreadable file is counted too. Keys are
    // relative to appDir, as in "data/rims/small/m.png". The lambda holds this and must not
    // outlive the fixture.
    return [this](const std::string& path) {
      ++reads[path.substr(appDir.size())];
      return catalogue::ReadPngFile(path);
    };
  }
  // Texture names 1, 2, 3, ... in the order they are made.
  catalogue::TextureMaker CountingMaker() {
    // The number is the list's size after the push, so clearing made starts the numbering at 1
    // again.
    return [this](const QImage& picture) {
      made.push_back(picture.size());
      return static_cast<int32_t>(made.size());
    };
  }

  QTemporaryDir folder;
  std::string appDir;
  std::map<std::string, int> reads;
  std::vector<QSize> made;
};

TEST_F(Catalogue, AMissingOrEmptyGroupListGivesNoGroups) {
  const std::string list = appDir + "data/data.ini";
  // The cast gives the braced list one element type, const char*; a bare nullptr would not deduce.
  // The null entry stands for no file at all.
  for (const char* text : {static_cast<const char*>(nullptr), "[data]\n", "[data]\nNbGroups=0\n",
                           "[data]\nNbGroups=x\n[groups]\ngroup1=rims\n"}) {
    QFile::remove(QString::fromStdString(list));
    if (text) files::WriteText(QString::fromStdString(list), text);
    std::vector<CatalogueGroup> groups(3);  // replaced, not added to
    catalogue::LoadCatalogue(groups, list);
    EXPECT_TRUE(groups.empty()) << (text ? text : "(no file)");
  }
}

TEST_F(Catalogue, PicturesWithoutSizeKeysGetA512UsefulArea) {
  // Width and height fall back separately: "widthonly" keeps its 100 and gets only the height of
  // 512.
  std::vector<files::Picture> pictures = {{"both", 300, 200}, {"none"}, {"widthonly", 100}};
  const std::string list = files::Write(appDir, {{"rims", pictures}});
  std::vector<CatalogueGroup> groups;
  catalogue::LoadCatalogue(groups, list);
  ASSERT_EQ(groups.size(), 1u);
  ASSERT_EQ(groups[0].Pictures.size(), 3u);
  const std::pair<int, int> expected[] = {{300, 200}, {512, 512}, {100, 512}};
  for (size_t j = 0; j < 3; ++j) {
    const CataloguePicture& picture = groups[0].Pictures[j];
    EXPECT_EQ(picture.Name, pictures[j].Name);
    EXPECT_EQ(std::pair(picture.Width, picture.Height), expected[j]) << picture.Name;
    EXPECT_EQ(picture.Thumbnail.size(), QSize(96, 96));
    // Loading the catalogue reads thumbnails only; the full picture's size stays 0 x 0 until its
    // textures are loaded.
    EXPECT_FALSE(picture.Loaded);
    EXPECT_EQ(std::pair(picture.BigWidth, picture.BigHeight), std::pair(0, 0));
  }
}

TEST_F(Catalogue, ARimsDiameterIsReadWhereGivenAndIsNoneOtherwise) {
  std::vector<files::Picture> pictures = {{"given", 500, 500}, {"missing", 500, 500}, {"word", 500, 500},
                                          {"negative", 500, 500}};
  pictures[0].Rim = "458";
  pictures[2].Rim = "wide";
  pictures[3].Rim = "-3";
  const std::string list = files::Write(appDir, {{"rims", pictures}});
  std::vector<CatalogueGroup> groups;
  catalogue::LoadCatalogue(groups, list);
  ASSERT_EQ(groups.size(), 1u);
  ASSERT_EQ(groups[0].Pictures.size(), 4u);
  // 0 means no diameter: a missing key, a word and a negative number all end up there.
  const int expected[] = {458, 0, 0, 0};
  for (size_t j = 0; j < 4; ++j) EXPECT_EQ(groups[0].Pictures[j].RimDiameter, expected[j]) << pictures[j].Name;
}

TEST_F(Catalogue, AFailingThumbnailInGroupThreeStopsTheReadingThere) {
  std::vector<files::Group> groups{{"rims", files::Pictures("r", 6)},
                                   {"stickers", files::Pictures("s", 6)},
                                   {"foglamps", files::Pictures("f", 6)},
                                   {"trims", files::Pictures("t", 6)},
                                   {"caps", files::Pictures("c", 6)}};
  // Index 1 of group index 2 is "f2", as the generated names count from 1.
  groups[2].Pictures[1].Thumbnail = false;
  const std::string list = files::Write(appDir, groups);
  // The same thumbnail, present but not a PNG, stops the reading the same way.
  for (bool garbage : {false, true}) {
    if (garbage) files::WriteText(QString::fromStdString(appDir + "data/foglamps/small/f2m.png"), "GIF89a");
    std::vector<CatalogueGroup> read;
    catalogue::LoadCatalogue(read, list, CountingReader());
    // The list already has its full length when reading stops, so the groups after the failing one
    // exist but are blank.
    ASSERT_EQ(read.size(), 5u);
    for (int g : {0, 1}) {
      EXPECT_EQ(read[g].PictureCount, 6);
      for (const CataloguePicture& p : read[g].Pictures) EXPECT_FALSE(p.Thumbnail.isNull()) << p.Name;
    }
    const CatalogueGroup& failing = read[2];
    EXPECT_EQ(failing.Name, "foglamps");
    EXPECT_EQ(failing.PictureCount, 6);
    EXPECT_EQ(failing.FirstVisible, 0);
    EXPECT_FALSE(failing.Pictures[0].Thumbnail.isNull());
    // Name and useful size are filled in before the thumbnail is tried, so the failing picture
    // keeps both and lacks only its image.
    EXPECT_EQ(failing.Pictures[1].Name, "f2");
    EXPECT_EQ(std::pair(failing.Pictures[1].Width, failing.Pictures[1].Height), std::pair(256, 128));
    EXPECT_TRUE(failing.Pictures[1].Thumbnail.isNull());
    for (int j = 2; j < 6; ++j) {
      const CataloguePicture& later = failing.Pictures[j];
      EXPECT_TRUE(later.Name.empty() && later.Width == 0 && later.Height == 0 && later.Thumbnail.isNull());
    }
    for (int g : {3, 4}) {
      EXPECT_TRUE(read[g].Name.empty());
      EXPECT_EQ(read[g].PictureCount, 0);
      EXPECT_TRUE(read[g].Pictures.empty());
    }
    // Asked with count, since indexing the map would insert the key. The map is not cleared
    // between the two passes, so this covers both.
    EXPECT_EQ(reads.count("data/trims/small/t1m.png"), 0u);
  }
}

TEST_F(Catalogue, APictureWithoutANameLooksForSmallMAndStops) {
  std::vector<files::Group> groups{{"rims", files::Pictures("r", 2)}, {"stickers", files::Pictures("s", 2)}};
  files::Write(appDir, groups);
  // Replaces the list just written: it promises two pictures but names one. The second name is
  // empty, which leaves "small/" + "" + "m.png" as its thumbnail path.
  files::WriteText(QString::fromStdString(appDir + "data/rims/data.ini"),
                   "[data]\nNbPics=2\n[pics]\npic1=r1\n");
  std::vector<CatalogueGroup> read;
  catalogue::LoadCatalogue(read, appDir + "data/data.ini", CountingReader());
  EXPECT_EQ(reads["data/rims/small/m.png"], 1);
  ASSERT_EQ(read.size(), 2u);
  // The failure in the first group ends the whole reading, so the intact second group is never
  // filled in.
  EXPECT_TRUE(read[1].Name.empty());
}

TEST_F(Catalogue, FullPicturesAreReadOnceAndOnlyStickersReadTheirGreyVariant) {
  const std::string list =
      files::Write(appDir, {{"rims", files::Pictures("r", 6)}, {"stickers", files::Pictures("s", 6)}});
  EditorState state;
  state.AppDir = appDir;
  catalogue::LoadCatalogue(state.Catalogue, list);
  struct Case {
    const char* toolGroup;
    int32_t group;
    const char* name;
    bool readsGrey;
  } cases[] = {{"FELGI", 0, "rims/big/r3", false}, {"NAKLEJKI", 1, "stickers/big/s3", true}};
  for (const Case& c : cases) {
    // Cleared for each case, so that both expect texture numbers from 1 and only their own reads.
    reads.clear();
    made.clear();
    // This overload is passed no grey flag, so each case sets the tool group along with the group
    // index.
    state.Tools.CurrentGroup = c.toolGroup;
    // The second placement must find the picture loaded: file and texture counts below stay at
    // those of a single load.
    for (int placement = 0; placement < 2; ++placement)
      EXPECT_EQ(catalogue::LoadPictureTextures(state, c.group, 2, CountingMaker(), CountingReader()).Result,
                TextureLoad::Loaded);
    const CataloguePicture& picture = state.Catalogue[c.group].Pictures[2];
    EXPECT_TRUE(picture.Loaded);
    EXPECT_EQ(std::pair(picture.BigWidth, picture.BigHeight), std::pair(64, 32));
    EXPECT_EQ(reads[std::string("data/") + c.name + ".png"], 1) << c.toolGroup;
    EXPECT_EQ(reads.size(), c.readsGrey ? 2u : 1u) << c.toolGroup;
    EXPECT_EQ(made.size(), c.readsGrey ? 2u : 1u);
    EXPECT_EQ(picture.Texture, 1);
    // Without a grey variant both fields share texture 1. A sticker's full picture is made first,
    // as 1, and its grey one second, as 2.
    EXPECT_EQ(picture.GreyTexture, c.readsGrey ? 2 : 1);
  }
}

TEST_F(Catalogue, AnUnreadablePictureMakesNoTextureAndIsReadAgainNextTime) {
  std::vector<files::Picture> pictures = files::Pictures("s", 3);
  // Three ways to fail: s1 has no full picture, s2 has a full picture but no grey one, and s3's
  // full picture is not a PNG.
  pictures[0].Big = false;
  pictures[1].Grey = false;
  const std::string list = files::Write(appDir, {{"stickers", pictures}});
  files::WriteText(QString::fromStdString(appDir + "data/stickers/big/s3.png"), "not a picture");
  std::vector<CatalogueGroup> groups;
  catalogue::LoadCatalogue(groups, list);
  struct Case {
    int32_t picture;
    TextureLoad::Outcome result;
    const char* path;
  } cases[] = {{0, TextureLoad::Missing, "data/stickers/big/s1.png"},
               {1, TextureLoad::Missing, "data/stickers/gray/s2.png"},
               {2, TextureLoad::Unreadable, "data/stickers/big/s3.png"}};
  for (const Case& c : cases) {
    // A failure is not remembered: the second attempt reads the same path again, hence the count
    // of 2.
    for (int attempt = 0; attempt < 2; ++attempt) {
      const TextureLoad load =
          catalogue::LoadPictureTextures(groups, appDir, 0, c.picture, true, CountingMaker(), CountingReader());
      EXPECT_EQ(load.Result, c.result);
      EXPECT_EQ(load.Path, appDir + c.path);
    }
    const CataloguePicture& picture = groups[0].Pictures[c.picture];
    EXPECT_FALSE(picture.Loaded);
    EXPECT_EQ(picture.Texture, -1);
    EXPECT_EQ(reads[c.path], 2) << c.path;
  }
  // Holds for s2 as well, whose full picture is readable: no texture is made until the grey
  // variant has been read too.
  EXPECT_TRUE(made.empty());
  // Beyond the catalogue: nothing to read at all.
  for (auto [group, picture] : {std::pair(0, 3), std::pair(0, -1), std::pair(1, 0), std::pair(-1, 0)})
    EXPECT_EQ(catalogue::LoadPictureTextures(groups, appDir, group, picture, true, CountingMaker(),
                                             CountingReader()).Result,
              TextureLoad::NoPicture);
}

}  // namespace
