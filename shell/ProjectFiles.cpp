/*
 * Writes the document with its rendered pictures to a project file and rebuilds the document from
 * one, while looking after the image files and GL textures that belong to single elements. Saving
 * refreshes the paint, takes a snapshot, draws the pictures and marks the document saved only
 * after the write succeeds. Opening checks the file first, then swaps the document, binds
 * textures, restarts the history and releases the old textures. One temporary folder serves kept
 * and opened pictures alike, and ownTextures_ lists the handles to delete once the document is
 * replaced.
 */
#include "ProjectFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>
#include <utility>

#include "Capture.h"
#include "Catalogue.h"
#include "Device.h"
#include "Dialogs.h"
#include "GLFuncs.h"
#include "GLSurface.h"
#include "FinishedPaintRefresh.h"
#include "LoweringPlate.h"
#include "LayerTiles.h"
#include "ProjectArchive.h"
#include "ViewTransform.h"
#include "zmienne.h"

namespace {

inline const char* const ProjectFilter = "OpenRaster Project (*.ora)|*.ora";

// None and Unreadable share the general key after the switch. With no default label, a compiler
// can warn when a new error value lacks a case.
const char* MessageKey(project::ProjectError error) {
  using project::ProjectError;
  switch (error) {
    case ProjectError::Foreign: return "ProjektObcy";
    case ProjectError::MissingLayer: return "ProjektBrak";
    case ProjectError::WrongSize: return "ProjektRozmiar";
    case ProjectError::TooLarge: return "ProjektZaDuzy";
    case ProjectError::UnsafePath: return "ProjektSciezka";
    case ProjectError::Duplicate: return "ProjektPowtorzony";
    case ProjectError::OutOfRange: return "ProjektWartosc";
    case ProjectError::None:
    case ProjectError::Unreadable: break;
  }
  return "ProjektUszkodzony";
}

// The element's picture on the card again: its own picture (whose texture goes to `own`),
// or the catalogue picture of its group by name, whose textures are made now if no
// placement has made them yet.
void BindTextures(EditorState& state, PlacedElement& element, std::vector<int32_t>& own) {
  // Cleared first, so each early return below leaves the element with -1 and not with a handle it
  // carried in.
  element.Texture = element.GreyTexture = -1;
  if (!element.OwnPicture.empty()) {
    const QImage picture(QString::fromStdString(element.OwnPicture));
    if (!picture.isNull()) element.Texture = element.GreyTexture = TextureFromGraphic(picture, true);
    if (element.Texture >= 0) own.push_back(element.Texture);
    return;
  }
  if (element.Group < 0 || element.Group >= static_cast<int32_t>(state.Catalogue.size())) return;
  std::vector<CataloguePicture>& pictures = state.Catalogue[element.Group].Pictures;
  for (int32_t index = 0; index < static_cast<int32_t>(pictures.size()); ++index) {
    const CataloguePicture& picture = pictures[index];
    // A nameless catalogue entry is passed over, or an element without a picture name would match
    // it.
    if (picture.Name.empty() || picture.Name != element.PictureName) continue;
    const catalogue::TextureLoad load = catalogue::LoadPictureTextures(
        state.Catalogue, state.AppDir, element.Group, index, element.Group == GroupStickers,
        [](const QImage& full) { return TextureFromGraphic(full, true); });
    if (load.Result != catalogue::TextureLoad::Loaded) return;
    element.Texture = picture.Texture;
    element.GreyTexture = picture.GreyTexture;
    return;
  }
}

// The project's pictures, drawn as the editor draws them: the merged picture (returned),
// each element alone and, when the final view's lowered picture is what the editor
// shows, the lowered body. The merged picture is the document's, without what only
// helps editing: the pulsing selection and paint area, the body mask being outlined.
QImage DrawProjectPictures(EditorState& state, GLSurface* surface, project::ProjectDocument& document) {
  const bool lowered = state.Tools.CurrentGroup == "OBNI" || state.Tools.CurrentGroup == "KONIEC";
  const std::string group = state.Tools.CurrentGroup;
  const model::ToolMode mode = state.Tools.ToolMode;
  // The tool state is changed for this one capture and put back before the early return can leave.
  // In the lowered groups the group stays and the tool is disarmed; elsewhere the group is cleared
  // and the tool stays.
  if (lowered) state.Tools.ToolMode = model::ToolMode::ModeNone;
  else state.Tools.CurrentGroup.clear();
  const QImage merged = PrintToBMP(state, surface);
  state.Tools.CurrentGroup = group;
  state.Tools.ToolMode = mode;
  if (merged.isNull()) return merged;  // no context: the photo stands in, nothing is drawn

  if (lowered) {
    document.LoweredBody = CaptureLoweredBody(state, surface);
    document.CleanPlate = lowering::PlatePicture(state.Doc);
  }
  // Sized up front so that index i means the same element in both lists; one with an empty layer
  // area keeps a blank entry and is not captured.
  document.ElementPictures.assign(document.PlacedElements.size(), {});
  for (size_t i = 0; i < document.PlacedElements.size(); ++i) {
    const QRect area = project::ElementLayerArea(document.PlacedElements[i], state.Doc.DocWidth, state.Doc.DocHeight);
    if (area.isEmpty()) continue;
    document.ElementPictures[i] = {area.x(), area.y(), CaptureElement(state, surface, state.Doc.PlacedElements[i], area)};
  }
  return merged;
}

}  // namespace

