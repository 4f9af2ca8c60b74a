// The road of a photo through the real windows: opening it into the retouch window,
// healing behind the click guard, and "DONE" making it the main window's document.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "AppFixture.h"
#include "Cursors.h"
#include "FormBack.h"
#include "MainEditor.h"
#include "RestoreForm.h"
#include "ScriptedDialogs.h"
#include "zmienne.h"

namespace {

class PhotoFlow : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    QDir(folder.path()).mkpath("sample");
    WriteLang("[Strings]\nBlad=Error\nBrakPliku=No such file\nFormatPliku=Bad format\n"
              "Pytanie=Question\nRestoreWyjscie=Use this photo?\n");
    formBack = std::make_unique<TFormBack>(state, services);
    formBack->StartTimerTimer();
    main = formBack->MainEditor();
    restore = formBack->RestoreForm();
  }

  // A photo of smooth colours written by Qt under `name` in the sample folder.
  QString WritePhoto(const QString& name, int w, int h, const char* format) {
    QImage photo(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) photo.setPixel(x, y, qRgb(x % 256, y % 256, 128));
    const QString path = folder.filePath("sample/" + name);
    EXPECT_TRUE(photo.save(path, format));
    return path;
  }

  void Open(const QString& path) {
    dialogs.Files.push_back(path);
    main->OpenPhoto();
  }

  // Opens a photo and lets the click guard run out.
  void OpenForRetouch(int w = 300, int h = 200) {
    Open(WritePhoto("car.jpg", w, h, "JPEG"));
    ASSERT_TRUE(restore->isVisible());
    restore->Timer1Timer();
  }

  std::vector<QString> Errors() const {
    std::vector<QString> texts;
    for (const auto& asked : dialogs.Log)
      if (asked.Kind == "error") texts.push_back(asked.Caption + "/" + asked.Text);
    return texts;
  }

  TMainEditor* main = nullptr;
  TRestoreForm* restore = nullptr;
};

TEST_F(PhotoFlow, OpeningAPhotoShowsItInTheRetouchWindowAndStopsTheRenderTick) {
  const QString path = WritePhoto("car.JPG", 300, 200, "JPEG");
  state.PlacedLast = 3;
  state.ToolMode = 5;
  state.PaintMaskActive = true;
  main->ButtonImage23->SetButtonState(true);
  Open(path);

  EXPECT_TRUE(Errors().empty());
  EXPECT_TRUE(restore->isVisible());
  EXPECT_EQ(restore->Picture().size(), QSize(300, 200));
  EXPECT_EQ(restore->Image5->geometry(), QRect((980 - 300) / 2, (702 - 200) / 2, 300, 200));
  EXPECT_FALSE(main->Timer1->isActive());
  EXPECT_TRUE(restore->Timer1->isActive());
  EXPECT_EQ(restore->Timer1->interval(), 700);
  EXPECT_EQ(state.PictureFileName, path.toStdString());
  EXPECT_EQ(state.PlacedLast, -1);
  EXPECT_EQ(state.TintOpacity, 0.7f);
  EXPECT_EQ(state.PaintOpacity, 1.0f);
  EXPECT_EQ(state.LowerAmount, -1.0f);
  EXPECT_FALSE(state.PaintMaskActive);
  EXPECT_EQ(state.ToolMode, 0);
  EXPECT_FALSE(main->ButtonImage23->ButtonState());
  EXPECT_EQ(state.DocWidth, 0) << "the document changes only on acceptance";
}

TEST_F(PhotoFlow, ARejectedFileChangesNothing) {
  QFile text(folder.filePath("sample/notes.txt"));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("not a picture");
  text.close();
  const QString cases[] = {
      folder.filePath("sample/notes.txt"),
      WritePhoto("bitmap.jpg", 40, 30, "BMP"),  // content is never sniffed
      WritePhoto("car.gif", 40, 30, "PNG"),
  };
  for (const QString& path : cases) {
    dialogs.Log.clear();
    state.PictureFileName = "/photos/current.jpg";
    state.PlacedLast = 2;
    main->ButtonImage23->SetButtonState(true);
    Open(path);
    EXPECT_EQ(Errors(), std::vector<QString>{"Error/Bad format"}) << path.toStdString();
    EXPECT_EQ(state.PictureFileName, "/photos/current.jpg");
    EXPECT_EQ(state.PlacedLast, 2);
    EXPECT_FALSE(restore->isVisible());
    EXPECT_TRUE(main->Timer1->isActive());
    EXPECT_TRUE(main->ButtonImage23->ButtonState()) << "tool buttons stay as they were";
  }
}

