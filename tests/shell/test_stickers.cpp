// Your own stickers through the real main window: a picture file dropped on the picture
// panel (a real drop event carrying a file URL) is placed at the drop point, drawn with
// its own transparency, undone in one step; a refused file is reported and places nothing.
#include <gtest/gtest.h>

#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <cmath>

#include "AppFixture.h"
#include "ColorChooser.h"
#include "GLPanelView.h"
#include "GLSurface.h"
#include "LightMap.h"
#include "MainEditor.h"
#include "PanelReadBack.h"
#include "EditTransaction.h"
#include "zmienne.h"

namespace {

class Stickers : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    WriteLang("[Strings]\nBlad=Error\nFormatPliku=Unreadable file\nNazwaPliku=File: %1\n");
    formBack = std::make_unique<TFormBack>(state, services);
    formBack->StartTimerTimer();
    main = formBack->MainEditor();
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
  }

  // A blue photo whose body is the whole picture, so stickers show everywhere on it.
  void AcceptBluePhoto() {
    QImage photo(600, 400, QImage::Format_RGB888);
    photo.fill(QColor(0, 0, 255));
    main->AcceptPhoto(photo);
    for (int y = 0; y < state.Doc.SelectionMask.Height; ++y)
      for (int x = 0; x < state.Doc.SelectionMask.Width; ++x) state.Doc.SelectionMask.Pixel(x, y)[3] = 255;
    state.Doc.PhotoLayer.CopyInverseAlpha(state.Doc.SelectionMask);
    services.GLView.GLWindowHandle->MakeCurrent();
    state.Doc.PhotoLayer.UploadTiles(false);
  }

  // Drags the file over the panel and drops it at `at`, as the file manager does.
  bool Drop(const QString& path, QPoint at) {
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(main->Panel1View, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(main->Panel1View, &drop);
    return drop.isAccepted();
  }

  QColor Shown(QPoint at) {
    const QImage frame = main->Panel1View->ReadBack();
    return LogicalPixel(frame, at.x(), at.y());
  }

  TMainEditor* main = nullptr;
};

// 64 x 64: columns 0..21 opaque red, 22..42 half-transparent red, 43..63 transparent.
QString WriteBandedPng(const QString& folder) {
  QImage picture(64, 64, QImage::Format_ARGB32);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) picture.setPixel(x, y, qRgba(255, 0, 0, x < 22 ? 255 : x < 43 ? 128 : 0));
  const QString path = folder + "/banded.png";
  EXPECT_TRUE(picture.save(path, "PNG"));
  return path;
}

TEST_F(Stickers, ADroppedPngIsPlacedAtTheDropPointWithItsAlphaAndUndoneInOneStep) {
  AcceptBluePhoto();
  const QString png = WriteBandedPng(folder.path());
  const QPoint at(400, 300);
  ASSERT_TRUE(Drop(png, at));
  ASSERT_EQ(state.Doc.PlacedLast, 0);
  const PlacedElement& sticker = state.Doc.PlacedElements[0];
  EXPECT_EQ(sticker.Group, GroupStickers);
  EXPECT_EQ(sticker.Texture, sticker.GreyTexture);
  // It takes the photo's light, as every new part does: on the even blue photo, the same
  // everywhere, and tinted by the photo's blue.
  EXPECT_TRUE(sticker.MatchLight);
  const model::LightFactor light =
      model::LightAt(model::BuildLightMap(state.Doc.PhotoLayer, state.Doc.DocWidth, state.Doc.DocHeight), 10, 10);
  ASSERT_LT(light.R, 1.0f);
  const int red = static_cast<int>(std::lround(255 * light.R));

  // Shown at half its size (32 x 32) centred on the drop point: the opaque band red, the
  // half band a mix of red over blue, the transparent band the photo.
  const QColor opaque = Shown({at.x() - 11, at.y()});
  const QColor half = Shown({at.x(), at.y()});
  const QColor clear = Shown({at.x() + 11, at.y()});
  EXPECT_NEAR(opaque.red(), red, 1);
  EXPECT_EQ(opaque.green(), 0);
  EXPECT_EQ(opaque.blue(), 0);
  EXPECT_NEAR(half.red(), red * 128 / 255, 3);
  EXPECT_NEAR(half.blue(), 127, 3);
  EXPECT_EQ(clear, QColor(0, 0, 255));
  EXPECT_EQ(Shown({at.x(), at.y() - 20}), QColor(0, 0, 255));

  main->Undo();
  EXPECT_EQ(state.Doc.PlacedLast, -1);
  EXPECT_EQ(Shown({at.x() - 11, at.y()}), QColor(0, 0, 255));
  main->Redo();
  EXPECT_EQ(Shown({at.x() - 11, at.y()}), opaque);
}

