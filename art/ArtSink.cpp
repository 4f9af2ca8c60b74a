/*
 * Saves each picture as a PNG and remembers its name, then lists the remembered names in art.qrc,
 * so Finish has to come after the last picture. Failures are gathered as messages and do not stop
 * later pictures.
 */
#include "ArtSink.h"

#include <QFile>
#include <QTextStream>

namespace art {

void ArtSink::AddBitmap(const QString& name, const QImage& picture) {
  Store(name, picture.convertToFormat(QImage::Format_RGB888));
}

void ArtSink::AddTranslucent(const QString& name, const QImage& picture) {
  Store(name, picture.convertToFormat(QImage::Format_ARGB32));
}

void ArtSink::Store(const QString& name, const QImage& picture) {
  if (names_.contains(name)) {
    errors_ << QStringLiteral("%1 is drawn twice").arg(name);
    return;
  }
  if (!picture.save(folder_.filePath(name + ".png"), "PNG")) {
    errors_ << QStringLiteral("cannot write %1").arg(folder_.filePath(name + ".png"));
    return;
  }
  // Recorded only after a successful save, so art.qrc never lists a picture that failed to write.
  names_ << name;
}

bool ArtSink::Finish() {
  QFile qrc(folder_.filePath("art.qrc"));
  if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
    errors_ << QStringLiteral("cannot write %1").arg(qrc.fileName());
    return false;
  }
  QTextStream out(&qrc);
  out << "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
  for (const QString& name : names_)
    out << "  <file alias=\"" << name << "\">" << name << ".png</file>\n";
  out << "</qresource>\n</RCC>\n";
  // Errors from earlier pictures also make this false, even though art.qrc has been written.
  return errors_.isEmpty();
}

}  // namespace art
