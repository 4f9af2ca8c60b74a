// Projects and before-and-after through the real windows: the final view's tools and
// Ctrl+S save the work, the open dialog takes it back without the retouch window and
// without an undo step, a damaged file changes nothing, and backslash shows the photo.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <cstring>
#include <set>

#include "AppFixture.h"
#include "Catalogue.h"
#include "CatalogueFiles.h"
#include "ElementPlacement.h"
#include "FormBack.h"
#include "GLFuncs.h"
#include "GLSurface.h"
#include "HostileProjects.h"
#include "MainEditor.h"
#include "PictureCodecs.h"
#include "RestoreForm.h"
#include "ScriptedDialogs.h"
#include "EditTransaction.h"
#include "zmienne.h"

namespace {

class ProjectFlow : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    WriteLang(
        "[Strings]\nBlad=Error\nProjektUszkodzony=Damaged project\nNazwaPliku=File: %1\n"
        "ProjektObcy=Refused: ProjektObcy\nProjektBrak=Refused: ProjektBrak\n"
        "ProjektRozmiar=Refused: ProjektRozmiar\nProjektZaDuzy=Refused: ProjektZaDuzy\n"
        "ProjektSciezka=Refused: ProjektSciezka\nProjektPowtorzony=Refused: ProjektPowtorzony\n"
        "ProjektWartosc=Refused: ProjektWartosc\n");
    formBack = std::make_unique<TFormBack>(state, services);
    formBack->StartTimerTimer();
    main = formBack->MainEditor();
    restore = formBack->RestoreForm();
  }

  // A 120 x 80 document from a photo of smooth colours, with paint, a selection and an
  // element.
  void MakeDocument() {
    QImage photo(120, 80, QImage::Format_RGB888);
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 120; ++x) photo.setPixel(x, y, qRgb(2 * x, 3 * y, 90));
    const QString path = folder.filePath("car.png");
    ASSERT_TRUE(photo.save(path, "PNG"));
    dialogs.Files.push_back(path);
    main->OpenPhoto();
    ASSERT_TRUE(restore->isVisible());
    dialogs.Answers = {DialogAnswer::No};
    restore->ButtonImage3Click();
    ASSERT_EQ(state.Doc.DocWidth, 120);
    for (int y = 10; y < 30; ++y)
      for (int x = 20; x < 60; ++x) {
        std::memcpy(state.Doc.PaintLayer.Pixel(x, y), "\x10\x20\x30\x80", 4);
        state.Doc.SelectionMask.Pixel(x, y)[3] = 255;
        state.Doc.PhotoLayer.Pixel(x, y)[3] = 0;
      }
    // What the tools do after writing pixels: the card gets them, so the capture sees them.
    if (services.GLView.GLWindowHandle) services.GLView.GLWindowHandle->MakeCurrent();
    for (TBuffor_Rysowania* layer : {&state.Doc.PaintLayer, &state.Doc.SelectionMask, &state.Doc.PhotoLayer})
      layer->UploadTiles(false);
    PlacedElement element;
    element.Group = GroupRims;
    element.PictureName = "rim01";
    element.Corners = {{{10, 50, 0, 0}, {40, 50, 1, 0}, {40, 20, 1, 1}, {10, 20, 0, 1}}};
    state.Doc.PlacedElements = {element};
    state.Doc.PlacedLast = 0;
  }

  size_t SaveDialogsShown() const {
    return std::count_if(dialogs.Log.begin(), dialogs.Log.end(), [](const auto& a) { return a.Kind == "save"; });
  }

  TMainEditor* main = nullptr;
  TRestoreForm* restore = nullptr;
};

