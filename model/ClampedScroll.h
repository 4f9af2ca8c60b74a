// A scroll position that stays within its bounds whatever it is given, as the editor's
// hidden scroll bars keep theirs. Setters report the change they actually made, which the
// element move adds to the pointer's travel while it scrolls at the panel edge.
#pragma once

#include <algorithm>
#include <cstdint>

namespace model {

struct ClampedScroll {
  int32_t Value = 0;
  int32_t Min = 0;
  int32_t Max = 0;

  // Returns the change of Value.
  int32_t Set(int64_t value) {
    const int32_t old = Value;
    Value = static_cast<int32_t>(std::clamp<int64_t>(value, Min, std::max(Min, Max)));
    return Value - old;
  }
  int32_t MoveBy(int64_t delta) { return Set(static_cast<int64_t>(Value) + delta); }
  // A new maximum pulls the position into the new bounds, as a scroll bar does.
  void SetMax(int32_t max) {
    Max = std::max(Min, max);
    Set(Value);
  }
};

}  // namespace model