ProjectFiles::ProjectFiles(EditorState& state, model::EditTransaction& edits, model::SavedState& saved,
                           AppServices& services, QWidget& window)
    : state_(state), edits_(edits), saved_(saved), services_(services), window_(window) {}

ProjectFiles::~ProjectFiles() = default;

QTemporaryDir& ProjectFiles::Pictures() {
  // Made on first use and deleted with its files when this object goes, so the paths kept in
  // OwnPicture are good for this object's lifetime only.
  if (!pictures_) pictures_ = std::make_unique<QTemporaryDir>();
  return *pictures_;
}

PlacedElement ProjectFiles::KeepOwnPicture(PlacedElement element, const QImage& picture) {
  QTemporaryDir& pictures = Pictures();
  // The counter goes up even when the save fails, so a name is not used twice: own-1.png,
  // own-2.png and so on. Opened projects use names such as 1-0.png in the same folder and cannot
  // collide with these.
  static int kept = 0;
  const QString path = pictures.filePath("own-" + QString::number(++kept) + ".png");
  if (pictures.isValid() && picture.save(path, "PNG")) element.OwnPicture = path.toStdString();
  if (element.Texture >= 0) ownTextures_.push_back(element.Texture);
  return element;
}

// The list is emptied as it is handed over, so a later call cannot delete the same handles again.
void ProjectFiles::ReleaseOwnTextures() { ReleaseTextures(std::exchange(ownTextures_, {})); }

void ProjectFiles::ReleaseTextures(std::vector<int32_t> textures) {
  GLSurface* surface = services_.GLView.GLWindowHandle;
  if (textures.empty() || !surface || !surface->MakeCurrent()) return;
  for (const int32_t texture : textures) DeleteTexture(texture);
}

bool ProjectFiles::Save(bool askName) {
  if (state_.Doc.DocWidth <= 0 || state_.Doc.DocHeight <= 0) return false;
  QString path = QString::fromStdString(saved_.ProjectFileName());
  if (askName || path.isEmpty()) {
    const QString known = path.isEmpty() ? QString::fromStdString(state_.PictureFileName) : path;
    const QString folder = known.isEmpty() ? QString() : QFileInfo(known).absolutePath();
    const auto choice = services_.dialogs.SaveFile(&window_, folder, ProjectFilter);
    if (!choice) return false;
    path = choice->FileName;
    // The suffix test ignores case: work.ora and work.ORA stay, while work.png becomes
    // work.png.ora.
    if (QFileInfo(path).suffix().toLower() != "ora") path += ".ora";
  }
  // Other editors are shown the paint as the finish draws it, as it is now; a first
  // finished picture puts its tiles on the card.
  if (services_.GLView.GLWindowHandle) services_.GLView.GLWindowHandle->MakeCurrent();
  finish::RefreshFinishedPaint(state_);
  // The refresh must come first, since the snapshot and the pictures below are taken from the
  // state it leaves.
  project::ProjectDocument document = project::TakeProject(state_);
  const QImage merged = DrawProjectPictures(state_, services_.GLView.GLWindowHandle, document);
  const project::SaveResult written = project::WriteProject(path, project::BuildProject(document, merged));
  if (!written.Ok) {
    services_.dialogs.Error(&window_, LangString(state_, "Blad"), written.Message);
    return false;
  }
  saved_.SetProjectFileName(path.toStdString());
  saved_.MarkSaved();
  return true;
}

