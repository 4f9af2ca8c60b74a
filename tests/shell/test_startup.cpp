// Start-up builds the window set in order and lays out the main window; "X2" leaves only
// when the user says Yes, through the backdrop's fade.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <GL/gl.h>

#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <map>

#include "AppFixture.h"
#include "ColorChooser.h"
#include "Cursors.h"
#include "DocumentSetup.h"
#include "ElementsChooser.h"
#include "FormBack.h"
#include "GLFuncs.h"
#include "GLPanelView.h"
#include "MainEditor.h"
#include "NapisEditor.h"
#include "QtPrinters.h"
#include "RecordingAudio.h"
#include "RestoreForm.h"
#include "ScriptedDialogs.h"
#include "XWindows.h"
#include "zmienne.h"

namespace {

// Writes the language file in SetUp but leaves Start() to the tests, so a test can first swap a
// service, add files or write other strings. The two keys become the caption and the text of the
// question asked on leaving.
class StartUp : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    WriteLang("[Strings]\nPytanie=Question?\nWyjscie=Leave the editor?\n");
  }
};

// The backdrop is built directly, without Start(), so its one-second timer is armed but has not
// fired. That is why the window list must still be empty here.
TEST_F(StartUp, SplashTakesTheSizeOfItsPictureUntilTheStartTimerFires) {
  TFormBack back(state, edits, services);
  EXPECT_EQ(back.size(), QSize(350, 256));
  EXPECT_TRUE(back.StartTimer->isActive());
  EXPECT_EQ(back.StartTimer->interval(), 1000);
  EXPECT_TRUE(back.CreatedWindows().empty());
}

TEST_F(StartUp, CreatesTheWindowsInOrderWithTheirSizesAndShowsTheMainEditor) {
  Start();
  const auto& windows = formBack->CreatedWindows();
  // An assertion rather than an expectation, because the loop below indexes windows up to 4.
  ASSERT_EQ(windows.size(), 5u);
  struct Expected {
    QWidget* window;
    QSize size;
  } expected[] = {
      {formBack->ColorChooser(), {300, 300}},  {formBack->ElementsChooser(), {350, 240}},
      {formBack->NapisEditor(), {400, 160}},   {formBack->MainEditor(), {1024, 746}},
      {formBack->RestoreForm(), {1024, 768}},
  };
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(windows[i], expected[i].window) << "window " << i;
    EXPECT_EQ(windows[i]->size(), expected[i].size) << "window " << i;
    EXPECT_TRUE(windows[i]->windowFlags() & Qt::FramelessWindowHint) << "window " << i;
  }

  TMainEditor* main = formBack->MainEditor();
  EXPECT_TRUE(main->isVisible());
  EXPECT_EQ(main->windowTitle(), "MainEditor");
  EXPECT_EQ(main->pos(), QPoint(0, 0));
  // Once the set is built the backdrop is disabled and its start timer is stopped, while the main
  // window's own two timers run.
  EXPECT_FALSE(formBack->isEnabled());
  EXPECT_FALSE(formBack->StartTimer->isActive());
  EXPECT_TRUE(ui.Timer("Timer1")->isActive());
  EXPECT_TRUE(ui.Timer("Timer2")->isActive());
  EXPECT_EQ(state.AppDir, appDir);
  EXPECT_EQ(state.Tools.CurrentGroup, "ZDJECIE");
  EXPECT_EQ(state.StartColour.FieldX, 248);
  EXPECT_EQ(state.ElementColourDefault.Colour, 0xFFFFFFu);
  // The open dialog starts among the sample photos.
  ui.Click(ui.Button(15));
  ASSERT_EQ(dialogs.Folders.size(), 1u);
  EXPECT_EQ(dialogs.Folders[0], QString::fromStdString(appDir + "sample/"));
}

