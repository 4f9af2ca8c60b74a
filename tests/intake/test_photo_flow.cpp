// The road of a photo through the real windows: opening it into the retouch window,
// healing behind the click guard, and "DONE" making it the main window's document.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <cmath>

#include "AppFixture.h"
#include "Cursors.h"
#include "FormBack.h"
#include "HealBrush.h"
#include "IniFile.h"
#include "MainEditor.h"
#include "PictureCodecs.h"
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
  state.Doc.PlacedLast = 3;
  state.Tools.ToolMode = model::ToolMode::ModeElementMirror;
  state.Doc.PaintMaskActive = true;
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
  EXPECT_EQ(state.Doc.PlacedLast, -1);
  EXPECT_EQ(state.Doc.TintOpacity, 0.7f);
  EXPECT_EQ(state.Doc.PaintOpacity, 1.0f);
  EXPECT_EQ(state.Doc.LowerAmount, -1.0f);
  EXPECT_FALSE(state.Doc.PaintMaskActive);
  EXPECT_EQ(state.Tools.ToolMode, model::ToolMode::ModeNone);
  EXPECT_FALSE(main->ButtonImage23->ButtonState());
  EXPECT_EQ(state.Doc.DocWidth, 0) << "the document changes only on acceptance";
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
    state.Doc.PlacedLast = 2;
    main->ButtonImage23->SetButtonState(true);
    Open(path);
    EXPECT_EQ(Errors(), std::vector<QString>{"Error/Bad format"}) << path.toStdString();
    EXPECT_EQ(state.PictureFileName, "/photos/current.jpg");
    EXPECT_EQ(state.Doc.PlacedLast, 2);
    EXPECT_FALSE(restore->isVisible());
    EXPECT_TRUE(main->Timer1->isActive());
    EXPECT_TRUE(main->ButtonImage23->ButtonState()) << "tool buttons stay as they were";
  }
}

TEST_F(PhotoFlow, AMissingFileOrACancelledDialogOnlyReleasesTheTools) {
  state.Doc.PlacedLast = 2;
  main->ButtonImage23->SetButtonState(true);
  Open(folder.filePath("sample/gone.jpg"));
  EXPECT_EQ(Errors(), std::vector<QString>{"Error/No such file"});
  EXPECT_FALSE(main->ButtonImage23->ButtonState());

  main->ButtonImage24->SetButtonState(true);
  main->OpenPhoto();  // the script has no file: cancelled
  EXPECT_FALSE(main->ButtonImage24->ButtonState());
  EXPECT_EQ(Errors().size(), 1u);
  EXPECT_EQ(state.Doc.PlacedLast, 2);
  EXPECT_FALSE(restore->isVisible());
  EXPECT_TRUE(main->Timer1->isActive());
}

TEST_F(PhotoFlow, PhotoToolSlotOneOpensAPhotoUnlessItWasReleased) {
  ASSERT_EQ(state.Tools.CurrentGroup, "ZDJECIE");
  ASSERT_TRUE(main->ButtonImage15->OnClick);
  // Released by the click: the open outline is abandoned and no dialog appears.
  state.Tools.ToolMode = model::ToolMode::ModeElementDelete;
  state.Tools.OutlineClosed = false;
  state.Tools.OutlineCount = 7;
  main->ButtonImage15->OnClick(main->ButtonImage15);
  EXPECT_EQ(state.Tools.ToolMode, model::ToolMode::ModeNone);
  EXPECT_TRUE(state.Tools.OutlineClosed);
  EXPECT_EQ(state.Tools.OutlineCount, 0);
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

// The marker lies over the picture under the pointer, so a release over the photo is
// received by the marker, which hands it on in the picture's frame. Driven through the
// window as the pointer would, at zooms that make rounding matter.
TEST_F(PhotoFlow, AHealReleasedOverTheMarkerLandsOnThePhotoPixelUnderThePointer) {
  const struct {
    int zoomIns;
    QPoint onPicture;  // pointer position on Image5, in screen pixels
  } cases[] = {
      {5, {151, 77}},   // zoom 1.5: (100.67, 51.33) -> photo pixel (101, 51)
      {3, {260, 131}},  // zoom 1.3: (200, 100.77) -> (200, 101)
  };
  for (const auto& c : cases) {
    OpenForRetouch(300, 200);
    for (int i = 0; i < c.zoomIns; ++i) restore->ButtonImage1Click();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(restore));
    QImage expected = restore->Picture().copy();
    const HealSpot spot{static_cast<int32_t>(std::nearbyint(c.onPicture.x() / restore->RetouchZoom)),
                        static_cast<int32_t>(std::nearbyint(c.onPicture.y() / restore->RetouchZoom)),
                        restore->HealRadius, HealShape::Circle};
    HealUndo undo;
    Heal({expected.bits(), expected.width(), expected.height(), static_cast<int32_t>(expected.bytesPerLine())},
         spot, undo);

    const QPoint inWindow = restore->Image5->mapTo(restore, c.onPicture);
    QWindow* window = restore->windowHandle();
    QTest::mouseMove(window, inWindow);
    QApplication::processEvents();
    ASSERT_TRUE(restore->Shape1->isVisible());
    ASSERT_EQ(restore->childAt(inWindow), restore->Shape1) << "the release must reach the marker";
    QTest::mousePress(window, Qt::LeftButton, {}, inWindow);
    QTest::mouseRelease(window, Qt::LeftButton, {}, inWindow);
    EXPECT_EQ(restore->Picture(), expected) << "zoom " << restore->RetouchZoom << ": heal not centred on ("
                                            << spot.Cx << ", " << spot.Cy << ")";
    restore->hide();
  }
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

  EXPECT_EQ(state.Doc.DocWidth, 1025);
  EXPECT_EQ(state.Doc.DocHeight, 12);
  EXPECT_EQ(restore->Picture().size(), QSize(1025, 12)) << "reduced in the retouch window too";
  for (LayerRole role : LayerCreationOrder) {
    EXPECT_EQ(state.Doc.Layer(role).Width, 1025);
    EXPECT_EQ(state.Doc.Layer(role).Height, 12);
  }
  EXPECT_EQ(state.Doc.PhotoLayer.Pixel(5, 3)[3], 255);
  EXPECT_FLOAT_EQ(state.View.Zoom, 895.0f / 1025.0f);
  EXPECT_EQ(state.View.FitZoom, state.View.Zoom);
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
    EXPECT_EQ(state.Doc.DocWidth, 0);
  }
}

