// A saved project looks the same in other editors: the sample sedan worked on through the
// real windows (body outlined, painted, windows tinted, a rim from the chooser, a caption,
// a dropped sticker reaching off the body, the body lowered) and saved after each stage;
// each file's stack, composed by an independent OpenRaster compositor, is the picture
// the project's own mergedimage.png holds, and the file opens again as the same document.
#include <gtest/gtest.h>

#include <QDropEvent>
#include <QMimeData>
#include <QPolygon>
#include <QUrl>

#include "ColorChooser.h"
#include "GLPanelView.h"
#include "NapisEditor.h"
#include "OpenRasterComposer.h"
#include "PhotoJourney.h"
#include "ProjectDocument.h"

namespace {

// Document pixels on node-opencv_car1.jpg (1024 x 680).
const QPolygon Body(QRect(300, 290, 440, 120));
const QRect Windows(410, 215, 330, 60);
const QPointF FrontWheel(190, 400);

class ProjectStack : public PhotoJourney {
 protected:
  // Brush strokes row after row, reaching beyond the body on every side.
  void PaintOver(QRect area) {
    Slot(4);
    ASSERT_EQ(state.Tools.ToolMode, model::ToolMode::ModePaint);
    for (int y = area.top(); y < area.bottom(); y += 12)
      Drag({PanelPointOf(QPointF(area.left(), y)), PanelPointOf(QPointF(area.right(), y))});
  }

  // A picture file dropped on the panel at a document point, as the file manager does.
  void DropSticker(QPointF document) {
    QImage picture(80, 60, QImage::Format_ARGB32);
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 80; ++x) picture.setPixel(x, y, qRgba(255, 200 - 2 * y, 3 * x, x < 40 ? 255 : 140));
    const QString path = folder.filePath("flame.png");
    ASSERT_TRUE(picture.save(path, "PNG"));
    const QPoint at = PanelPointOf(document);
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(main->Panel1View, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(main->Panel1View, &drop);
    ASSERT_TRUE(drop.isAccepted());
  }

  // Saved under a new name; the stack composed and compared with the merged picture.
  double SavedStackDifference(const QString& stem) {
    const QString path = folder.filePath(stem + ".ora");
    dialogs.Files.push_back(path);
    main->SaveProject(true);
    for (const ScriptedDialogs::Asked& asked : dialogs.Log) EXPECT_NE(asked.Kind, "error") << asked.Text.toStdString();
    const ora::Composed composed = ora::Compose(path);
    EXPECT_FALSE(composed.Picture.isNull()) << stem.toStdString();
    EXPECT_TRUE(composed.Missing.empty()) << composed.Missing.front();
    EXPECT_EQ(composed.Merged.size(), QSize(state.Doc.DocWidth, state.Doc.DocHeight));
    composed.Picture.save(folder.filePath(stem + "-composed.png"));
    if (qEnvironmentVariableIsSet("RESTYLER_KEEP_PROJECTS")) {
      QFile::copy(path, QString::fromUtf8(qgetenv("RESTYLER_KEEP_PROJECTS")) + "/" + stem + ".ora");
      composed.Picture.save(QString::fromUtf8(qgetenv("RESTYLER_KEEP_PROJECTS")) + "/" + stem + "-composed.png");
    }
    return ora::RmsePercent(composed.Picture, composed.Merged);
  }
};

TEST_F(ProjectStack, EverySavedStageComposesInAnotherEditorToItsMergedPicture) {
  TRestoreForm* retouch = OpenSample();
  Click(retouch->ButtonImage3);
  ASSERT_FALSE(retouch->isVisible());
  ASSERT_EQ(state.Doc.DocWidth, 1024);

  // The body outlined and painted cyan well beyond its outline: only the body takes it.
  Group("ZL");
  Slot(1);
  Outline(Body);
  Group("ML");
  PickPaintColour(125);
  PaintOver(Body.boundingRect().adjusted(-60, -60, 60, 40));
  EXPECT_LT(SavedStackDifference("painted"), 1.0);

  Group("MP");
  Slot(1);
  Outline(QPolygon(Windows));
  EXPECT_LT(SavedStackDifference("tinted"), 1.0);

  // The rim made smaller and put on the front wheel, so that it hides nothing else.
  PlaceFirstRim();
  const QPointF placedAt = Centre(state.Doc.PlacedElements[0]) + QPointF(4, 3);
  Slot(3);
  Drag({PanelPointOf(placedAt), PanelPointOf(placedAt) + QPoint(-40, 40)});
  Slot(2);
  Drag({PanelPointOf(placedAt), PanelPointOf(FrontWheel + QPointF(4, 3))});
  Group("MA");
  Slot(1);
  ASSERT_TRUE(formBack->NapisEditor()->isVisible());
  Click(formBack->NapisEditor()->ButtonImage1);
  ASSERT_EQ(state.Doc.PlacedLast, 1);
  EXPECT_LT(SavedStackDifference("rim-and-caption"), 1.0);

  // Half on the body, half on the windows above it: only the lower half shows.
  Group("MN");
  DropSticker(QPointF(700, 290));
  ASSERT_EQ(state.Doc.PlacedLast, 2);
  EXPECT_LT(SavedStackDifference("sticker"), 1.0);

  Group("OBNI");
  Slot(1);
  Drag({{400, 100}, {400, 300}});
  ASSERT_GT(state.Doc.LowerAmount, 0.3f);
  EXPECT_LT(SavedStackDifference("lowered"), 1.0);
  Group("KN");
  EXPECT_LT(SavedStackDifference("final"), 1.0);

  // The last file opens again as the document it was saved from.
  const std::vector<std::vector<uint8_t>> layers = LayerBytes();
  const std::vector<PlacedElement> elements(state.Doc.PlacedElements.begin(), state.Doc.PlacedElements.begin() + 3);
  main->ClosePicture();
  ASSERT_EQ(state.Doc.DocWidth, 0);
  dialogs.Files.push_back(folder.filePath("final.ora"));
  main->OpenPhoto();
  ASSERT_EQ(state.Doc.DocWidth, 1024);
  EXPECT_TRUE(LayerBytes() == layers) << "a layer changed on the way";
  ASSERT_EQ(state.Doc.PlacedLast, 2);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(project::SameSavedElement(state.Doc.PlacedElements[i], elements[i])) << i;
}

}  // namespace