// The suite's X server has no window manager, where maximising does nothing; the
// window manager's case is in test_window_manager.
TEST_F(StartUp, TheBackdropCoversTheWholeScreenWithoutAWindowManager) {
  if (xwin::WindowManagerRunning()) GTEST_SKIP() << "this display has a window manager";
  Start();
  const WId back = xwin::Id(*formBack);
  // The server applies geometry in its own time, so the check polls until the backdrop matches the
  // screen instead of reading it once.
  EXPECT_TRUE(QTest::qWaitFor([&] { return xwin::Geometry(back) == xwin::ScreenGeometry(); }))
      << "backdrop at " << xwin::Geometry(back).x() << "," << xwin::Geometry(back).y() << " "
      << xwin::Geometry(back).width() << "x" << xwin::Geometry(back).height();
}

// A button with a skin must have its picture's size, such as 72 x 43, whatever the layout gave it.
// The hidden slots 4 and 9 have no picture in the start-up group and keep their layout sizes, 70 x
// 58 and 69 x 53.
TEST_F(StartUp, MainWindowControlsSitAtTheirPlacesAndSkinnedButtonsTakeTheirPictureSizes) {
  Start();
  struct Place {
    const char* name;
    QWidget* control;
    QRect geometry;
    bool visible;
  } places[] = {
      {"MZ", ui.Button(13), {102, 33, 72, 43}, true},
      {"ZL", ui.Button(27), {102, 76, 72, 43}, true},
      {"KN", ui.Button(28), {534, 33, 72, 43}, true},
      {"NADK", ui.Button(34), {462, 76, 72, 43}, true},
      {"JEDEN", ui.Button(30), {616, 54, 72, 43}, true},
      {"HELP", ui.Button(31), {701, 54, 72, 43}, true},
      {"PLAYER1", ui.Button(1), {818, 101, 32, 21}, true},
      {"PLAYER4", ui.Button(4), {962, 101, 32, 21}, true},
      {"X1", ui.Button(25), {990, 0, 17, 14}, true},
      {"X2", ui.Button(26), {1008, 0, 16, 14}, true},
      {"slot 1", ui.Button(15), {12, 36, 72, 43}, true},
      {"slot 3", ui.Button(17), {12, 140, 72, 43}, true},
      {"slot 4 (no photo tool)", ui.Button(18), {12, 192, 70, 58}, false},
      {"slot 9", ui.Button(29), {12, 452, 69, 53}, false},
      {"ZOOM", ui.Button(23), {12, 504, 72, 43}, true},
      {"MOVE", ui.Button(24), {12, 556, 72, 43}, true},
      {"Panel1", ui.Control<QWidget>("Panel1"), {106, 146, 895, 581}, true},
      {"ScrollBarX", ui.ScrollBar("ScrollBarX"), {168, 760, 833, 9}, false},
      {"ScrollBarY", ui.ScrollBar("ScrollBarY"), {1008, 160, 9, 585}, false},
      {"volume bar", ui.Label("Image1"), {884, 82, 106, 10}, true},
      {"volume knob", ui.Label("Image2"), {949, 80, 17, 15}, true},
      {"brush size knob", ui.Label("Image5"), {21, 613, 17, 15}, false},  // where the start-up brush of size 50 puts it
      {"ImageProcess", ui.Label("ImageProcess"), {476, 3, 91, 22}, false},
      {"ListBox1", ui.Control<QListWidget>("ListBox1"), {528, 0, 217, 33}, false},
      {"ImageBack", ui.Label("ImageBack"), {0, 0, 1024, 746}, true},
  };
  // Expectations, not assertions, so one run reports every misplaced control by name.
  for (const Place& p : places) {
    EXPECT_EQ(p.control->geometry(), p.geometry) << p.name;
    EXPECT_EQ(p.control->isVisible(), p.visible) << p.name;
  }
  for (TButtonImage* group : {ui.Button(13), ui.Button(7), ui.Button(6), ui.Button(35)})
    EXPECT_FALSE(group->PictureOff().isNull()) << group->Caption().toStdString();
}