TEST_F(ProjectFlow, SavedProjectOpensAgainAsTheSameDocumentWithoutRetouching) {
  MakeDocument();
  const auto saved = LayerBytes();
  dialogs.Files.push_back(folder.filePath("work"));  // no extension: ".ora" is added
  main->SaveProject(true);
  const QString project = folder.filePath("work.ora");
  ASSERT_TRUE(QFile::exists(project));
  EXPECT_EQ(dialogs.Filters.back().toStdString().find("*.ora") != std::string::npos, true);

  // Ctrl+S now saves there without asking.
  state.Doc.PaintOpacity = 0.25f;
  const size_t asked = SaveDialogsShown();
  main->show();
  main->activateWindow();
  if (QTest::qWaitForWindowActive(main)) QTest::keyClick(main, Qt::Key_S, Qt::ControlModifier);
  else main->SaveProject(false);  // no window manager to give the window the keys
  EXPECT_EQ(SaveDialogsShown(), asked);

  main->ClosePicture();
  ASSERT_EQ(state.Doc.DocWidth, 0);
  dialogs.Files.push_back(project);
  main->OpenPhoto();
  EXPECT_FALSE(restore->isVisible()) << "a project skips the retouch window";
  ASSERT_EQ(state.Doc.DocWidth, 120);
  EXPECT_EQ(LayerBytes(), saved);
  ASSERT_EQ(state.Doc.PlacedLast, 0);
  EXPECT_EQ(state.Doc.PlacedElements[0].PictureName, "rim01");
  EXPECT_EQ(state.Doc.PlacedElements[0].Corners[2].Y, 20.0f);
  EXPECT_EQ(state.Doc.PaintOpacity, 0.25f) << "as Ctrl+S saved it";
  EXPECT_FALSE(main->Edits().History().CanUndo()) << "opening starts a new history";
  EXPECT_TRUE(main->Timer1->isActive());
}

// What a user places in a session (a catalogue rim, a caption or dropped sticker with a
// picture of its own) comes back drawable after the project is opened in a new session,
// where no placement has made the catalogue picture's textures yet.
TEST_F(ProjectFlow, PlacedPicturesComeBackDrawableInANewSession) {
  MakeDocument();
  catalogue::LoadCatalogue(state.Catalogue,
                           catalogue_files::Write(appDir, {{"rims", {{"spoked"}, {"mesh"}}}}));
  ASSERT_EQ(state.Catalogue.size(), 1u);
  if (services.GLView.GLWindowHandle) services.GLView.GLWindowHandle->MakeCurrent();
  ASSERT_EQ(catalogue::LoadPictureTextures(state, GroupRims, 1, [](const QImage& full) {
              return TextureFromGraphic(full, true);
            }).Result, catalogue::TextureLoad::Loaded);
  PlacedElement rim = catalogue::NewElement(state, state.Catalogue[0].Pictures[1]);
  EXPECT_EQ(rim.PictureName, "mesh");
  state.Doc.PlacedElements.clear();
  state.Doc.PlacedLast = -1;
  main->PlaceElement(rim);
  QImage own(32, 16, QImage::Format_RGBA8888);
  own.fill(QColor(255, 255, 255, 0));
  for (int x = 4; x < 28; ++x) own.setPixelColor(x, 8, QColor(255, 255, 255, 200));
  PlacedElement caption = rim;
  caption.Group = GroupTrimsAndCaptions;
  caption.PictureName.clear();
  main->PlaceOwnElement(caption, own);
  ASSERT_EQ(state.Doc.PlacedLast, 1);

  dialogs.Files.push_back(folder.filePath("session.ora"));
  main->SaveProject(true);
  main->ClosePicture();
  // A new session: the catalogue is read again, no picture has textures yet.
  catalogue::LoadCatalogue(state.Catalogue, appDir + "data/data.ini");
  ASSERT_FALSE(state.Catalogue[0].Pictures[1].Loaded);
  dialogs.Files.push_back(folder.filePath("session.ora"));
  main->OpenPhoto();
  ASSERT_EQ(state.Doc.PlacedLast, 1);
  EXPECT_TRUE(state.Catalogue[0].Pictures[1].Loaded);
  EXPECT_EQ(state.Doc.PlacedElements[0].Texture, state.Catalogue[0].Pictures[1].Texture);
  EXPECT_GE(state.Doc.PlacedElements[0].Texture, 0);
  EXPECT_GE(state.Doc.PlacedElements[1].Texture, 0);
  const QImage back(QString::fromStdString(state.Doc.PlacedElements[1].OwnPicture));
  EXPECT_EQ(back.convertToFormat(QImage::Format_RGBA8888), own);
}

