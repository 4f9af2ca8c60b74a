// Lowering and the final view through the real main window: "KN" and "OBNI" prepare the
// frozen layers, the lowering drag on the panel changes the amount, the saved final
// picture has the body drawn lower with the scene carried on where it was, and drag and
// reset are undo steps.
#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>
#include <iostream>
#include <vector>

#include "AppFixture.h"
#include "BandTexture.h"
#include "Capture.h"
#include "GLSurface.h"
#include "MainEditor.h"
#include "TracedOutline.h"
#include "PictureCodecs.h"
#include "EditTransaction.h"
#include "zmienne.h"

namespace {

using model::ToolMode;

// Nothing here may change alone: the 26-row shift and the probed pixels further down are worked
// out from this size and the body's edges.
constexpr int W = 300, H = 260;
// The body: red on a blue background, outlined by the selection.
constexpr int BodyLeft = 100, BodyTop = 80, BodyRight = 200, BodyBottom = 160;
// Each colour is strong in a different channel. The closest pair, background and paint, differ by
// 10 + 170 + 180 = 360 in summed channels, so a JPEG error must reach 180 before Nearest can pick
// the wrong one.
const QColor Background(20, 40, 220), Body(230, 30, 20), Paint(30, 210, 40);

class LoweringView : public AppFixture {
 protected:
  // The language file is written before the windows are built, and the window must be on screen
  // before AcceptCar uploads textures. A failed assertion here keeps the test body from running.
  void SetUp() override {
    AppFixture::SetUp();
    WriteLang("[Strings]\nBlad=Error\n");
    formBack = std::make_unique<TFormBack>(state, services);
    formBack->StartTimerTimer();
    main = formBack->MainEditor();
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
    AcceptCar();
  }

  static bool InBody(int x, int y) { return x >= BodyLeft && x < BodyRight && y >= BodyTop && y < BodyBottom; }
  virtual QColor BackgroundAt(int, int) const { return Background; }

  // A photo accepted as opening it leaves the lowering: not prepared. The selection
  // covers the body, as after outlining it.
  void AcceptCar() {
    QImage photo(W, H, QImage::Format_RGB888);
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) photo.setPixelColor(x, y, InBody(x, y) ? Body : BackgroundAt(x, y));
    main->AcceptPhoto(photo);
    // What opening a photo resets.
    state.Doc.LowerAmount = -1.0f;
    state.Doc.PaintOpacity = 1.0f;
    state.Doc.TintOpacity = 0.7f;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const uint8_t body = InBody(x, y) ? 255 : 0;
        state.Doc.SelectionMask.Pixel(x, y)[3] = body;
        state.Doc.PhotoLayer.Pixel(x, y)[3] = static_cast<uint8_t>(255 - body);
      }
    services.GLView.GLWindowHandle->MakeCurrent();
    state.Doc.SelectionMask.UploadTiles(false);
    state.Doc.PhotoLayer.UploadTiles(false);
  }

  TButtonImage* GroupButton(const char* caption) {
    for (TButtonImage* button : main->findChildren<TButtonImage*>())
      if (button->Caption() == caption) return button;
    return nullptr;
  }
  void Click(TButtonImage* button) { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5)); }
  // Slots count from 1 and belong to the group that is open, so a group has to be clicked first.
  void ClickSlot(int slot) { Click(main->ToolSlots()[slot - 1]); }

  // A vertical drag on the panel, delivered as the desktop does: the pointer rests,
  // is pressed, moves in steps and is released.
  void DragPanel(int fromY, int toY) {
    const int x = 400;
    main->Panel1MouseMove(x, fromY, false);
    main->Panel1MouseDown(x, fromY, false);
    const int step = toY > fromY ? 25 : -25;
    for (int y = fromY; y != toY;) {
      // The last step is cut short to land on toY: from 300 to 20 the moves run 275, 250, ... 25,
      // then 20.
      y = std::abs(toY - y) < 25 ? toY : y + step;
      main->Panel1MouseMove(x, y, false);
    }
    main->Panel1MouseUp(x, toY);
  }

  // The final picture as "KONIEC"'s save tool writes it, read back from the file.
  QImage SaveFinal(const char* name) {
    // The answers are queued before the click, because the save dialog takes them while the click
    // is handled. "KONIEC" must be the open group.
    dialogs.Files.push_back(folder.filePath(name));
    dialogs.SaveFilters.push_back(1);
    ClickSlot(1);
    const LoadedPicture back = LoadPicture(folder.filePath(name));
    EXPECT_EQ(back.Error, PictureError::None);
    return back.Picture;
  }

  // Returns a copy in row order, so a result kept from before an edit can be compared with the
  // layer afterwards.
  std::vector<uint8_t> Alpha(const TBuffor_Rysowania& layer) {
    std::vector<uint8_t> alpha;
    for (int y = 0; y < layer.Height; ++y)
      for (int x = 0; x < layer.Width; ++x) alpha.push_back(layer.Pixel(x, y)[3]);
    return alpha;
  }

  QPoint PanelPointOf(int x, int y) const {
    return {static_cast<int>(x * state.View.Zoom - state.View.ScrollX + state.View.ViewOffsetX + 0.5f),
            static_cast<int>(y * state.View.Zoom - state.View.ScrollY + state.View.ViewOffsetY + 0.5f)};
  }
  void ClickDocument(int x, int y, bool twice = false) {
    const QPoint p = PanelPointOf(x, y);
    main->Panel1MouseMove(p.x(), p.y(), false);
    main->Panel1MouseMove(p.x(), p.y(), false);
    main->Panel1MouseDown(p.x(), p.y(), false);
    main->Panel1MouseUp(p.x(), p.y());
    if (!twice) return;
    main->Panel1MouseDown(p.x(), p.y(), false);
    main->Panel1DblClick(p.x(), p.y());
    main->Panel1MouseUp(p.x(), p.y());
  }

  TMainEditor* main = nullptr;
};

