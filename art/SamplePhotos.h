// The sample photos the open-photo dialog starts with: our own cars in simple outdoor
// scenes, one file in each format the dialog lists.
#pragma once

#include <QBrush>
#include <QDir>
#include <QStringList>

namespace art {

// Grain for asphalt and concrete: a small tile of faint light and dark specks, repeated.
// The seed keeps every build's pictures identical.
QBrush Grain(quint32 seed, int strength);

// Writes the photos into the folder; false, with a message per failure in `errors`,
// if any could not be written.
bool WriteSamplePhotos(const QDir& folder, QStringList& errors);

// Writes each photo's car as a mask (PNG, 8-bit grey, the photo's size, 255 on the car) named
// after the photo: the exact answer for the tests of the silhouette finder. Not shipped.
bool WriteSampleMasks(const QDir& folder, QStringList& errors);

}  // namespace art
