// A gesture that edits the document (a stroke, a drag, a finished polygon) is one undo
// step from its first change to its end. A press that changes nothing leaves no step.
#pragma once

#include <string_view>

#include "EditTransaction.h"

namespace tools {

class GestureStep {
 public:
  explicit GestureStep(model::EditTransaction& edits) : edits_(edits) {}

  // Before the gesture's first change; later calls of the same gesture do nothing.
  void Start(std::string_view name, bool withRecords) {
    if (active_) return;
    active_ = true;
    edits_.Begin(name);
    if (withRecords) edits_.TouchRecords();
  }
  void Touch(TBuffor_Rysowania& layer, TileMask tiles) { edits_.Touch(layer, tiles); }
  void Finish() {
    if (!active_) return;
    active_ = false;
    edits_.End();
  }
  bool Active() const { return active_; }

 private:
  model::EditTransaction& edits_;
  bool active_ = false;
};

}  // namespace tools
