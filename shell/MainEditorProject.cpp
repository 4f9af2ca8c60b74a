// The whole work kept and shared: the project saved as an OpenRaster file and opened
// again exactly, and the accepted photo compared with the finished picture, on screen
// while backslash is held or as one side-by-side picture. None of it is an undo step.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <utility>

#include "BeforeAfter.h"
#include "Capture.h"
#include "Catalogue.h"
#include "Device.h"
#include "Dialogs.h"
#include "GLFuncs.h"
#include "GLPanelView.h"
#include "GLSurface.h"
#include "FinishedPaintRefresh.h"
#include "LoweringPlate.h"
#include "MainEditor.h"
#include "PictureCodecs.h"
#include "ProjectArchive.h"
#include "EditTransaction.h"
#include "LayerTiles.h"
#include "ViewTransform.h"
#include "zmienne.h"

namespace {

inline const char* const ProjectFilter = "OpenRaster Project (*.ora)|*.ora";
// Entry 2 is PNG here; SaveTargetFor counts PNG as entry 3 of the picture filter.
inline const char* const BeforeAfterFilter =
    "JPEG Image File (*.jpg)|*.jpg|PNG Image File (*.png)|*.png";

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
  document.ElementPictures.assign(document.PlacedElements.size(), {});
  for (size_t i = 0; i < document.PlacedElements.size(); ++i) {
    const QRect area = project::ElementLayerArea(document.PlacedElements[i], state.Doc.DocWidth, state.Doc.DocHeight);
    if (area.isEmpty()) continue;
    document.ElementPictures[i] = {area.x(), area.y(), CaptureElement(state, surface, state.Doc.PlacedElements[i], area)};
  }
  return merged;
}

}  // namespace

void TMainEditor::PlaceOwnElement(PlacedElement element, const QImage& picture) {
  if (!projectPictures_) projectPictures_ = std::make_unique<QTemporaryDir>();
  static int kept = 0;
  const QString path = projectPictures_->filePath("own-" + QString::number(++kept) + ".png");
  // Without its file the element still works in this session; only a saved project
  // would lack its picture, so placing never fails for it.
  if (projectPictures_->isValid() && picture.save(path, "PNG")) element.OwnPicture = path.toStdString();
  if (element.Texture >= 0) ownTextures_.push_back(element.Texture);
  PlaceElement(element);
}

void TMainEditor::ReleaseOwnTextures(std::vector<int32_t> textures) {
  GLSurface* surface = services_.GLView.GLWindowHandle;
  if (textures.empty() || !surface || !surface->MakeCurrent()) return;
  for (const int32_t texture : textures) DeleteTexture(texture);
}

bool TMainEditor::SaveProject(bool askName) {
  bool written = false;
  if (state_.Doc.DocWidth > 0 && state_.Doc.DocHeight > 0) {
    QString path = projectFileName_;
    if (askName || path.isEmpty()) {
      const QString known = path.isEmpty() ? QString::fromStdString(state_.PictureFileName) : path;
      const QString folder = known.isEmpty() ? QString() : QFileInfo(known).absolutePath();
      const auto choice = services_.dialogs.SaveFile(this, folder, ProjectFilter);
      if (!choice) {
        BounceUpAll(nullptr);
        return false;
      }
      path = choice->FileName;
      if (QFileInfo(path).suffix().toLower() != "ora") path += ".ora";
    }
    // Other editors are shown the paint as the finish draws it, as it is now; a first
    // finished picture puts its tiles on the card.
    if (services_.GLView.GLWindowHandle) services_.GLView.GLWindowHandle->MakeCurrent();
    finish::RefreshFinishedPaint(state_);
    project::ProjectDocument document = project::TakeProject(state_);
    const QImage merged = DrawProjectPictures(state_, services_.GLView.GLWindowHandle, document);
    const project::SaveResult saved = project::WriteProject(path, project::BuildProject(document, merged));
    written = saved.Ok;
    if (saved.Ok) {
      projectFileName_ = path;
      MarkSaved();
    } else {
      services_.dialogs.Error(this, LangString(state_, "Blad"), saved.Message);
    }
  }
  BounceUpAll(nullptr);
  return written;
}

void TMainEditor::OpenProject(const QString& path) {
  // Everything is read and checked before the document is touched.
  const project::LoadedProject loaded = project::ReadProject(path);
  if (loaded.Error != project::ProjectError::None) {
    const QString file =
        LangString(state_, "NazwaPliku").replace("%1", QDir::toNativeSeparators(path));
    services_.dialogs.Error(this, LangString(state_, "Blad"),
                            LangString(state_, MessageKey(loaded.Error)) + '\n' + file);
    return;
  }
  if (services_.GLView.GLWindowHandle) services_.GLView.GLWindowHandle->MakeCurrent();
  if (!projectPictures_) projectPictures_ = std::make_unique<QTemporaryDir>();
  std::vector<int32_t> outgoing = std::exchange(ownTextures_, {});
  static int opened = 0;
  const QString prefix = QString::number(++opened) + '-';
  project::ApplyProject(state_, loaded.Document, [&](size_t element, const QByteArray& png) {
    QFile file(projectPictures_->filePath(prefix + QString::number(element) + ".png"));
    if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size()) return std::string();
    return file.fileName().toStdString();
  });
  for (int32_t i = 0; i <= state_.Doc.PlacedLast; ++i)
    BindTextures(state_, state_.Doc.PlacedElements[i], ownTextures_);
  for (LayerRole role : LayerCreationOrder) model::MarkAllTilesDirty(state_.Doc.Layer(role));

  // As after accepting a photo: a new history, no tool armed, the saved view kept
  // within the panel.
  edits_->Restart();
  // Neither the document nor the history names the outgoing document's own pictures now.
  ReleaseOwnTextures(std::move(outgoing));
  state_.PictureFileName = path.toStdString();
  state_.Tools.ToolMode = model::ToolMode::ModeNone;
  state_.Tools.OutlineClosed = true;
  state_.Tools.OutlineCount = 0;
  projectFileName_ = path;
  MarkSaved();
  model::ViewTransform view = model::ViewTransform::FromState(state_);
  view.UpdateScrollRanges();
  ApplyView(view);
  Timer1->start();
}

void TMainEditor::RestoreProject(const QString& path) {
  OpenProject(path);
  if (projectFileName_ != path) return;  // refused
  projectFileName_.clear();
  state_.PictureFileName.clear();
  ForgetSaved();
}

void TMainEditor::SaveBeforeAfter() {
  if (state_.Doc.DocWidth > 0 && state_.Doc.DocHeight > 0) {
    const QString photo = QString::fromStdString(state_.PictureFileName);
    const QString folder = photo.isEmpty() ? QString() : QFileInfo(photo).absolutePath();
    if (const auto choice = services_.dialogs.SaveFile(this, folder, BeforeAfterFilter)) {
      const SaveTarget target = SaveTargetFor(choice->FileName, choice->FilterIndex == 2 ? 3 : 1);
      const QImage both = BeforeAfter::SideBySide(BeforeAfter::AcceptedPhoto(state_), PrintToBMP());
      const WriteResult written = WritePicture(both, target);
      if (written.Ok) MarkSaved();
      else services_.dialogs.Error(this, LangString(state_, "Blad"), written.Message);
    }
  }
  BounceUpAll(nullptr);
}

void TMainEditor::ShowBefore(bool before) {
  const bool show = before && state_.Doc.DocWidth > 0 && state_.Doc.DocHeight > 0;
  if (state_.View.ShowingBefore == show) return;
  state_.View.ShowingBefore = show;
  Panel1View->repaint();
}
