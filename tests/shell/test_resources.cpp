// The compiled-in pictures are the ones the windows ask for, at the sizes their layouts
// rely on, and the program folder holds the cursors, the credits picture and the sample
// photos.
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QString>
#include <QStringList>
#include <vector>

#include "CursorTable.h"
#include "Cursors.h"

namespace {

struct Picture {
  QString name;
  QSize size;
  bool translucent;  // a PNG with alpha; everything else is an opaque bitmap
};

const QStringList kStates{"ON", "OFF", "HOVER"};

void AddSkin(std::vector<Picture>& table, const QString& prefix, const QStringList& captions,
             QSize size, const QStringList& states = kStates) {
  for (const QString& caption : captions)
    for (const QString& state : states)
      table.push_back({prefix + caption + "_" + state, size, false});
}

// The tool groups and the last resource number of each: slots 1.. use numbers 2..last.
struct ToolRange {
  const char* group;
  int last;
};
const ToolRange kToolRanges[] = {
    {"ZDJECIE", 4},  {"ZAZNACZANIE", 6}, {"LAKIEROWANIE", 10}, {"PRZYCIEMNIANIE", 8},
    {"FELGI", 9},    {"NAKLEJKI", 10},   {"BREWKI", 10},      {"HALOGENY", 10},
    {"KLAMKI", 10},  {"WLEWY", 10},      {"NADKOLA", 10},     {"NAPISY", 9},
    {"OBNI", 5},     {"KONIEC", 6},
};

std::vector<Picture> PicturesTheWindowsAskFor() {
  std::vector<Picture> table;
  const QSize key(72, 43);
  AddSkin(table, "RES_EDITMAIN_",
          {"MZ", "ZL", "ML", "MP", "MN", "MA", "MF", "MB", "KLAM", "HAL", "WLEW", "NADK", "KN",
           "OBNI", "ZOOM", "MOVE"},
          key);
  AddSkin(table, "RES_EDITMAIN_", {"PLAYER1", "PLAYER2", "PLAYER3", "PLAYER4", "PLAYER5"},
          QSize(32, 21));
  AddSkin(table, "RES_EDITMAIN_", {"X1"}, QSize(17, 14));
  AddSkin(table, "RES_EDITMAIN_", {"X2"}, QSize(16, 14));
  AddSkin(table, "RES_", {"HELP", "JEDEN"}, key);
  for (const ToolRange& range : kToolRanges)
    for (int n = 2; n <= range.last; ++n)
      AddSkin(table, QStringLiteral("RES_EDITMAIN_%1%2_").arg(range.group).arg(n), {"TOOLS"}, key);
  AddSkin(table, "RES_PALETA_", {"OK"}, QSize(50, 30));
  AddSkin(table, "RES_PALETA_", {"CANCEL"}, QSize(85, 30));
  AddSkin(table, "RES_PALETA_", {"UP", "DOWN"}, QSize(31, 28));
  AddSkin(table, "RES_RESTOREMAIN_", {"ZOOMIN", "ZOOMOUT", "DONE", "UNDO"}, QSize(62, 33));
  AddSkin(table, "RES_RESTOREMAIN_", {"SHAPE"}, QSize(62, 33), {"ON", "OFF"});
  AddSkin(table, "RES_RESTOREMAIN_", {"TEXTURE"}, QSize(84, 33), {"ON", "OFF"});

  const Picture named[] = {
      {"INTRO", {350, 256}, false},
      {"RES_EDITMAIN_BACK", {1024, 768}, false},
      {"RES_RESTOREMAIN_BACK", {1024, 768}, false},
      {"VOLUME_SCROOL", {106, 10}, false},
      {"VOLUME_BAR", {17, 15}, true},
      {"BAR", {17, 15}, true},
      {"FELGI_BAR", {17, 15}, true},
      {"FELGI_SELECTED1", {96, 96}, true},
      {"FELGI_SELECTED2", {96, 96}, true},
      {"HORIZONTAL_BAR", {77, 12}, true},
      {"VERTICAL_BAR", {12, 77}, true},
      {"RES_PICK_COLOR1", {37, 11}, true},
      {"RES_PICK_COLOR2", {11, 11}, true},
      // Pictures of our own windows.
      {"HUE_STRIP", {29, 250}, false},
      {"COLORCHOOSER_BACK", {300, 300}, false},
      {"ELEMENTSCHOOSER_BACK", {350, 240}, false},
      {"NAPISEDITOR_BACK", {400, 160}, false},
      {"PROCESS_BUSY", {91, 22}, false},
  };
  table.insert(table.end(), std::begin(named), std::end(named));
  return table;
}

// Names whose presence would change what the program shows: a hover picture for the
// shape or the heal switch, skins that would shadow the bare-caption fallbacks, a "TOOLS" skin of
// the column itself, and a tool slot beyond a group's last tool (which would appear).
QStringList PicturesThatMustNotExist() {
  QStringList names{"RES_RESTOREMAIN_SHAPE_HOVER", "RES_RESTOREMAIN_TEXTURE_HOVER", "RES_EDITMAIN_HELP_OFF",
                    "RES_EDITMAIN_JEDEN_OFF",      "RES_EDITMAIN_TOOLS_OFF",
                    "RES_TOOLS_OFF"};
  for (const ToolRange& range : kToolRanges)
    if (range.last < 10)
      names << QStringLiteral("RES_EDITMAIN_%1%2_TOOLS_OFF").arg(range.group).arg(range.last + 1);
  return names;
}

TEST(Resources, EveryPictureTheWindowsAskForIsCompiledInAtItsSize) {
  for (const Picture& picture : PicturesTheWindowsAskFor()) {
    SCOPED_TRACE(picture.name.toStdString());
    const QImage image(":/" + picture.name);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), picture.size);
    EXPECT_EQ(image.hasAlphaChannel(), picture.translucent);
  }
  for (const QString& name : PicturesThatMustNotExist()) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_TRUE(QImage(":/" + name).isNull());
  }
}

