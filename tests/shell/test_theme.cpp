// Message boxes and the file and print dialogs, as the program shows them, come out
// dark with the orange accent instead of light grey boxes over the dark windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>

#include "Dialogs.h"
#include "Theme.h"
#include "Tones.h"

namespace {

// The mean grey of what the widget draws, and the share of its pixels near the accent.
struct Look {
  double MeanGrey = 0;
  double AccentShare = 0;
};

Look LookOf(QWidget& widget) {
  widget.show();
  QApplication::processEvents();
  const QImage shot = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
  widget.hide();
  double grey = 0, accent = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) {
      const QRgb pixel = shot.pixel(x, y);
      grey += qGray(pixel);
      const QColor accentColour = art::tone::Accent;
      if (std::abs(qRed(pixel) - accentColour.red()) + std::abs(qGreen(pixel) - accentColour.green()) +
              std::abs(qBlue(pixel) - accentColour.blue()) < 30)
        ++accent;
    }
  const double count = double(shot.width()) * shot.height();
  return {grey / count, accent / count};
}

class Theme : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ApplyProgramTheme(); }
};

TEST_F(Theme, MessageBoxesAreDarkWithLightText) {
  const auto error = MakeErrorBox(nullptr, "Error", "The picture is too large: 40000 x 10 pixels.");
  const auto question = MakeQuestionBox(nullptr, "Question", "Use this photo?", true);
  for (QMessageBox* box : {error.get(), question.get()}) {
    EXPECT_LT(LookOf(*box).MeanGrey, 70) << box->windowTitle().toStdString();
    EXPECT_EQ(box->palette().color(QPalette::Window), art::tone::Ground);
    EXPECT_EQ(box->palette().color(QPalette::WindowText), art::tone::Ink);
  }
  EXPECT_EQ(question->buttons().size(), 3);
}

// The desktop's native dialog would ignore the palette, so the program never asks for it.
TEST_F(Theme, FileDialogsAreQtsOwnAndFollowThePalette) {
  QTemporaryDir folder;
  for (const FileDialogKind kind : {FileDialogKind::OpenOne, FileDialogKind::OpenMany, FileDialogKind::Save}) {
    const auto dialog =
        MakeFileDialog(nullptr, kind, folder.path(), "JPEG Image File (*.jpg)|*.jpg|Bitmaps (*.bmp)|*.bmp");
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(dialog->nameFilters(), (QStringList{"JPEG Image File (*.jpg)", "Bitmaps (*.bmp)"}));
    EXPECT_LT(LookOf(*dialog).MeanGrey, 70);
    EXPECT_EQ(dialog->palette().color(QPalette::Highlight), art::tone::Accent);
  }
  EXPECT_EQ(MakeFileDialog(nullptr, FileDialogKind::Save, folder.path(), "")->acceptMode(),
            QFileDialog::AcceptSave);
}

TEST_F(Theme, ThePrintDialogIsDark) {
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer);
  EXPECT_LT(LookOf(dialog).MeanGrey, 70);
}

// The accent marks the selection: the chosen file's row in the list is orange.
TEST_F(Theme, TheSelectedFileShowsInTheAccent) {
  QTemporaryDir folder;
  QFile photo(folder.filePath("car.jpg"));
  ASSERT_TRUE(photo.open(QIODevice::WriteOnly));
  photo.close();
  const auto dialog = MakeFileDialog(nullptr, FileDialogKind::OpenOne, folder.path(), "All (*.jpg)|*.jpg");
  dialog->selectFile(photo.fileName());
  // The folder is read in the background; the selection shows once its row exists.
  for (int i = 0; i < 50 && LookOf(*dialog).AccentShare == 0.0; ++i) QTest::qWait(20);
  EXPECT_GT(LookOf(*dialog).AccentShare, 0.0);
}

}  // namespace