TEST_F(PhotoFlow, AMissingFileOrACancelledDialogOnlyReleasesTheTools) {
  state.PlacedLast = 2;
  main->ButtonImage23->SetButtonState(true);
  Open(folder.filePath("sample/gone.jpg"));
  EXPECT_EQ(Errors(), std::vector<QString>{"Error/No such file"});
  EXPECT_FALSE(main->ButtonImage23->ButtonState());

  main->ButtonImage24->SetButtonState(true);
  main->OpenPhoto();  // the script has no file: cancelled
  EXPECT_FALSE(main->ButtonImage24->ButtonState());
  EXPECT_EQ(Errors().size(), 1u);
  EXPECT_EQ(state.PlacedLast, 2);
  EXPECT_FALSE(restore->isVisible());
  EXPECT_TRUE(main->Timer1->isActive());
}

TEST_F(PhotoFlow, PhotoToolSlotOneOpensAPhotoUnlessItWasReleased) {
  ASSERT_EQ(state.CurrentGroup, "ZDJECIE");
  ASSERT_TRUE(main->ButtonImage15->OnClick);
  // Released by the click: the open outline is abandoned and no dialog appears.
  state.ToolMode = 4;
  state.OutlineClosed = false;
  state.OutlineCount = 7;
  main->ButtonImage15->OnClick(main->ButtonImage15);
  EXPECT_EQ(state.ToolMode, 0);
  EXPECT_TRUE(state.OutlineClosed);
  EXPECT_EQ(state.OutlineCount, 0);
  EXPECT_TRUE(dialogs.Log.empty());

  // Pressed by the click: the other tools come up and the open dialog appears.
  main->ButtonImage15->SetButtonState(true);
  main->ButtonImage23->SetButtonState(true);
  dialogs.Files.push_back(WritePhoto("car.png", 64, 48, "PNG"));
  main->ButtonImage15->OnClick(main->ButtonImage15);
  EXPECT_FALSE(main->ButtonImage23->ButtonState());
  EXPECT_TRUE(restore->isVisible());
  EXPECT_EQ(restore->Picture().size(), QSize(64, 48));
}

TEST_F(PhotoFlow, HealsWaitForTheClickGuardAndCanBeUndone) {
  Open(WritePhoto("car.jpg", 300, 200, "JPEG"));
  const QImage opened = restore->Picture().copy();
  restore->Image5MouseUp(150, 100);
  EXPECT_EQ(restore->Picture(), opened) << "a release right after showing heals nothing";

  restore->Timer1Timer();
  EXPECT_FALSE(restore->Timer1->isActive());
  restore->Image5MouseUp(150, 100);
  EXPECT_NE(restore->Picture(), opened);
  restore->ButtonImage4Click();
  EXPECT_EQ(restore->Picture(), opened);
  restore->ButtonImage4Click();  // nothing left to undo
  EXPECT_EQ(restore->Picture(), opened);
}

TEST_F(PhotoFlow, ZoomSliderAndMarkerFollowTheirRules) {
  OpenForRetouch(1200, 900);
  EXPECT_EQ(restore->HealRadius, 50) << "50 until the slider is first used";
  EXPECT_EQ(restore->Shape1->size(), QSize(100, 100));
  restore->Image8MouseMove(98, 5, true);
  EXPECT_EQ(restore->HealRadius, 80);
  EXPECT_EQ(restore->Shape1->size(), QSize(160, 160));
  restore->Image8MouseMove(7, 5, false);  // no button held: the slider stays
  EXPECT_EQ(restore->HealRadius, 80);

  restore->ButtonImage1Click();
  EXPECT_EQ(restore->RetouchZoom, static_cast<float>(1.0 + 0.1));
  EXPECT_EQ(restore->Image5->size(), QSize(1320, 990));
  // Centred thumbs put the overhang equally on both sides (the odd thumb sits half a
  // pixel past the middle).
  EXPECT_NEAR(restore->Image5->x(), (980 - 1320) / 2, 1);
  // The horizontal thumb dragged to the track's start shows the picture's left edge.
  restore->Image6MouseMove(0, 5, true);
  EXPECT_EQ(restore->Image5->x(), 0);
  restore->Image7MouseMove(5, 10000, true);
  EXPECT_EQ(restore->Image5->y() + restore->Image5->height(), 702);

  restore->Image5MouseMove(20, 30);
  EXPECT_TRUE(restore->Shape1->isVisibleTo(restore));
  EXPECT_EQ(restore->Shape1->pos(), QPoint(20 + restore->Image5->x() - 88, 30 + restore->Image5->y() - 88));
  restore->Image5MouseMove(-1, 30);
  EXPECT_FALSE(restore->Shape1->isVisibleTo(restore));

  // Zooming out is refused once the picture fits and the zoom is 1 or less.
  for (int i = 0; i < 30; ++i) restore->ButtonImage2Click();
  EXPECT_LE(restore->RetouchZoom, 1.0f);
  EXPECT_LE(restore->Image5->height(), 702);
  EXPECT_LE(restore->Image5->width(), 980);
}

