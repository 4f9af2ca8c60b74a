// The sample photos the open-photo dialog starts with: our own cars in simple outdoor
// scenes, one file in each format the dialog lists.
#pragma once

#include <QDir>
#include <QStringList>

namespace art {

// Writes the photos into the folder; false, with a message per failure in `errors`,
// if any could not be written.
bool WriteSamplePhotos(const QDir& folder, QStringList& errors);

}  // namespace art
