// An undo step keeps the document's records (the placed elements, the paint and tint
// colours and opacities, the lowering amount and the flags and sizes that go with the
// layers) as one whole copy: a field added to DocumentRecords is kept from then on.
#pragma once

#include <cstddef>

#include "zmienne.h"

namespace model {

using ::DocumentRecords;

DocumentRecords TakeRecords(const EditorState& state);
// Exchanges the state's records with `records`: applying a step's copy and keeping the
// values it replaced are one move. A selection beyond the restored list is dropped.
void SwapRecords(EditorState& state, DocumentRecords& records);
// Memory the copy holds, for the history's bound.
size_t BytesOf(const DocumentRecords& records);

}  // namespace model
