// Language strings and the skin loader: the order in which picture names are tried, what a
// missing picture leaves behind, the size taken, and where the tooltip comes from.
#include <gtest/gtest.h>

#include <map>

#include "ButtonImage.h"
#include "Device.h"
#include "IniFile.h"
#include "zmienne.h"

namespace {

// Serves pictures from a map and logs each request, so a test can check both what the loader found
// and the order in which it looked.
class FakeResources : public ResourceModule {
 public:
  std::optional<QImage> Bitmap(const QString& name) const override {
    // Logged before the lookup, so names that are not found appear in the list too; the fallback
    // order could not be checked otherwise.
    asked.push_back(name);
    const auto it = pictures.find(name);
    if (it == pictures.end()) return std::nullopt;
    return it->second;
  }
  std::map<QString, QImage> pictures;
  // Mutable because Bitmap is const in the interface yet has to record the request.
  mutable QStringList asked;
};

QImage Picture(int width, int height, QColor colour) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

// The states' colours as "off/on/hover", "-" for an empty picture.
std::string PictureColours(const TButtonImage& button) {
  // The null check comes first because an empty image has no pixel to read. One pixel is enough,
  // as the test pictures are a single colour; QColor::name gives it as "#rrggbb".
  const auto name = [](const QImage& p) {
    return p.isNull() ? std::string("-") : p.pixelColor(0, 0).name().toStdString();
  };
  return name(button.PictureOff()) + "/" + name(button.PictureOn()) + "/" +
         name(button.PictureHover());
}

// GoogleTest builds a new fixture for each test, so the button starts without pictures and the
// request log starts empty.
class SkinLoader : public ::testing::Test {
 protected:
  void Add(const QString& name, int width, int height, QColor colour) {
    module.pictures[name] = Picture(width, height, colour);
  }
  std::string Colours() const { return PictureColours(button); }