// Which of the three colours a decoded (JPEG) pixel is nearest to.
QColor Nearest(const QColor& c) {
  const auto distance = [&](const QColor& k) {
    return std::abs(c.red() - k.red()) + std::abs(c.green() - k.green()) + std::abs(c.blue() - k.blue());
  };
  QColor best = Background;
  // The comparison is strict, so a tie stays with the background.
  for (const QColor& k : {Body, Paint})
    if (distance(k) < distance(best)) best = k;
  return best;
}

TEST_F(LoweringView, TheFirstFinalViewIsUnloweredAndTheSavedPictureFollowsTheDrag) {
  Click(GroupButton("KN"));
  ASSERT_EQ(state.Tools.CurrentGroup, "KONIEC");
  EXPECT_EQ(state.Doc.LowerAmount, 0.0f);
  EXPECT_EQ(Alpha(state.Doc.SnapshotLayer), Alpha(state.Doc.SelectionMask));
  EXPECT_TRUE(main->isEnabled());
  EXPECT_FALSE(main->ImageProcess->isVisible());
  EXPECT_EQ(state.Tools.OutlineTarget, &state.Doc.SnapshotLayer);
  EXPECT_TRUE(state.Tools.OutlineAlphaOnly);
  EXPECT_EQ(state.Tools.ActiveElementGroup, -1);

  const QImage unlowered = SaveFinal("flat.jpg");
  ASSERT_EQ(unlowered.size(), QSize(W, H));
  EXPECT_EQ(Nearest(unlowered.pixelColor(150, BodyTop + 3)), Body);
  EXPECT_EQ(Nearest(unlowered.pixelColor(150, BodyBottom + 5)), Background);

  Click(GroupButton("OBNI"));
  ClickSlot(1);
  ASSERT_EQ(state.Tools.ToolMode, ToolMode::ModeLower);
  DragPanel(100, 300);
  EXPECT_FLOAT_EQ(state.Doc.LowerAmount, 0.5f);
  DragPanel(300, 20);  // further up than the amount allows
  EXPECT_EQ(state.Doc.LowerAmount, 0.0f);
  DragPanel(50, 250);
  ASSERT_FLOAT_EQ(state.Doc.LowerAmount, 0.5f);

  Click(GroupButton("KN"));
  EXPECT_FLOAT_EQ(state.Doc.LowerAmount, 0.5f);
  const QImage lowered = SaveFinal("lowered.jpg");
  ASSERT_EQ(lowered.size(), QSize(W, H));
  // 0.5 x 260 / 5 = 26 document rows lower.
  const int shift = 26;
  for (int x : {110, 150, 190}) {
    SCOPED_TRACE(x);
    EXPECT_EQ(Nearest(lowered.pixelColor(x, BodyTop + shift - 5)), Background);
    EXPECT_EQ(Nearest(lowered.pixelColor(x, BodyTop + shift + 3)), Body);
    EXPECT_EQ(Nearest(lowered.pixelColor(x, BodyBottom + shift - 3)), Body);
    EXPECT_EQ(Nearest(lowered.pixelColor(x, BodyBottom + shift + 5)), Background);
  }
  EXPECT_EQ(Nearest(lowered.pixelColor(20, 20)), Background);
  EXPECT_EQ(Nearest(lowered.pixelColor(20, H - 3)), Background);
}

