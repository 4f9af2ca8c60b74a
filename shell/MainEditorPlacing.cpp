// Elements the pickers place: each placement is one undo step that keeps the element
// list as it was before.
#include "ElementPlacement.h"
#include "MainEditor.h"
#include "EditTransaction.h"
#include "zmienne.h"

namespace {
constexpr std::string_view PlaceElementStep = "PlaceElement";
}

void TMainEditor::PlaceElement(const PlacedElement& element) {
  edits_->Begin(PlaceElementStep);
  edits_->TouchRecords();
  catalogue::AppendElement(state_, element);
  edits_->End();
}
