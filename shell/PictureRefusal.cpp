/*
 * Puts together the text for a refused picture from translated patterns: a reason chosen by the
 * error, then the file's path.
 */
#include "PictureRefusal.h"

#include <QDir>
#include <QStringList>

#include "Device.h"
#include "zmienne.h"

namespace {

// A language-file text with its %1, %2, ... filled in; a missing key stays empty.
QString Filled(const QString& text, const QStringList& values) {
  QString filled = text;
  // Counts down so that %1 is not replaced inside %10, which would leave a stray 0.
  for (int i = values.size(); i >= 1; --i) filled.replace('%' + QString::number(i), values[i - 1]);
  return filled;
}

}  // namespace

QString RefusalText(const EditorState& state, const LoadedPicture& loaded, const QString& path) {
  const QString reason =
      loaded.Error == PictureError::TooLarge
          ? Filled(LangString(state, "ZaDuzyObraz"),
                   {QString::number(loaded.StatedSize.width()),
                    QString::number(loaded.StatedSize.height()), QString::number(MaxPictureSide),
                    QString::number(MaxPicturePixels / 1'000'000)})
          : LangString(state, "FormatPliku");
  const QString file = Filled(LangString(state, "NazwaPliku"), {QDir::toNativeSeparators(path)});
  // Without a translated file line the reason stands alone, with no newline after it.
  return file.isEmpty() ? reason : reason + '\n' + file;
}