TEST_F(PhotoFlow, DoneWithSaveWritesTheFullSizePhotoFirst) {
  OpenForRetouch(2100, 40);
  const struct {
    QString typed;
    int filter;
    QString written;
    const char* magic;
  } cases[] = {
      {"mycar", 1, "mycar.jpg", "\xFF\xD8"},
      {"mycar", 3, "mycar.png", "\x89PNG"},
      {"car.BMP", 1, "car.BMP", "BM"},  // any case of ".bmp" writes a bitmap
      {"car.PNG", 2, "car.PNG", "\x89PNG"},  // so does ".png" a PNG file
      {"car.tiff", 2, "car.tiff.bmp", "BM"},
  };
  for (const auto& c : cases) {
    if (!restore->isVisible()) OpenForRetouch(2100, 40);
    dialogs.Answers = {DialogAnswer::Yes};
    dialogs.Files.push_back(folder.filePath(c.typed));
    dialogs.SaveFilters.push_back(c.filter);
    restore->ButtonImage3Click();
    EXPECT_EQ(dialogs.Filters.back(), SavePictureFilter);
    const QString path = folder.filePath(c.written);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << c.written.toStdString();
    EXPECT_TRUE(written.read(4).startsWith(c.magic)) << c.written.toStdString();
    const LoadedPicture back = LoadPicture(path);  // the program opens what it saved
    EXPECT_EQ(back.Error, PictureError::None) << c.written.toStdString();
    EXPECT_EQ(back.Picture.size(), QSize(2100, 40));
    EXPECT_EQ(state.PictureFileName, path.toStdString());
    EXPECT_EQ(state.Doc.DocWidth, 1050);
  }
}

// The final view's save: the captured document under the name the shared rule gives,
// readable again by the program's own decoder; the opened photo's name stays.
TEST_F(PhotoFlow, SavePictureWritesTheDocumentUnderTheSharedRule) {
  OpenForRetouch(120, 80);
  dialogs.Answers = {DialogAnswer::No};
  restore->ButtonImage3Click();
  ASSERT_EQ(state.Doc.DocWidth, 120);
  const std::string opened = state.PictureFileName;
  const struct {
    const char* typed;
    int filter;
    const char* written;
    const char* magic;
  } cases[] = {
      {"result", 1, "result.jpg", "\xFF\xD8"},   {"result", 2, "result.bmp", "BM"},
      {"result", 3, "result.png", "\x89PNG"},     {"car.png", 1, "car.png", "\x89PNG"},
      {"car.PNG", 2, "car.PNG", "\x89PNG"},       {"car.BMP", 1, "car.BMP", "BM"},
      {"car.jpeg", 3, "car.jpeg", "\xFF\xD8"},   {"car.tiff", 1, "car.tiff.jpg", "\xFF\xD8"},
      {"car.tiff", 3, "car.tiff.png", "\x89PNG"},
  };
  for (const auto& c : cases) {
    main->ButtonImage15->SetButtonState(true);
    dialogs.Files.push_back(folder.filePath(c.typed));
    dialogs.SaveFilters.push_back(c.filter);
    main->SavePicture();
    EXPECT_EQ(dialogs.Filters.back(), SavePictureFilter);
    const QString path = folder.filePath(c.written);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << c.written;
    EXPECT_TRUE(written.read(4).startsWith(c.magic)) << c.written;
    const LoadedPicture back = LoadPicture(path);
    EXPECT_EQ(back.Error, PictureError::None) << c.written;
    EXPECT_EQ(back.Picture.size(), QSize(120, 80)) << c.written;
    EXPECT_FALSE(main->ButtonImage15->ButtonState()) << "the tool button is released";
  }
  EXPECT_TRUE(Errors().empty());
  EXPECT_EQ(state.PictureFileName, opened);
}

