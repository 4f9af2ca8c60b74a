// Draws the artwork into the folder given first, the program's data files (cursors,
// credits picture, element catalogue) into the folder given second and the sample photos
// into the folder given third, the program's icon at the desktop's sizes into the folder
// given fourth, and writes art.qrc listing the pictures under their resource names. A fifth
// folder, when given, receives the exact mask of each sample photo's car, and a sixth the
// photos of wheels with their rims' exact ellipses, for the tests.
#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

#include "ArtSink.h"
#include "Backdrops.h"
#include "ButtonPainter.h"
#include "CatalogueArt.h"
#include "CursorArt.h"
#include "CursorTable.h"
#include "Palette.h"
#include "ProgramIcon.h"
#include "SamplePhotos.h"
#include "SkinTable.h"
#include "SmallPictures.h"
#include "TitlePictures.h"
#include "WheelPhotos.h"

namespace {

// Adds one bitmap per state a skin lists, named from its base and the state's suffix; a state
// missing from the list gets no picture.
void DrawSkins(art::ArtSink& sink) {
  for (const art::SkinSpec& skin : art::AllSkins())
    for (art::ButtonState state : skin.states)
      sink.AddBitmap(skin.resourceBase + "_" + art::StateSuffix(state),
                     art::PaintButton(skin.face, state));
}

// The strings are resource names, so their spelling has to stay as it is even where it looks odd.
void DrawNamedPictures(art::ArtSink& sink) {
  sink.AddBitmap("INTRO", art::SplashPicture());
  sink.AddBitmap("RES_EDITMAIN_BACK", art::MainBackdrop());
  sink.AddBitmap("RES_RESTOREMAIN_BACK", art::RetouchBackdrop());
  sink.AddBitmap("VOLUME_SCROOL", art::VolumeRamp());
  sink.AddBitmap("HUE_STRIP", art::HueStrip());
  sink.AddBitmap("COLORCHOOSER_BACK", art::ColourChooserBackdrop());
  sink.AddBitmap("ELEMENTSCHOOSER_BACK", art::ElementsChooserBackdrop());
  sink.AddBitmap("NAPISEDITOR_BACK", art::CaptionEditorBackdrop());
  sink.AddBitmap("PROCESS_BUSY", art::BusyPicture());

  // Knobs, thumbs, frames and markers are laid over other pictures, so they go in through
  // AddTranslucent instead of AddBitmap.
  sink.AddTranslucent("VOLUME_BAR", art::RoundKnob());
  sink.AddTranslucent("BAR", art::GripKnob());
  sink.AddTranslucent("FELGI_BAR", art::ScrollKnob());
  sink.AddTranslucent("FELGI_SELECTED1", art::SelectionRing());
  sink.AddTranslucent("FELGI_SELECTED2", art::SelectionSquare());
  sink.AddTranslucent("HORIZONTAL_BAR", art::HorizontalThumb());
  sink.AddTranslucent("VERTICAL_BAR", art::VerticalThumb());
  sink.AddTranslucent("RES_PICK_COLOR1", art::HueMarker());
  sink.AddTranslucent("RES_PICK_COLOR2", art::FieldMarker());
}

// Expects the cursors folder to exist under data; main creates it first. A failed file is reported
// and the rest are still tried.
bool DrawDataFiles(const QDir& data, QTextStream& err) {
  bool ok = true;
  for (const CursorSpec& cursor : CursorSpecs) {
    const QString path = data.filePath(QStringLiteral("cursors/%1.ico").arg(cursor.Number));
    if (!art::CursorPicture(cursor).save(path, "ICO")) {
      err << "restyler_artgen: cannot write " << path << "\n";
      ok = false;
    }
  }
  const QString credits = data.filePath("credits.bmp");
  // RGB888 has no alpha channel, so the BMP holds plain colour only.
  if (!art::CreditsPicture().convertToFormat(QImage::Format_RGB888).save(credits, "BMP")) {
    err << "restyler_artgen: cannot write " << credits << "\n";
    ok = false;
  }
  return ok;
}

bool DrawIcons(const QDir& icons, QTextStream& err) {
  bool ok = true;
  for (const int side : art::ProgramIconSizes) {
    // A single arg call fills both %1 marks: side 48 gives "48x48/apps".
    const QString folder = QStringLiteral("%1x%1/apps").arg(side);
    const QString path = icons.filePath(folder + "/restyler.png");
    // The folder has to come first, because save does not create it. If it cannot be made, the
    // icon is not drawn, and the same message covers both failures.
    if (!icons.mkpath(folder) || !art::ProgramIcon(side).save(path, "PNG")) {
      err << "restyler_artgen: cannot write " << path << "\n";
      ok = false;
    }
  }
  return ok;
}

}  // namespace

