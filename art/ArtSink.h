// Collects the generated pictures: writes each into the output folder as PNG and, at
// the end, the art.qrc that compiles them in under their resource names.
#pragma once

#include <QDir>
#include <QImage>
#include <QString>
#include <QStringList>

namespace art {

class ArtSink {
 public:
  explicit ArtSink(const QDir& folder) : folder_(folder) {}

  // An opaque picture: stored without an alpha channel, because the program treats
  // pictures with alpha as overlays.
  void AddBitmap(const QString& name, const QImage& picture);
  // A picture that keeps its transparency.
  void AddTranslucent(const QString& name, const QImage& picture);

  // Writes art.qrc; false if it or any picture could not be written.
  bool Finish();
  QStringList Errors() const { return errors_; }

 private:
  void Store(const QString& name, const QImage& picture);

  QDir folder_;
  QStringList names_;
  QStringList errors_;
};

}  // namespace art