// The open dialog lists every kind the program opens, in "All" and one by one.
TEST_F(PhotoFlow, TheOpenDialogListsEveryKindTheProgramOpens) {
  main->OpenPhoto();  // cancelled
  ASSERT_EQ(dialogs.Filters.size(), 1u);
  const QStringList parts = dialogs.Filters[0].split('|');
  ASSERT_GE(parts.size(), 2);
  const QStringList all = parts[1].split(';');
  for (const char* pattern : {"*.jpg", "*.jpeg", "*.bmp", "*.png"}) {
    EXPECT_TRUE(all.contains(pattern)) << pattern;
    EXPECT_GE(parts.indexOf(pattern), 3) << pattern << " has its own entry";
  }
  // Projects are listed too; everything else is a picture kind the codecs open.
  EXPECT_TRUE(all.contains("*.ora"));
  EXPECT_GE(parts.indexOf("*.ora"), 3);
  for (int i = 1; i < parts.size(); i += 2)
    for (const QString& pattern : parts[i].split(';'))
      if (pattern != "*.ora")
        EXPECT_TRUE(KindOfName("car" + pattern.mid(1)).has_value()) << pattern.toStdString();
}

// The error names the file; a picture refused for its size says its size and the limits.
TEST_F(PhotoFlow, RefusalsNameTheFileAndTheSize) {
  WriteLang("[Strings]\nBlad=Error\nFormatPliku=Bad format\nNazwaPliku=File: %1\n"
            "ZaDuzyObraz=%1 x %2 is over %3 a side or %4 million\n");
  state.LangFile = IniFile::Open(folder.filePath("lang.ini").toStdString());
  const QString bad = WritePhoto("bitmap.jpg", 40, 30, "BMP");
  const QString wide = WritePhoto("wide.png", 40000, 10, "PNG");
  Open(bad);
  Open(wide);
  EXPECT_EQ(Errors(), (std::vector<QString>{"Error/Bad format\nFile: " + bad,
                                            "Error/40000 x 10 is over 30000 a side or 100 million\nFile: " + wide}));
  EXPECT_FALSE(restore->isVisible());
}

// The brush marker is a black ring round a white one, so it shows on any photo, and it
// has no fill.
TEST_F(PhotoFlow, TheBrushMarkerShowsOnBlackAndOnWhitePhotos) {
  for (const QRgb photo : {qRgb(0, 0, 0), qRgb(255, 255, 255)}) {
    QImage plain(300, 200, QImage::Format_RGB888);
    plain.fill(photo);
    const QString path = folder.filePath(photo ? "sample/white.bmp" : "sample/black.bmp");
    ASSERT_TRUE(plain.save(path, "BMP"));
    Open(path);
    ASSERT_TRUE(restore->isVisible());
    restore->Image5MouseMove(150, 100);
    ASSERT_TRUE(restore->Shape1->isVisibleTo(restore));
    const QRect marker = restore->Shape1->geometry();
    ASSERT_EQ(marker.size(), QSize(100, 100)) << "the marker keeps its designed size";
    const QImage shot = restore->Panel1->grab().toImage();
    const QPoint centre = marker.center();
    // Outward from the centre to the edge, on the middle column and the middle row:
    // photo, then the white ring, then the black ring at the very edge.
    const auto edge = [&](int dx, int dy, int steps) {
      std::vector<int> grey;
      QPoint p(centre.x() + dx * (steps - 3), centre.y() + dy * (steps - 3));
      for (int i = 0; i < 3; ++i, p += QPoint(dx, dy)) grey.push_back(qGray(shot.pixel(p)));
      return grey;
    };
    for (const auto& grey : {edge(0, -1, marker.height() / 2), edge(-1, 0, marker.width() / 2)}) {
      EXPECT_EQ(grey[0], qGray(photo)) << "no fill inside the rings";
      EXPECT_GE(grey[1], 230) << "white inner ring on " << qGray(photo);
      EXPECT_LE(grey[2], 25) << "black outer ring on " << qGray(photo);
    }
    EXPECT_EQ(qGray(shot.pixel(centre)), qGray(photo));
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
  EXPECT_EQ(state.Doc.DocWidth, 0);
  EXPECT_EQ(state.PictureFileName, opened);
  EXPECT_FALSE(main->Timer1->isActive());
}

TEST_F(PhotoFlow, ClosingTheRetouchWindowEndsTheProgram) {
  OpenForRetouch();
  restore->close();
  EXPECT_EQ(terminated, 1);
}

}  // namespace