TEST_F(PhotoFlow, DoneAnsweredNoMakesThePhotoTheDocument) {
  OpenForRetouch(4100, 50);
  dialogs.Answers = {DialogAnswer::No};
  restore->ButtonImage3Click();

  EXPECT_EQ(state.DocWidth, 1025);
  EXPECT_EQ(state.DocHeight, 12);
  EXPECT_EQ(restore->Picture().size(), QSize(1025, 12)) << "reduced in the retouch window too";
  for (LayerRole role : LayerCreationOrder) {
    EXPECT_EQ(state.Layer(role).Width, 1025);
    EXPECT_EQ(state.Layer(role).Height, 12);
  }
  EXPECT_EQ(state.PhotoLayer.Pixel(5, 3)[3], 255);
  EXPECT_FLOAT_EQ(state.Zoom, 895.0f / 1025.0f);
  EXPECT_EQ(state.FitZoom, state.Zoom);
  EXPECT_EQ(main->ScrollBarX->maximum(), 0);
  EXPECT_EQ(main->ScrollBarY->maximum(), 0);
  EXPECT_EQ(main->ScrollBarY->value(), 0);
  EXPECT_FALSE(restore->isVisible());
  EXPECT_TRUE(main->Timer1->isActive());
  EXPECT_EQ(state.PictureFileName, folder.filePath("sample/car.jpg").toStdString());
}

TEST_F(PhotoFlow, DoneCancelledOrSaveCancelledKeepsRetouching) {
  OpenForRetouch();
  for (auto answer : {DialogAnswer::Cancel, DialogAnswer::Yes}) {
    dialogs.Answers = {answer};
    restore->ButtonImage3Click();  // Yes: the save dialog is cancelled
    EXPECT_TRUE(restore->isVisible());
    EXPECT_FALSE(main->Timer1->isActive());
    EXPECT_EQ(state.DocWidth, 0);
  }
}

TEST_F(PhotoFlow, DoneWithSaveWritesTheFullSizePhotoFirst) {
  OpenForRetouch(2100, 40);
  const struct {
    QString typed, written;
    const char* magic;
  } cases[] = {
      {"mycar", "mycar.jpg", "\xFF\xD8"},
      {"car.BMP", "car.BMP", "BM"},  // any case of ".bmp" writes a bitmap
  };
  for (const auto& c : cases) {
    if (!restore->isVisible()) OpenForRetouch(2100, 40);
    dialogs.Answers = {DialogAnswer::Yes};
    dialogs.Files.push_back(folder.filePath(c.typed));
    restore->ButtonImage3Click();
    const QString path = folder.filePath(c.written);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << c.written.toStdString();
    EXPECT_TRUE(written.read(2).startsWith(c.magic)) << c.written.toStdString();
    EXPECT_EQ(QImage(path).size(), QSize(2100, 40));
    EXPECT_EQ(state.PictureFileName, path.toStdString());
    EXPECT_EQ(state.DocWidth, 1050);
  }
}

TEST_F(PhotoFlow, AFailedSaveShowsTheReasonAndKeepsRetouching) {
  OpenForRetouch();
  const std::string opened = state.PictureFileName;
  dialogs.Answers = {DialogAnswer::Yes};
  dialogs.Files.push_back(folder.filePath("no/such/folder/car.jpg"));
  restore->ButtonImage3Click();
  const auto errors = Errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_GT(errors[0].size(), QString("Error/").size()) << "the system's message is shown";
  EXPECT_TRUE(restore->isVisible());
  EXPECT_EQ(state.DocWidth, 0);
  EXPECT_EQ(state.PictureFileName, opened);
  EXPECT_FALSE(main->Timer1->isActive());
}

TEST_F(PhotoFlow, ClosingTheRetouchWindowEndsTheProgram) {
  OpenForRetouch();
  restore->close();
  EXPECT_EQ(terminated, 1);
}

}  // namespace