TEST_F(StartUp, ThePanelShowsTheWindowBackdropThatLiesUnderIt) {
  Start();
  // -1 marks a texture that was not created, so each backdrop tile must exist before the pixels
  // are compared.
  for (int32_t texture : state.View.BackdropTextures) EXPECT_NE(texture, -1);
  const QImage shown = ui.Panel()->ReadBack().convertToFormat(QImage::Format_RGB32);
  const QImage backdrop = ui.Label("ImageBack")->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(shown.isNull());
  const QPoint probes[] = {{0, 0}, {450, 300}, {894, 580}, {511, 511}, {512, 20}};
  for (QPoint p : probes) {
    // The panel sits at (106, 146) in the main window and ImageBack at (0, 0), so a panel pixel is
    // compared with the backdrop pixel shifted by that offset. The panel's last pixel (894, 580)
    // is checked against (1000, 726). Three levels per channel are allowed for the way through GL
    // and back.
    const QColor a = shown.pixelColor(p), b = backdrop.pixelColor(p + QPoint(106, 146));
    EXPECT_NEAR(a.red(), b.red(), 3) << p.x() << "," << p.y();
    EXPECT_NEAR(a.green(), b.green(), 3) << p.x() << "," << p.y();
    EXPECT_NEAR(a.blue(), b.blue(), 3) << p.x() << "," << p.y();
  }
}

TEST_F(StartUp, LeavingAnsweredNoChangesNothing) {
  Start();
  TMainEditor* m = formBack->MainEditor();
  // The answer is queued before the click, since the question is asked and answered while the
  // click is handled.
  dialogs.Answers = {DialogAnswer::No};
  ui.Click(ui.Button(26));
  ASSERT_EQ(dialogs.Log.size(), 1u);
  EXPECT_EQ(dialogs.Log[0].Caption, "Question?");
  EXPECT_EQ(dialogs.Log[0].Text, "Leave the editor?");
  EXPECT_TRUE(m->isVisible());
  EXPECT_TRUE(ui.Timer("Timer1")->isActive());
  EXPECT_TRUE(ui.Timer("Timer2")->isActive());
  EXPECT_FALSE(state.Music.MusicStopped);
  EXPECT_FALSE(formBack->Timer1->isActive());
  EXPECT_EQ(terminated, 0);
}

TEST_F(StartUp, LeavingAnsweredYesFadesTheMusicOverAHundredStepsThenAsksToEnd) {
  RecordingAudio audio;
  // The recorder must be in place before Start(), so that the music starts on it.
  services.Audio = &audio;
  ASSERT_TRUE(QDir(folder.path()).mkpath("music"));
  // An empty file is enough: the recorder only has to be told to play something.
  QFile(folder.filePath("music/a.mp3")).open(QIODevice::WriteOnly);
  Start();
  TMainEditor* m = formBack->MainEditor();
  ASSERT_TRUE(audio.Playing());
  const auto stops = [&] { return std::count(audio.Log.begin(), audio.Log.end(), "stop"); };
  // Drops the volumes set during start-up, so that the count of 100 below covers the fade alone.
  audio.Volumes.clear();
  state.Music.Volume = 0.8f;

  dialogs.Answers = {DialogAnswer::Yes};
  ui.Click(ui.Button(26));
  EXPECT_FALSE(m->isVisible());
  EXPECT_FALSE(ui.Timer("Timer1")->isActive());
  EXPECT_FALSE(ui.Timer("Timer2")->isActive());
  EXPECT_TRUE(state.Music.MusicStopped);
  EXPECT_TRUE(formBack->Timer1->isActive());
  EXPECT_EQ(formBack->Timer1->interval(), 40);

  EXPECT_TRUE(audio.Playing());  // the music plays on while it fades

  // Calling the slot by hand spares the real fade of 100 steps at 40 ms, four seconds. After 99
  // steps nothing may have ended; the hundredth both stops the music and asks to end, once each.
  for (int step = 1; step < 100; ++step) formBack->Timer1Timer();
  EXPECT_EQ(terminated, 0);
  EXPECT_EQ(stops(), 0);
  formBack->Timer1Timer();
  EXPECT_EQ(terminated, 1);
  EXPECT_EQ(stops(), 1);
  const std::vector<float>& volumes = audio.Volumes;
  ASSERT_EQ(volumes.size(), 100u);
  // The first step still plays at the full 0.8 and the last at a hundredth of it, 0.8 x 1 / 100 =
  // 0.008.
  EXPECT_FLOAT_EQ(volumes.front(), 0.8f);
  EXPECT_FLOAT_EQ(volumes.back(), 0.008f);
  // Read from back to front the volumes must ascend, which means the fade never gets louder from
  // one step to the next.
  EXPECT_TRUE(std::is_sorted(volumes.rbegin(), volumes.rend()));
  // The recorder is a local of this test and dies before the fixture's members do, so the windows
  // that use it are destroyed here first.
  formBack.reset();  // the player's device before the audio layer
}

