// The choices kept between runs: what one run sets, the next run reads; a damaged or
// missing file, or one that cannot be written, never costs the run its values.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "UserSettings.h"

namespace {

TEST(UserSettings, WhatOneRunSetsTheNextReads) {
  QTemporaryDir folder;
  const std::string path = folder.filePath("restyler/settings.ini").toStdString();
  {
    UserSettings first(path);
    first.SetText("PaintFinish", "GLOSS");
    first.SetNumber("TintGrade", 35);
    first.SetFlag("TextureHeal", true);
    first.SetText("Odd", "two\nlines and a \\ back");
  }
  const UserSettings second(path);
  EXPECT_EQ(second.Text("PaintFinish", "CLASSIC"), "GLOSS");
  EXPECT_EQ(second.Number("TintGrade", 0), 35);
  EXPECT_TRUE(second.Flag("TextureHeal", false));
  EXPECT_EQ(second.Text("Odd", ""), "two\nlines and a \\ back");
  EXPECT_EQ(second.Text("Never", "fallback"), "fallback");
}

TEST(UserSettings, DamagedValuesGiveTheFallback) {
  QTemporaryDir folder;
  const QString path = folder.filePath("settings.ini");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("[Restyler]\nTintGrade=35x\nTextureHeal=perhaps\n=nameless\nno equals sign\nBig=99999999999\n");
  file.close();
  const UserSettings settings(path.toStdString());
  EXPECT_EQ(settings.Number("TintGrade", 70), 70);
  EXPECT_TRUE(settings.Flag("TextureHeal", true));
  EXPECT_EQ(settings.Number("Big", 5), 5);
  EXPECT_FALSE(settings.Value("").has_value());
}

TEST(UserSettings, WithoutAWritableFileTheRunKeepsItsValues) {
  QTemporaryDir folder;
  // A file where the folder should be: nothing can be written under it.
  QFile blocker(folder.filePath("blocked"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  UserSettings settings(folder.filePath("blocked/restyler/settings.ini").toStdString());
  settings.SetText("PaintFinish", "MATTE");
  EXPECT_EQ(settings.Text("PaintFinish", ""), "MATTE");

  UserSettings memoryOnly;
  memoryOnly.SetNumber("TintGrade", 5);
  EXPECT_EQ(memoryOnly.Number("TintGrade", 0), 5);
  // Names that would break the file's lines are refused, not written.
  memoryOnly.SetText("a=b", "x");
  EXPECT_FALSE(memoryOnly.Value("a=b").has_value());
}

TEST(UserSettings, TheFileLivesInTheUsersConfigurationFolder) {
  EXPECT_EQ(UserSettingsPath("/cfg", "/home/u"), "/cfg/restyler/settings.ini");
  EXPECT_EQ(UserSettingsPath(nullptr, "/home/u"), "/home/u/.config/restyler/settings.ini");
  // A relative XDG path is to be ignored, as the base directory rules say.
  EXPECT_EQ(UserSettingsPath("cfg", "/home/u"), "/home/u/.config/restyler/settings.ini");
  EXPECT_EQ(UserSettingsPath(nullptr, nullptr), "");
}

}  // namespace
