// Photos of wheels whose rims the generator draws at ellipses it knows: round and seen at
// an angle, small and large, bright and dark alloy, the tyres standing on dark asphalt
// under a car's flank. Beside each photo it writes the rims' exact ellipses, the answer
// the wheel finder's tests hold it to. Never shipped.
#pragma once

#include <QDir>
#include <QStringList>

namespace art {

// <name>.jpg and <name>.ellipse for every photo; false, with a message per failure in
// `errors`, if any could not be written.
bool WriteWheelPhotos(const QDir& folder, QStringList& errors);

}  // namespace art