TEST_F(Stickers, RecolouringThroughTheChooserSwitchesToTheGreyPictureInOneUndoStep) {
  AcceptBluePhoto();
  ASSERT_TRUE(Drop(WriteBandedPng(folder.path()), {400, 300}));
  const int32_t own = state.Doc.PlacedElements[0].Texture;
  state.Doc.PlacedElements[0].GreyTexture = own + 1000;  // told apart from its own picture
  for (TButtonImage* button : main->findChildren<TButtonImage*>())
    if (button->Caption() == "MN") QTest::mouseClick(button, Qt::LeftButton, {}, {5, 5});
  QTest::mouseClick(main->ToolSlots()[6], Qt::LeftButton, {}, {5, 5});
  ASSERT_EQ(state.Tools.ToolMode, model::ToolMode::ModeElementColour);

  // Over the sticker (beside its centre, which lies on the quad's cut), a tick, a press.
  main->Panel1MouseMove(405, 302, false);
  main->Timer1Timer();
  ASSERT_EQ(state.Tools.SelectedElement, 0);
  main->Panel1MouseDown(405, 302, false);
  TColorChooser* chooser = formBack->ColorChooser();
  ASSERT_TRUE(chooser->isVisible());
  EXPECT_FALSE(main->isEnabled());
  QTest::mouseClick(chooser->Image3, Qt::LeftButton, {}, {120, 40});
  QTest::mouseClick(chooser->ButtonImage1, Qt::LeftButton, {}, {5, 5});

  EXPECT_TRUE(main->isEnabled());
  EXPECT_EQ(state.Tools.ToolMode, model::ToolMode::ModeElementColour);
  EXPECT_EQ(state.Doc.PlacedElements[0].Texture, own + 1000);
  EXPECT_NE(state.Doc.PlacedElements[0].Colour.Colour, 0xFFFFFFu);
  main->Undo();
  ASSERT_EQ(state.Doc.PlacedLast, 0);
  EXPECT_EQ(state.Doc.PlacedElements[0].Texture, own);
  EXPECT_EQ(state.Doc.PlacedElements[0].Colour.Colour, 0xFFFFFFu);
  main->Undo();
  EXPECT_EQ(state.Doc.PlacedLast, -1);
}

TEST_F(Stickers, RefusedFilesAreReportedAndPlaceNothing) {
  AcceptBluePhoto();
  QFile broken(folder.filePath("broken.png"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("\x89PNG\r\n\x1a\n not really");
  broken.close();
  ASSERT_TRUE(Drop(broken.fileName(), {300, 200}));
  EXPECT_EQ(state.Doc.PlacedLast, -1);
  EXPECT_FALSE(main->Edits().History().CanUndo());
  ASSERT_EQ(dialogs.Log.size(), 1u);
  EXPECT_EQ(dialogs.Log[0].Kind, "error");
  EXPECT_TRUE(dialogs.Log[0].Text.startsWith("Unreadable file")) << dialogs.Log[0].Text.toStdString();
  // Files the codecs would not open by their name are not even taken by the panel.
  QFile text(folder.filePath("notes.txt"));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.close();
  EXPECT_FALSE(Drop(text.fileName(), {300, 200}));
}

TEST_F(Stickers, NothingIsTakenWithoutADocument) {
  EXPECT_FALSE(Drop(WriteBandedPng(folder.path()), {300, 200}));
  EXPECT_EQ(state.Doc.PlacedLast, -1);
}

}  // namespace
