#include "PictureCodecs.h"
LoadedPicture LoadPicture(const QString&) { return {{}, PictureError::Format}; }
WriteResult WriteJpeg(const QImage&, const QString&) { return {}; }
WriteResult WriteBmp(const QImage&, const QString&) { return {}; }
QString WithDefaultExtension(const QString& name, int) { return name; }
WriteResult WritePictureByName(const QImage&, const QString&) { return {}; }