// A caption's texture is made for it alone. Opening the project again makes new ones
// from the saved pictures; the ones of the document it replaces go back to the card
// (a session that reopens its work would otherwise grow by a texture per caption each
// time), and so do they when a photo is accepted. The catalogue's stay.
TEST_F(ProjectFlow, ReopeningOrANewPhotoReleasesTheTexturesOfTheDocumentsOwnPictures) {
  MakeDocument();
  ASSERT_TRUE(services.GLView.GLWindowHandle && services.GLView.GLWindowHandle->MakeCurrent());
  QImage own(32, 16, QImage::Format_RGBA8888);
  own.fill(QColor(255, 255, 255, 180));
  const int32_t catalogueTexture = TextureFromGraphic(own, true);
  state.Doc.PlacedElements[0].Texture = state.Doc.PlacedElements[0].GreyTexture = catalogueTexture;
  PlacedElement caption = state.Doc.PlacedElements[0];
  caption.Group = GroupTrimsAndCaptions;
  caption.PictureName.clear();
  caption.Texture = caption.GreyTexture = TextureFromGraphic(own, true);
  main->PlaceOwnElement(caption, own);
  ASSERT_EQ(state.Doc.PlacedLast, 1);
  const QString project = folder.filePath("captions.ora");
  dialogs.Files.push_back(project);
  ASSERT_TRUE(main->SaveProject(true));

  const auto isTexture = [this](int32_t texture) {
    EXPECT_TRUE(services.GLView.GLWindowHandle->MakeCurrent());
    return glIsTexture(static_cast<GLuint>(texture)) == GL_TRUE;
  };
  std::vector<int32_t> captionTextures = {caption.Texture};
  for (int reopening = 0; reopening < 2; ++reopening) {
    dialogs.Files.push_back(project);
    main->OpenPhoto();
    ASSERT_EQ(state.Doc.PlacedLast, 1);
    captionTextures.push_back(state.Doc.PlacedElements[1].Texture);
    EXPECT_TRUE(isTexture(captionTextures.back())) << reopening;
    EXPECT_FALSE(isTexture(captionTextures[captionTextures.size() - 2])) << reopening;
  }
  EXPECT_TRUE(isTexture(catalogueTexture));

  dialogs.Files.push_back(folder.filePath("car.png"));
  main->OpenPhoto();
  dialogs.Answers = {DialogAnswer::No};
  restore->ButtonImage3Click();
  ASSERT_EQ(state.Doc.PlacedLast, -1);
  EXPECT_FALSE(isTexture(captionTextures.back()));
  EXPECT_TRUE(isTexture(catalogueTexture));
}

TEST_F(ProjectFlow, ADamagedProjectChangesNothing) {
  MakeDocument();
  const auto before = LayerBytes();
  const QString damaged = folder.filePath("damaged.ora");
  QFile file(damaged);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("PK\x03\x04 this is no archive");
  file.close();
  dialogs.Files.push_back(damaged);
  main->OpenPhoto();
  ASSERT_FALSE(dialogs.Log.empty());
  EXPECT_EQ(dialogs.Log.back().Kind, "error");
  EXPECT_TRUE(dialogs.Log.back().Text.startsWith("Damaged project\nFile: ")) << dialogs.Log.back().Text.toStdString();
  EXPECT_EQ(state.Doc.DocWidth, 120);
  EXPECT_EQ(state.Doc.PlacedLast, 0);
  EXPECT_EQ(LayerBytes(), before);
}