// The layers' real GL tiles, with every deletion noted in order.
class DeletionLog : public TileTextures {
 public:
  int32_t Create() override { return GLTileTextures().Create(); }
  void Upload(int32_t texture, const uint8_t* scratch) override { GLTileTextures().Upload(texture, scratch); }
  // Notes the texture before passing the deletion on, so Deleted holds one entry for each call, in
  // call order.
  void Delete(int32_t texture) override {
    Deleted.push_back(texture);
    GLTileTextures().Delete(texture);
  }
  std::vector<int32_t> Deleted;
};

TEST_F(StartUp, LeavingAnsweredYesReleasesTheLayersInTheirOrderAndDeletesTheirTextures) {
  Start();
  DeletionLog tiles;
  // Swapped in before the photo is accepted, so the layers create and delete their tiles through
  // the log.
  state.Doc.LayerShared.Tiles = &tiles;
  ASSERT_TRUE(ui.Panel()->MakeCurrent());
  QImage photo(300, 600, QImage::Format_RGB888);  // 2 x 3 tiles
  photo.fill(Qt::darkCyan);
  DocumentSetup::AcceptPhoto(state, photo, {895, 581});

  // The seven drawn layers hold six tiles each; the paint colours, never drawn, none.
  std::map<int32_t, LayerRole> owner;
  // The expected order is the release order without the paint colours, which own no textures and
  // so can leave no trace in the log.
  std::vector<LayerRole> drawn;
  for (LayerRole role : LayerReleaseOrder)
    if (role != LayerRole::PaintColours) drawn.push_back(role);
  for (LayerRole role : LayerCreationOrder)
    for (int32_t texture : state.Doc.Layer(role).Textures)
      if (texture != -1) owner[texture] = role;
  // The map is keyed by texture, so a tile shared by two layers would count once and bring the
  // total below 42.
  ASSERT_EQ(owner.size(), 7u * 6u) << "every drawn layer holds its own six tiles";
  // Shown to hold data now, so that finding it empty after the release means something.
  EXPECT_FALSE(state.Doc.PaintColourLayer.IsEmpty());

  // Whatever context the toolkit left current (it composes windows with its own), the
  // textures must go from the panel's.
  QOffscreenSurface surface;
  surface.create();
  QOpenGLContext other;
  ASSERT_TRUE(other.create());
  // GL deletes textures in whichever context is current. With a foreign one current, the release
  // passes only if it switches to the panel's context itself.
  ASSERT_TRUE(other.makeCurrent(&surface));

  dialogs.Answers = {DialogAnswer::Yes};
  ui.Click(ui.Button(26));

  std::vector<LayerRole> released;
  std::map<LayerRole, size_t> deletedOf;
  for (int32_t texture : tiles.Deleted) {
    // Must come before the lookup, because indexing the map with an unknown texture would insert
    // it under a default role.
    ASSERT_TRUE(owner.count(texture)) << "texture " << texture << " belonged to no layer";
    const LayerRole role = owner[texture];
    // A run of deletions from one layer becomes one entry, so 42 deletions give seven roles. A
    // layer released in two separate runs would appear twice and fail the comparison.
    if (released.empty() || released.back() != role) released.push_back(role);
    ++deletedOf[role];
  }
  EXPECT_EQ(released, drawn);
  for (LayerRole role : LayerCreationOrder) {
    EXPECT_EQ(deletedOf[role], role == LayerRole::PaintColours ? 0u : 6u) << static_cast<int>(role);
    EXPECT_TRUE(state.Doc.Layer(role).IsEmpty()) << static_cast<int>(role);
    for (int32_t texture : state.Doc.Layer(role).Textures) EXPECT_EQ(texture, -1);
  }
  // glIsTexture answers for the current context, so the panel's must be current again before
  // asking.
  ASSERT_TRUE(ui.Panel()->MakeCurrent());
  for (const auto& [texture, role] : owner)
    EXPECT_FALSE(glIsTexture(static_cast<GLuint>(texture))) << "texture " << texture << " still lives";
  // The state outlives the local log, so the pointer goes back to the real tiles before the log is
  // destroyed.
  state.Doc.LayerShared.Tiles = &GLTileTextures();
}

