/*
 * Registers the four font files with Qt and builds the label, title, text and icon fonts from them
 * by family and style name. LoadFonts should succeed before the font functions are used, since Qt
 * quietly substitutes another font for a family it can't find.
 */
#include "Palette.h"

#include <QFile>
#include <QFontDatabase>

namespace art {
namespace {

struct FontFile {
  const char* path;
  const char* package;
};

constexpr FontFile kFontFiles[] = {
    {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "fonts-dejavu-core"},
    {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "fonts-dejavu-core"},
    {"/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf", "fonts-dejavu-core"},
    {"/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf", "fonts-font-awesome"},
};

QFont Sized(const QString& family, const QString& style, qreal pixelSize) {
  QFont font(family);
  font.setStyleName(style);
  // Qt rejects pixel sizes of zero or less, so a request of 0.3 becomes 1.
  font.setPixelSize(qMax(1, qRound(pixelSize)));
  font.setHintingPreference(QFont::PreferFullHinting);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

}  // namespace

// Stops at the first font that fails; those before it stay registered. The message is written only
// on failure, so `error` must then point to a string.
bool LoadFonts(QString* error) {
  for (const FontFile& file : kFontFiles) {
    const QString path = QString::fromLatin1(file.path);
    if (!QFile::exists(path) || QFontDatabase::addApplicationFont(path) < 0) {
      *error = QStringLiteral("font %1 is missing or unreadable (install the Debian package %2)")
                   .arg(path, QString::fromLatin1(file.package));
      return false;
    }
  }
  return true;
}

QFont LabelFont(qreal pixelSize) { return Sized("DejaVu Sans", "Condensed Bold", pixelSize); }
QFont TitleFont(qreal pixelSize) { return Sized("DejaVu Sans", "Bold", pixelSize); }
QFont TextFont(qreal pixelSize) { return Sized("DejaVu Sans", "Book", pixelSize); }
QFont IconFont(qreal pixelSize) {
  QFont font = Sized("FontAwesome", "Regular", pixelSize);
  // Replaces the full hinting set by Sized, so icon outlines aren't bent to the pixel grid.
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

}  // namespace art