std::set<QString> FilesUnder(const QString& folder) {
  std::set<QString> files;
  QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) files.insert(it.next());
  return files;
}

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every hostile file through the editor's own open: the user is told the language file's
// reason, the document on screen stays as it was, and nothing is written beside the
// project or in the program's folder.
TEST_F(ProjectFlow, HostileProjectsAreRefusedInTheLanguageFilesWordsAndChangeNothing) {
  MakeDocument();
  QImage own(24, 12, QImage::Format_RGBA8888);
  own.fill(QColor(255, 0, 0, 200));
  PlacedElement sticker = state.Doc.PlacedElements[0];
  sticker.Group = GroupStickers;
  sticker.PictureName.clear();
  main->PlaceOwnElement(sticker, own);
  main->PlaceOwnElement(sticker, own);
  ASSERT_EQ(state.Doc.PlacedLast, 2);
  dialogs.Files.push_back(folder.filePath("good.ora"));
  main->SaveProject(true);
  const QByteArray good = Contents(folder.filePath("good.ora"));
  ASSERT_FALSE(good.isEmpty());

  QTemporaryDir scratch;
  const std::vector<hostile::Case> cases = hostile::MakeCases(good, scratch.filePath("scratch.ora"));
  const auto layers = LayerBytes();
  const std::vector<PlacedElement> elements = state.Doc.PlacedElements;
  const float paintOpacity = state.Doc.PaintOpacity, zoom = state.View.Zoom;
  const QString path = folder.filePath("hostile.ora");
  QFile(path).open(QIODevice::WriteOnly);
  const std::set<QString> files = FilesUnder(folder.path());
  size_t refused = 0;
  for (const hostile::Case& c : cases) {
    if (c.Expected == project::ProjectError::None) continue;
    ++refused;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(c.Bytes);
    file.close();
    dialogs.Log.clear();
    dialogs.Files.push_back(path);
    main->OpenPhoto();
    ASSERT_EQ(dialogs.Log.size(), 2u) << c.What;
    EXPECT_EQ(dialogs.Log[1].Kind, "error") << c.What;
    // The fixture's language file words the damaged file its own way, every other reason
    // as "Refused: " and the key.
    const QString reason = c.Expected == project::ProjectError::Unreadable
                               ? QStringLiteral("Damaged project")
                               : "Refused: " + QString(hostile::MessageKey(c.Expected));
    EXPECT_EQ(dialogs.Log[1].Text, reason + "\nFile: " + path)
        << c.What << ": " << dialogs.Log[1].Text.toStdString();
    EXPECT_FALSE(restore->isVisible()) << c.What;
    ASSERT_EQ(state.Doc.DocWidth, 120) << c.What;
    EXPECT_EQ(LayerBytes(), layers) << c.What;
    ASSERT_EQ(state.Doc.PlacedLast, 2) << c.What;
    for (size_t i = 0; i < elements.size(); ++i) {
      EXPECT_TRUE(project::SameSavedElement(state.Doc.PlacedElements[i], elements[i])) << c.What;
      EXPECT_EQ(state.Doc.PlacedElements[i].OwnPicture, elements[i].OwnPicture) << c.What;
    }
    EXPECT_EQ(state.Doc.PaintOpacity, paintOpacity) << c.What;
    EXPECT_EQ(state.View.Zoom, zoom) << c.What;
    EXPECT_TRUE(main->Edits().History().CanUndo()) << c.What << ": the history is kept";
    EXPECT_TRUE(main->Timer1->isActive()) << c.What;
  }
  EXPECT_GT(refused, 40u);
  EXPECT_EQ(FilesUnder(folder.path()), files);
  EXPECT_TRUE(FilesUnder(scratch.path()).size() == 1) << "only the scratch archive";
}

// A small file system of our own, full or read-only, where saving must fail. Mounting
// needs the right to; without it the test says so and is skipped.
class SmallDisk {
 public:
  explicit SmallDisk(const QString& at) : at_(at) {
    QDir().mkpath(at);
    mounted_ = QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=1m", "tmpfs", at}) == 0;
  }
  ~SmallDisk() {
    if (mounted_) QProcess::execute("umount", {at_});
  }
  bool Mounted() const { return mounted_; }
  bool ReadOnly() { return QProcess::execute("mount", {"-o", "remount,ro", at_}) == 0; }
  // Writes until not one more byte fits.
  bool Fill() {
    QFile filler(at_ + "/filler");
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    for (qint64 chunk = 64 * 1024; chunk > 0; chunk /= 2)
      while (filler.write(QByteArray(chunk, 'x')) == chunk) {}
    return true;
  }

 private:
  QString at_;
  bool mounted_ = false;
};