// Closing the window directly skips both the question and the fade: the end is asked for at once,
// no dialog is logged and the render context is already gone.
TEST_F(StartUp, ClosingTheMainWindowAnyOtherWayAsksToEndAtOnce) {
  Start();
  formBack->MainEditor()->close();
  EXPECT_EQ(terminated, 1);
  EXPECT_TRUE(state.Music.MusicStopped);
  EXPECT_EQ(services.GLView.GLRenderContext, nullptr);
  EXPECT_TRUE(dialogs.Log.empty());
}

TEST_F(StartUp, HelpOpensTheHelpPageAndThePointerOnTheBackdropStopsEdgeScrolling) {
  Start();
  ui.Click(ui.Button(31));
  ASSERT_EQ(dialogs.Opened.size(), 1u);
  EXPECT_EQ(dialogs.Opened[0], QString::fromStdString(appDir + "help/index.htm"));

  // Starts from a position on the panel, so that the -1 expected below can only come from the move
  // over the backdrop.
  state.Tools.MouseX = 10;
  state.Tools.MouseY = 10;
  QTest::mouseMove(ui.Label("ImageBack"), QPoint(50, 700));
  QMouseEvent move(QEvent::MouseMove, QPointF(50, 700), QPointF(50, 700), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  // The event is also sent straight to the label, so the handler runs without depending on the
  // simulated pointer move being delivered.
  QApplication::sendEvent(ui.Label("ImageBack"), &move);
  EXPECT_EQ(state.Tools.MouseX, -1);
  EXPECT_EQ(state.Tools.MouseY, -1);
}

TEST_F(StartUp, PickerButtonsFallBackToTheBareCaptionsTooltip) {
  // Replaces the file from SetUp before the windows read it. Only OK has a text, so the first
  // button of each picker shows it and the colour chooser's second button has an empty tooltip.
  WriteLang("[Strings]\nOK=Accept\n");
  Start();
  EXPECT_EQ(formBack->ColorChooser()->ButtonImage1->toolTip(), "Accept");
  EXPECT_EQ(formBack->ElementsChooser()->ButtonImage1->toolTip(), "Accept");
  EXPECT_EQ(formBack->NapisEditor()->ButtonImage1->toolTip(), "Accept");
  EXPECT_EQ(formBack->ColorChooser()->ButtonImage2->toolTip(), "");
  EXPECT_EQ(formBack->ColorChooser()->ButtonImage1->size(), QSize(50, 30));
}

TEST_F(StartUp, CursorFilesReplaceTheBuiltInCursorsWhereTheyExist) {
  QDir(folder.path()).mkpath("data/cursors");
  QImage arrow(32, 32, QImage::Format_ARGB32);
  arrow.fill(Qt::transparent);
  arrow.setPixelColor(2, 2, Qt::white);
  ASSERT_TRUE(arrow.save(folder.filePath("data/cursors/32.ico"), "ICO"));
  cursors.LoadFrom(folder.path() + "/");
  EXPECT_TRUE(cursors.IsLoaded(32));
  // Number 10 has no file here, so it is not loaded and Get falls back to the platform's arrow; 35
  // falls back to the vertical sizing cursor.
  EXPECT_FALSE(cursors.IsLoaded(10));
  EXPECT_EQ(cursors.Get(10).shape(), Qt::ArrowCursor);
  EXPECT_EQ(cursors.Get(35).shape(), Qt::SizeVerCursor);

  Start();
  // Qt reports BitmapCursor for a cursor made from a picture, and 32.ico is the only cursor file
  // this test writes, so every window must have taken that one.
  for (QWidget* w : formBack->CreatedWindows()) EXPECT_EQ(w->cursor().shape(), Qt::BitmapCursor);
  EXPECT_EQ(formBack->cursor().shape(), Qt::BitmapCursor);
}

}  // namespace