// Returns 2 for missing arguments and 1 for any failure, else 0. Only the early checks stop the
// run; after them each stage is carried out even if an earlier one failed.
int main(int argc, char** argv) {
  // Comes before the argument count is tested, because Qt removes the options it knows, such as
  // -platform, from argc and argv.
  QGuiApplication app(argc, argv);
  QTextStream err(stderr);
  // argv[0] is the program itself, so four folders make argc 5.
  if (argc < 5) {
    err << "usage: restyler_artgen <picture folder> <data folder> <sample folder> <icon folder>\n";
    return 2;
  }
  QString fontError;
  // Fonts are loaded before any picture is drawn, and a failure ends the run before a folder is
  // created or a file written.
  if (!art::LoadFonts(&fontError)) {
    err << "restyler_artgen: " << fontError << "\n";
    return 1;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  const QDir data(QString::fromLocal8Bit(argv[2]));
  const QDir samples(QString::fromLocal8Bit(argv[3]));
  const QDir icons(QString::fromLocal8Bit(argv[4]));
  // Making data/cursors makes data as well, since mkpath creates missing parents. The icon folder
  // is left to DrawIcons, which creates one path per size.
  if (!out.mkpath(".") || !data.mkpath("cursors") || !samples.mkpath(".")) {
    err << "restyler_artgen: cannot create the output folders\n";
    return 1;
  }

  art::ArtSink sink(out);
  DrawSkins(sink);
  DrawNamedPictures(sink);
  // Finish follows both drawing passes, and the errors are read after it, so what it adds to them
  // is printed too.
  const bool written = sink.Finish();
  for (const QString& error : sink.Errors()) err << "restyler_artgen: " << error << "\n";
  const bool dataWritten = DrawDataFiles(data, err);
  QStringList catalogueErrors;
  const bool catalogueWritten = art::WriteCatalogue(data, catalogueErrors);
  for (const QString& error : catalogueErrors) err << "restyler_artgen: " << error << "\n";
  QStringList sampleErrors;
  const bool samplesWritten = art::WriteSamplePhotos(samples, sampleErrors);
  for (const QString& error : sampleErrors) err << "restyler_artgen: " << error << "\n";
  const bool iconsWritten = DrawIcons(icons, err);
  // The tests' answers, into the folders given after the four the program needs.
  const auto forTests = [&](int arg, bool (*write)(const QDir&, QStringList&)) {
    // A folder that was not given counts as success. With argc 6, argument 5 is handled and
    // argument 6 skipped.
    if (argc <= arg) return true;
    const QDir folder(QString::fromLocal8Bit(argv[arg]));
    QStringList errors;
    // The writer runs only once its folder exists, which WriteWheelPhotos relies on.
    const bool ok = folder.mkpath(".") && write(folder, errors);
    for (const QString& error : errors) err << "restyler_artgen: " << error << "\n";
    return ok;
  };
  // The arguments go by position, so wheel photos can be asked for only when a mask folder is
  // given before them.
  const bool masksWritten = forTests(5, art::WriteSampleMasks);
  const bool wheelsWritten = forTests(6, art::WriteWheelPhotos);
  // The results were stored first because && stops at the first false; calling the stages inside
  // this expression would skip those after a failure.
  return written && dataWritten && catalogueWritten && samplesWritten && iconsWritten && masksWritten &&
                 wheelsWritten
             ? 0
             : 1;
}