// The colour chooser samples the strip itself, so its rows must follow the hue formula:
// red at the top, then magenta, blue, cyan, green, yellow and red again at the bottom.
TEST(Resources, HueStripRunsFromRedThroughBlueAndGreenBackToRed) {
  const QImage strip(":/HUE_STRIP");
  ASSERT_FALSE(strip.isNull());
  const struct {
    int row;
    QRgb colour;
  } rows[] = {{0, qRgb(255, 0, 0)}, {83, qRgb(0, 0, 255)}, {166, qRgb(0, 255, 0)},
              {249, qRgb(255, 0, 0)}};
  for (const auto& row : rows)
    for (int x : {0, 14, 28}) {
      SCOPED_TRACE(row.row);
      const QColor colour = strip.pixelColor(x, row.row);
      EXPECT_NEAR(colour.red(), qRed(row.colour), 2);
      EXPECT_NEAR(colour.green(), qGreen(row.colour), 2);
      EXPECT_NEAR(colour.blue(), qBlue(row.colour), 2);
    }
}

QString DataFile(const QString& relative) {
  return QStringLiteral(RESTYLER_BIN_DIR) + "/data/" + relative;
}

// Every cursor of the table lies beside the program, loads as a 32 x 32 picture that is
// transparent around its drawing, and has something drawn at its hotspot; the lowering
// drag keeps the platform's cursor, so it has no file.
TEST(Resources, CursorsAndCreditsLieInTheProgramFolder) {
  for (const CursorSpec& entry : CursorSpecs) {
    SCOPED_TRACE(entry.Role);
    const QString path = DataFile(QStringLiteral("cursors/%1.ico").arg(entry.Number));
    const QImage picture(path, "ICO");
    ASSERT_FALSE(picture.isNull()) << path.toStdString();
    EXPECT_EQ(picture.size(), QSize(CursorSize, CursorSize));
    ASSERT_TRUE(picture.hasAlphaChannel());
    for (const QPoint corner : {QPoint(31, 0), QPoint(0, 31), QPoint(31, 31)})
      EXPECT_EQ(qAlpha(picture.pixel(corner)), 0);
    int nearHotspot = 0;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const QPoint p(entry.HotX + dx, entry.HotY + dy);
        if (picture.rect().contains(p)) nearHotspot = std::max(nearHotspot, qAlpha(picture.pixel(p)));
      }
    EXPECT_GE(nearHotspot, 200);
  }
  EXPECT_FALSE(QFileInfo::exists(DataFile(QStringLiteral("cursors/%1.ico").arg(LoweringCursor))));
  // The program loads them all, those numbered beyond the cursor folder's 0 to 32 too.
  CursorTable loaded;
  loaded.LoadFrom(QStringLiteral(RESTYLER_BIN_DIR "/"));
  for (const CursorSpec& entry : CursorSpecs) EXPECT_TRUE(loaded.IsLoaded(entry.Number)) << entry.Role;

  const QImage credits(DataFile("credits.bmp"));
  ASSERT_FALSE(credits.isNull());
  EXPECT_GT(credits.width(), 0);
}

// The open dialog starts in the sample folder: it holds at least one JPEG, and every
// picture there opens at a size worth restyling.
TEST(Resources, SampleFolderHoldsPhotosThatOpen) {
  const QDir folder(QStringLiteral(RESTYLER_BIN_DIR) + "/sample");
  EXPECT_FALSE(folder.entryList({"*.jpg"}, QDir::Files).isEmpty());
  const QFileInfoList pictures =
      folder.entryInfoList({"*.jpg", "*.jpeg", "*.bmp", "*.png"}, QDir::Files);
  ASSERT_FALSE(pictures.isEmpty());
  for (const QFileInfo& file : pictures) {
    SCOPED_TRACE(file.fileName().toStdString());
    const QImage photo(file.filePath());
    ASSERT_FALSE(photo.isNull());
    EXPECT_GE(photo.width(), 800);
    EXPECT_GE(photo.height(), 500);
  }
}

}  // namespace