TEST_F(LoweringView, LoweringAgainAfterPaintingShowsThePaintAndKeepsTheAmount) {
  Click(GroupButton("OBNI"));
  ClickSlot(1);
  DragPanel(100, 300);
  ASSERT_FLOAT_EQ(state.Doc.LowerAmount, 0.5f);

  Click(GroupButton("ML"));
  for (int y = BodyTop; y < BodyBottom; ++y)
    for (int x = BodyLeft; x < BodyRight; ++x) {
      uint8_t* p = state.Doc.PaintLayer.Pixel(x, y);
      p[0] = static_cast<uint8_t>(Paint.red());
      p[1] = static_cast<uint8_t>(Paint.green());
      p[2] = static_cast<uint8_t>(Paint.blue());
      p[3] = 255;
    }
  for (int ty = 0; ty < 2; ++ty)
    for (int tx = 0; tx < 2; ++tx) state.Doc.PaintLayer.MarkTileDirty(tx, ty);

  Click(GroupButton("OBNI"));
  EXPECT_FLOAT_EQ(state.Doc.LowerAmount, 0.5f);
  const uint8_t* p = state.Doc.SnapshotLayer.Pixel(150, 120);
  EXPECT_EQ(QColor(p[0], p[1], p[2]), Paint);
  EXPECT_EQ(Alpha(state.Doc.SnapshotLayer), Alpha(state.Doc.SelectionMask));

  Click(GroupButton("KN"));
  const QImage lowered = SaveFinal("painted.jpg");
  EXPECT_EQ(Nearest(lowered.pixelColor(150, 120 + 26)), Paint);
}

TEST_F(LoweringView, ADragAndAResetAreUndoneAndAnEditedMaskReachesTheSurroundings) {
  Click(GroupButton("OBNI"));
  const std::vector<uint8_t> body = Alpha(state.Doc.SnapshotLayer), surround = Alpha(state.Doc.SurroundLayer);
  ClickSlot(1);
  DragPanel(100, 300);
  ASSERT_FLOAT_EQ(state.Doc.LowerAmount, 0.5f);
  main->Undo();
  EXPECT_EQ(state.Doc.LowerAmount, 0.0f);
  main->Redo();
  EXPECT_FLOAT_EQ(state.Doc.LowerAmount, 0.5f);

  // A triangle added to the body below it: the surroundings follow before the next drag.
  ClickSlot(2);
  ASSERT_EQ(state.Tools.ToolMode, ToolMode::ModeOutline);
  EXPECT_TRUE(state.Doc.LowerMaskDirty);
  ClickDocument(120, 170);
  ClickDocument(180, 170);
  ClickDocument(150, 220, true);
  EXPECT_GT(state.Doc.SnapshotLayer.Pixel(150, 185)[3], 250);
  EXPECT_EQ(state.Doc.SelectionMask.Pixel(150, 185)[3], 0);
  const uint8_t* shade = state.Doc.SnapshotLayer.Pixel(150, 185);
  EXPECT_EQ(QColor(shade[0], shade[1], shade[2]), Background) << "only the mask changes";
  EXPECT_EQ(state.Doc.SurroundLayer.Pixel(150, 185)[3], 255) << "not yet";
  ClickSlot(1);
  EXPECT_FALSE(state.Doc.LowerMaskDirty);
  EXPECT_EQ(state.Doc.SurroundLayer.Pixel(150, 185)[3], 0);
  const std::vector<uint8_t> edited = Alpha(state.Doc.SnapshotLayer), editedSurround = Alpha(state.Doc.SurroundLayer);

  ClickSlot(4);
  EXPECT_EQ(state.Doc.LowerAmount, 0.0f);
  EXPECT_EQ(Alpha(state.Doc.SnapshotLayer), body);
  EXPECT_EQ(Alpha(state.Doc.SurroundLayer), surround);
  for (TButtonImage* slot : main->ToolSlots()) EXPECT_FALSE(slot->ButtonState());
  EXPECT_TRUE(main->isEnabled());

  main->Undo();
  EXPECT_FLOAT_EQ(state.Doc.LowerAmount, 0.5f);
  EXPECT_EQ(Alpha(state.Doc.SnapshotLayer), edited);
  EXPECT_EQ(Alpha(state.Doc.SurroundLayer), editedSurround);
  main->Redo();
  EXPECT_EQ(state.Doc.LowerAmount, 0.0f);
  EXPECT_EQ(Alpha(state.Doc.SnapshotLayer), body);
}

