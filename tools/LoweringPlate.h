// What shows behind the lowered body where it has moved away: the surroundings carried
// on over the place the body left (the clean plate), made from the frozen picture's
// colours and the surroundings' mask. It follows from those two alone, the same bytes
// whenever they are the same, so it is neither saved in the project nor kept for undo:
// whatever brings the two layers back (undo, redo, opening a project) brings it back by
// making it again.
#pragma once

#include <QImage>
#include <cstdint>

#include "DocumentState.h"

namespace lowering {

// Rows below the surroundings' edge that a lowering of the whole amount can uncover, with
// the pulled-back, softened edge around the body.
int32_t PlateReach(int32_t docHeight);

// A fingerprint of what the plate is made from: the body layer's colours and the
// surroundings' alpha over the document; 0 only without a prepared lowering.
uint64_t PlateSource(const DocumentState& document);

// Makes the plate again if it is stale: sized to the document, transparent wherever the
// surroundings cover the picture and wherever nothing can be invented (then the frozen
// picture shows there as before), all its tiles marked for the card.
void RefreshPlate(DocumentState& document);

// The plate as straight RGBA (QImage::Format_RGBA8888), for other editors; null when there
// is none for the document.
QImage PlatePicture(const DocumentState& document);

}  // namespace lowering