  EditorState state;
  FakeResources module;
  TButtonImage button;
};

TEST_F(SkinLoader, TheSkinsOwnPictureWinsOverTheCaptionsSharedOne) {
  button.SetCaption("OK");
  Add("RES_PALETA_OK_OFF", 50, 30, Qt::red);
  Add("RES_PALETA_OK_ON", 50, 30, Qt::green);
  Add("RES_PALETA_OK_HOVER", 50, 30, Qt::blue);
  // The shared pictures differ in both colour and size, so taking one by mistake would show in
  // either check.
  Add("RES_OK_OFF", 10, 10, Qt::darkGray);
  Add("RES_OK_ON", 10, 10, Qt::darkGray);
  Add("RES_OK_HOVER", 10, 10, Qt::darkGray);
  EXPECT_TRUE(LoadButtonSkin(button, module, state, "PALETA"));
  EXPECT_EQ(Colours(), "#ff0000/#00ff00/#0000ff");
  EXPECT_EQ(button.size(), QSize(50, 30));
  // Hover first, then pressed, then normal; the shared name only when the skin's is missing.
  EXPECT_EQ(module.asked, QStringList({"RES_PALETA_OK_HOVER", "RES_PALETA_OK_ON",
                                       "RES_PALETA_OK_OFF"}));
}

TEST_F(SkinLoader, AButtonTheSkinLacksTakesTheCaptionsSharedPictures) {
  button.SetCaption("HELP");
  // Deliberately not the size of the pictures, so the 72 x 43 expected below can only come from
  // loading them.
  button.resize(55, 32);
  Add("RES_HELP_OFF", 72, 43, Qt::red);
  Add("RES_HELP_ON", 72, 43, Qt::green);
  Add("RES_HELP_HOVER", 72, 43, Qt::blue);
  EXPECT_TRUE(LoadButtonSkin(button, module, state, "EDITMAIN"));
  EXPECT_EQ(Colours(), "#ff0000/#00ff00/#0000ff");
  EXPECT_EQ(button.size(), QSize(72, 43));
  // Both names are tried for one state before the next state begins: the name with the skin, then
  // the same name without it.
  EXPECT_EQ(module.asked,
            QStringList({"RES_EDITMAIN_HELP_HOVER", "RES_HELP_HOVER", "RES_EDITMAIN_HELP_ON",
                         "RES_HELP_ON", "RES_EDITMAIN_HELP_OFF", "RES_HELP_OFF"}));
}

// One skin with only some of the states: which pictures the button ends with and its size.
TEST_F(SkinLoader, PartialSkinsCopyBetweenNormalAndPressedButNeverFillInHover) {
  struct Case {
    const char* name;
    bool off, on, hover;
    const char* colours;  // off/on/hover after loading
    QSize size;
  };
  // Each state has its own size, so the expected size tells which picture decided it: normal
  // before pressed, pressed before hover. In the last row hover is 50 x 30 and pressed 40 x 20;
  // normal copies pressed, and the button ends at 40 x 20.
  const Case cases[] = {
      {"only normal: pressed copies it", true, false, false, "#ff0000/#ff0000/-", {30, 10}},
      {"only pressed: normal copies it", false, true, false, "#00ff00/#00ff00/-", {40, 20}},
      {"normal and pressed, no hover", true, true, false, "#ff0000/#00ff00/-", {30, 10}},
      {"only hover", false, false, true, "-/-/#0000ff", {50, 30}},
      {"pressed and hover: size from pressed", false, true, true, "#00ff00/#00ff00/#0000ff",
       {40, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Loading keeps pictures that a skin lacks, so a button reused across rows would carry over
    // the hover picture of an earlier one.
    TButtonImage fresh;
    fresh.SetCaption("SHAPE");
    FakeResources partial;
    if (c.off) partial.pictures["RES_RESTOREMAIN_SHAPE_OFF"] = Picture(30, 10, Qt::red);
    if (c.on) partial.pictures["RES_RESTOREMAIN_SHAPE_ON"] = Picture(40, 20, Qt::green);
    if (c.hover) partial.pictures["RES_RESTOREMAIN_SHAPE_HOVER"] = Picture(50, 30, Qt::blue);
    EXPECT_TRUE(LoadButtonSkin(fresh, partial, state, "RESTOREMAIN"));
    EXPECT_EQ(PictureColours(fresh), c.colours);
    EXPECT_EQ(fresh.size(), c.size);
  }
}

// The second skin has only a grey normal picture. It replaces red, and it is also copied over the
// green pressed picture although that one was already set; blue hover has no replacement and
// stays.
TEST_F(SkinLoader, SkinningAgainKeepsThePicturesTheNewNameLacks) {
  button.SetCaption("TOOLS");
  Add("RES_EDITMAIN_ZDJECIE2_TOOLS_OFF", 72, 43, Qt::red);
  Add("RES_EDITMAIN_ZDJECIE2_TOOLS_ON", 72, 43, Qt::green);
  Add("RES_EDITMAIN_ZDJECIE2_TOOLS_HOVER", 72, 43, Qt::blue);
  Add("RES_EDITMAIN_ZDJECIE3_TOOLS_OFF", 72, 43, Qt::darkGray);
  ASSERT_TRUE(LoadButtonSkin(button, module, state, "EDITMAIN_ZDJECIE2"));
  EXPECT_TRUE(LoadButtonSkin(button, module, state, "EDITMAIN_ZDJECIE3"));
  // The new normal picture, copied to pressed; the earlier hover stays.
  EXPECT_EQ(Colours(), "#808080/#808080/#0000ff");

  // A skin with no picture at all returns false and changes neither the pictures nor the size.
  EXPECT_FALSE(LoadButtonSkin(button, module, state, "EDITMAIN_ZDJECIE9"));
  EXPECT_EQ(Colours(), "#808080/#808080/#0000ff");
  EXPECT_EQ(button.size(), QSize(72, 43));
}

TEST_F(SkinLoader, NothingFoundLeavesAnUnskinnedButtonAsItWas) {
  button.SetCaption("TOOLS");
  button.resize(55, 32);
  EXPECT_FALSE(LoadButtonSkin(button, module, state, "EDITMAIN"));
  EXPECT_EQ(Colours(), "-/-/-");
  EXPECT_EQ(button.size(), QSize(55, 32));
}

TEST_F(SkinLoader, TheTooltipFallsBackFromSkinAndCaptionToTheCaptionAlone) {
  struct Case {
    const char* name;
    const char* lang;
    const char* tooltip;
  };
  // The lang texts are raw file bytes: 0x9F is the Windows-1250 code of U+017A, while the expected
  // tooltips are UTF-8. The lower-case row also shows that section and key names match regardless
  // of case.
  const Case cases[] = {
      {"only the caption's key", "[Strings]\nOK=Zatwierd\x9f\n", "Zatwierd\u017A"},
      {"the skin's key first", "[Strings]\nOK=plain\nPALETA_OK=skinned\n", "skinned"},
      {"an empty skin key falls back", "[strings]\npaleta_ok=\nok=plain\n", "plain"},
      {"neither key", "[Strings]\nCANCEL=Anuluj\n", ""},
      {"keys in another section", "[Other]\nOK=elsewhere\n", ""},
  };
  button.SetCaption("OK");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state.LangFile = IniFile::FromBytes(c.lang);
    // With a leftover tooltip in place, the "neither key" row proves that the loader clears the
    // text and does not merely leave it alone.
    button.setToolTip("stale");
    // No pictures were added, so the tooltip is set even when the skin finds none.
    LoadButtonSkin(button, module, state, "PALETA");
    EXPECT_EQ(button.toolTip(), QString::fromUtf8(c.tooltip));
  }
}

TEST(LangString, ReadsSectionStringsAndGivesEmptyTextWithoutALanguageFile) {
  EditorState state;
  EXPECT_EQ(LangString(state, "Pytanie"), "");
  // Mixes an upper-case section, a lower-case key, spaces around the equals sign and CRLF line
  // ends. The letter c is written as \x63 because a hex escape takes in every hex digit that
  // follows, so "\x9cc" would be read as one escape.
  state.LangFile = IniFile::FromBytes("[STRINGS]\r\npytanie = Pytanie?\r\nWyjscie=Wyj\x9c\x63ie\r\n");
  EXPECT_EQ(LangString(state, "Pytanie"), "Pytanie?");
  EXPECT_EQ(LangString(state, "Wyjscie"), QString::fromUtf8("Wyj\u015Bcie"));
  EXPECT_EQ(LangString(state, "Blad"), "");
}

// The fake above reports a missing picture as nullopt; this checks that the real resources do the
// same, which the fallback to shared names depends on.
TEST(ProgramResources, AMissingNameIsNotFound) {
  EXPECT_FALSE(ProgramResources().Bitmap("RES_NO_SUCH_PICTURE_OFF").has_value());
}

}  // namespace
