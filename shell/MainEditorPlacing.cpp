// New elements from the pickers join the document here, each as one undo step: undoing
// takes the element away again, redoing brings it back with its texture.
#include "ElementPlacement.h"
#include "MainEditor.h"
#include "UndoHistory.h"
#include "zmienne.h"

namespace {
constexpr std::string_view PlaceElementStep = "PlaceElement";
}

void TMainEditor::PlaceElement(const PlacedElement& element) {
  history_->BeginStep(PlaceElementStep);
  history_->SaveRecords();
  model::AppendElement(state_, element);
  history_->EndStep();
}
