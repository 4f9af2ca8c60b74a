// Elements the pickers place: each placement is one undo step that keeps the element
// list as it was before.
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
  catalogue::AppendElement(state_, element);
  history_->EndStep();
}