bool ProjectFiles::Open(const QString& path) {
  // Everything is read and checked before the document is touched.
  const project::LoadedProject loaded = project::ReadProject(path);
  if (loaded.Error != project::ProjectError::None) {
    const QString file = LangString(state_, "NazwaPliku").replace("%1", QDir::toNativeSeparators(path));
    services_.dialogs.Error(&window_, LangString(state_, "Blad"),
                            LangString(state_, MessageKey(loaded.Error)) + '\n' + file);
    return false;
  }
  if (services_.GLView.GLWindowHandle) services_.GLView.GLWindowHandle->MakeCurrent();
  QTemporaryDir& pictures = Pictures();
  // The old handles are set aside because BindTextures fills ownTextures_ with the new document's;
  // otherwise both sets would be mixed in one list.
  std::vector<int32_t> outgoing = std::exchange(ownTextures_, {});
  // Each opening gets its own prefix, so the files of an earlier one are not overwritten: element
  // 0 of the second project opened goes to 2-0.png.
  static int opened = 0;
  const QString prefix = QString::number(++opened) + '-';
  project::ApplyProject(state_, loaded.Document, [&](size_t element, const QByteArray& png) {
    QFile file(pictures.filePath(prefix + QString::number(element) + ".png"));
    if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size()) return std::string();
    return file.fileName().toStdString();
  });
  // PlacedLast is the index of the last element, hence the inclusive test; below zero the loop
  // does not run.
  for (int32_t i = 0; i <= state_.Doc.PlacedLast; ++i)
    BindTextures(state_, state_.Doc.PlacedElements[i], ownTextures_);
  // The tiles on the card belong to the outgoing document until the layers are marked and uploaded
  // again.
  for (LayerRole role : LayerCreationOrder) model::MarkAllTilesDirty(state_.Doc.Layer(role));

  // As after accepting a photo: a new history and no tool armed.
  edits_.Restart();
  // Neither the document nor the history names the outgoing document's own pictures now.
  ReleaseTextures(std::move(outgoing));
  state_.PictureFileName = path.toStdString();
  state_.Tools.ToolMode = model::ToolMode::ModeNone;
  state_.Tools.OutlineClosed = true;
  state_.Tools.OutlineCount = 0;
  saved_.SetProjectFileName(path.toStdString());
  saved_.MarkSaved();
  return true;
}

bool ProjectFiles::Restore(const QString& path) {
  if (!Open(path)) return false;
  // Open has just named the document after the recovery file and marked it saved. Both are undone
  // and the picture's name is cleared too, so Save finds no name, asks for one, and does not start
  // its dialog in the recovery file's folder.
  saved_.SetProjectFileName({});
  state_.PictureFileName.clear();
  saved_.ForgetSaved();
  return true;
}

// Nothing is saved here; the caller acts on the answer. A value outside the three cases counts as
// Keep, the same as a cancelled question.
ProjectFiles::UnsavedAnswer ProjectFiles::AskAboutUnsavedEdits() {
  if (!saved_.HasUnsavedEdits(state_)) return UnsavedAnswer::Discard;
  switch (services_.dialogs.QuestionNamed(&window_, LangString(state_, "Pytanie"),
                                          LangString(state_, "NiezapisaneZmiany"), LangString(state_, "ZapiszProjekt"),
                                          LangString(state_, "Odrzuc"), LangString(state_, "CANCEL"))) {
    case DialogAnswer::Yes: return UnsavedAnswer::Save;
    case DialogAnswer::No: return UnsavedAnswer::Discard;
    case DialogAnswer::Cancel: return UnsavedAnswer::Keep;
  }
  return UnsavedAnswer::Keep;
}