TEST_F(ProjectFlow, SavingOntoAFullOrReadOnlyDiskReportsTheErrorAndKeepsTheOlderFile) {
  MakeDocument();
  SmallDisk disk(folder.filePath("disk"));
  if (!disk.Mounted()) GTEST_SKIP() << "mounting a small tmpfs is not permitted here (needs root)";
  const QString project = folder.filePath("disk/work.ora"), picture = folder.filePath("disk/car.jpg");
  dialogs.Files.push_back(project);
  main->SaveProject(true);
  dialogs.Files.push_back(picture);
  main->SavePicture();
  const QByteArray olderProject = Contents(project), olderPicture = Contents(picture);
  ASSERT_FALSE(olderProject.isEmpty());
  ASSERT_FALSE(olderPicture.isEmpty());
  // The document changes, so that a save that got through would show.
  for (int y = 0; y < 80; ++y) std::memset(state.Doc.PaintLayer.Pixel(0, y), 0xC0, 120 * 4);
  state.Doc.PaintLayer.UploadTiles(false);
  state.Doc.PaintOpacity = 0.5f;

  const struct {
    const char* fault;
    std::function<bool()> make;
    std::set<QString> files;
  } faults[] = {
      {"full disk", [&] { return disk.Fill(); }, {project, picture, folder.filePath("disk/filler")}},
      {"read-only folder",
       [&] { return QFile::remove(folder.filePath("disk/filler")) && disk.ReadOnly(); }, {project, picture}},
  };
  for (const auto& f : faults) {
    ASSERT_TRUE(f.make()) << f.fault;
    QFile probe(folder.filePath("disk/probe"));
    ASSERT_FALSE(probe.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && probe.write("x", 1) == 1)
        << f.fault << ": the disk still takes a byte";
    probe.remove();
    const struct {
      const char* what;
      std::function<void()> save;
    } saves[] = {
        {"project (Ctrl+S)", [&] { main->SaveProject(false); }},
        {"project under its name", [&] { dialogs.Files.push_back(project); main->SaveProject(true); }},
        {"picture", [&] { dialogs.Files.push_back(picture); main->SavePicture(); }},
    };
    for (const auto& save : saves) {
      dialogs.Log.clear();
      save.save();
      ASSERT_FALSE(dialogs.Log.empty()) << f.fault << ", " << save.what;
      EXPECT_EQ(dialogs.Log.back().Kind, "error") << f.fault << ", " << save.what;
      EXPECT_FALSE(dialogs.Log.back().Text.isEmpty()) << "the system's reason";
      EXPECT_EQ(Contents(project), olderProject) << f.fault << ", " << save.what;
      EXPECT_EQ(Contents(picture), olderPicture) << f.fault << ", " << save.what;
      EXPECT_EQ(FilesUnder(folder.filePath("disk")), f.files) << f.fault << ", " << save.what << ": no half-written file";
    }
  }
  EXPECT_EQ(project::ReadProject(project).Error, project::ProjectError::None) << "the older project still opens";
}

TEST_F(ProjectFlow, BeforeAndAfterPutsTheAcceptedPhotoBesideTheFinishedPicture) {
  MakeDocument();
  dialogs.Files.push_back(folder.filePath("compare"));
  dialogs.SaveFilters.push_back(2);  // PNG
  main->SaveBeforeAfter();
  const LoadedPicture both = LoadPicture(folder.filePath("compare.png"));
  ASSERT_EQ(both.Error, PictureError::None);
  ASSERT_EQ(both.Picture.size(), QSize(240, 80));
  // Inside the painted body: the photo on the left, the paint over it on the right.
  EXPECT_EQ(both.Picture.pixel(30, 15), qRgb(60, 45, 90));
  EXPECT_NE(both.Picture.pixel(120 + 30, 15), qRgb(60, 45, 90));
  EXPECT_EQ(both.Picture.pixel(100, 70), both.Picture.pixel(220, 70)) << "untouched outside the body";

  QTest::keyPress(main, Qt::Key_Backslash);
  EXPECT_TRUE(state.View.ShowingBefore);
  QTest::keyRelease(main, Qt::Key_Backslash);
  EXPECT_FALSE(state.View.ShowingBefore);
}

}  // namespace