// The same street behind a textured wall, so that what shows where the body was can be
// told from the picture shifted down or smeared.
class LoweringBehindTheBody : public LoweringView {
 protected:
  QColor BackgroundAt(int x, int y) const override {
    const int row = y / 9, shifted = x + (row % 2) * 9;
    const bool mortar = y % 9 == 0 || shifted % 18 == 0;
    const int grain = static_cast<int>((x * 7919u + y * 104729u) % 29u);
    return mortar ? QColor(150 + grain, 150 + grain, 150 + grain)
                  : QColor(120 + grain + (shifted / 18 * 37) % 60, 60 + grain, 40 + grain / 2);
  }

  // The picture the final view shows, as saving draws it.
  QImage FinalView() {
    const std::string group = state.Tools.CurrentGroup;
    state.Tools.CurrentGroup = "KONIEC";
    const QImage picture = PrintToBMP(state, services.GLView.GLWindowHandle).convertToFormat(QImage::Format_RGB888);
    state.Tools.CurrentGroup = group;
    return picture;
  }

  std::vector<uint8_t> PlateBytes() const {
    std::vector<uint8_t> bytes;
    if (state.Doc.CleanPlate.IsEmpty()) return bytes;
    for (int y = 0; y < H; ++y)
      bytes.insert(bytes.end(), state.Doc.CleanPlate.Pixel(0, y), state.Doc.CleanPlate.Pixel(0, y) + W * 4);
    return bytes;
  }

  // Lowered by 0.5: 26 document rows.
  void LowerByHalf() {
    Click(GroupButton("OBNI"));
    ClickSlot(1);
    DragPanel(100, 300);
    ASSERT_FLOAT_EQ(state.Doc.LowerAmount, 0.5f);
  }
};

TEST_F(LoweringBehindTheBody, WhereTheBodyWasTheFinalViewCarriesTheWallOnNeitherShiftedNorSmeared) {
  LowerByHalf();
  const QImage final = FinalView();
  ASSERT_EQ(final.size(), QSize(W, H));
  constexpr int Shift = 26;
  std::vector<std::pair<int, int>> band(W, {0, 0}), above(W, {0, 0});
  for (int x = BodyLeft; x < BodyRight; ++x) {
    SCOPED_TRACE(x);
    int top = 0;
    while (state.Doc.SurroundLayer.Pixel(x, top)[3] == 255) ++top;
    band[x] = {top, BodyTop + Shift};
    above[x] = {top - Shift, top};
    for (int y = BodyTop; y < BodyTop + Shift; ++y) {
      const uint8_t* plate = state.Doc.CleanPlate.Pixel(x, y);
      ASSERT_EQ(plate[3], 255) << y;
      ASSERT_EQ(final.pixelColor(x, y), QColor(plate[0], plate[1], plate[2])) << y;
      const QColor c = final.pixelColor(x, y);
      ASSERT_GT(std::abs(c.red() - Body.red()) + std::abs(c.green() - Body.green()) + std::abs(c.blue() - Body.blue()), 60)
          << "the body's colour at " << y;
    }
  }
  const BandTexture wall = MeasureBand(final, above), uncovered = MeasureBand(final, band);
  EXPECT_NEAR(uncovered.Spread, wall.Spread, 0.3 * wall.Spread);
  EXPECT_GE(uncovered.RowChange, 0.5 * wall.RowChange);
}

TEST_F(LoweringBehindTheBody, UndoAndRedoOfAResetBringBackTheLoweredPictureByteForByte) {
  LowerByHalf();
  // A cabin added on top of the body; the drag rebuilds the surroundings and the plate.
  ClickSlot(2);
  ClickDocument(120, 81);
  ClickDocument(180, 81);
  ClickDocument(150, 40, true);
  ASSERT_GT(state.Doc.SnapshotLayer.Pixel(150, 60)[3], 250);
  ClickSlot(1);
  DragPanel(300, 340);
  const QImage edited = FinalView();
  const std::vector<uint8_t> editedPlate = PlateBytes();
  ASSERT_EQ(state.Doc.CleanPlate.Pixel(150, 45)[3], 255) << "the cabin leaves room behind it";

  ClickSlot(4);
  const QImage reset = FinalView();
  ASSERT_NE(PlateBytes(), editedPlate);
  ASSERT_NE(reset, edited);

  main->Undo();
  EXPECT_EQ(PlateBytes(), editedPlate);
  EXPECT_EQ(FinalView(), edited);
  main->Redo();
  EXPECT_EQ(FinalView(), reset);
}

TEST_F(LoweringBehindTheBody, AReopenedProjectShowsTheSameSceneBehindTheBody) {
  LowerByHalf();
  Click(GroupButton("KN"));
  const QImage final = FinalView();
  const std::vector<uint8_t> plate = PlateBytes();
  const QString path = folder.filePath("lowered.ora");
  dialogs.Files.push_back(path);
  ASSERT_TRUE(main->SaveProject(true));

  main->ClosePicture();
  ASSERT_EQ(state.Doc.DocWidth, 0);
  // As in an editor started afresh: nothing behind the body yet.
  services.GLView.GLWindowHandle->MakeCurrent();
  state.Doc.CleanPlate.Release();
  state.Doc.CleanPlateSource = 0;
  dialogs.Files.push_back(path);
  main->OpenPhoto();
  ASSERT_EQ(state.Doc.DocWidth, W);
  EXPECT_EQ(PlateBytes(), plate);
  EXPECT_EQ(FinalView(), final);
}

// The silver sedan of the shared sample photo in front of a factory's glass wall, its body
// traced by hand without the wheels, lowered by 40 document pixels.
TEST_F(LoweringView, OnARealPhotoTheUncoveredBandKeepsTheTextureOfTheWallAboveIt) {
  const QImage photo(QStringLiteral(RESTYLER_SHARED_DIR "/samples/node-opencv_car2.jpg"));
  if (photo.isNull()) GTEST_SKIP() << "the shared sample photo is not here";
  QImage body = hand_traced::TracedMask(QStringLiteral(RESTYLER_SOURCE_DIR "/tests/vision/fixtures/node-opencv_car2.outline"),
                           photo.size());
  ASSERT_FALSE(body.isNull());
  {
    // The outline takes the tyres in down to the road; their discs, a little larger than
    // the tyres so that no rim of them stays, go back to the surroundings.
    QPainter painter(&body);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QPointF(401, 638), 104, 104);
    painter.drawEllipse(QPointF(1181, 639), 104, 104);
  }
  main->AcceptPhoto(photo);
  ASSERT_EQ(state.Doc.DocWidth, 1500);
  state.Doc.LowerAmount = -1.0f;
  for (int y = 0; y < state.Doc.DocHeight; ++y)
    for (int x = 0; x < state.Doc.DocWidth; ++x) {
      const uint8_t inside = body.constScanLine(y)[x];
      state.Doc.SelectionMask.Pixel(x, y)[3] = inside;
      state.Doc.PhotoLayer.Pixel(x, y)[3] = static_cast<uint8_t>(255 - inside);
    }
  services.GLView.GLWindowHandle->MakeCurrent();
  state.Doc.SelectionMask.UploadTiles(false);
  state.Doc.PhotoLayer.UploadTiles(false);

  Click(GroupButton("KN"));
  constexpr int Lowered = 40;
  state.Doc.LowerAmount = Lowered * 5.0f / static_cast<float>(state.Doc.DocHeight);
  const QImage final = PrintToBMP(state, services.GLView.GLWindowHandle).convertToFormat(QImage::Format_RGB888);
  ASSERT_EQ(final.size(), photo.size());

  // Per column of the body: the band from where the surroundings stop to the lowered
  // body's top, and as many rows of the wall just above it.
  std::vector<std::pair<int, int>> band(state.Doc.DocWidth, {0, 0}), above(band);
  for (int x = 0; x < state.Doc.DocWidth; ++x) {
    int open = 0, top = 0;
    while (open < state.Doc.DocHeight && state.Doc.SurroundLayer.Pixel(x, open)[3] == 255) ++open;
    while (top < state.Doc.DocHeight && state.Doc.SnapshotLayer.Pixel(x, top)[3] < 128) ++top;
    if (top == state.Doc.DocHeight || open < Lowered) continue;
    band[x] = {open, top + Lowered};
    above[x] = {open - Lowered, open};
  }
  const BandTexture wall = MeasureBand(final, above), uncovered = MeasureBand(final, band);
  std::cout << "uncovered band: spread " << uncovered.Spread << ", row change " << uncovered.RowChange
            << "; the wall above: spread " << wall.Spread << ", row change " << wall.RowChange << std::endl;
  EXPECT_NEAR(uncovered.Spread, wall.Spread, 0.3 * wall.Spread);
  EXPECT_GE(uncovered.RowChange, 0.5 * wall.RowChange);
}

}  // namespace
