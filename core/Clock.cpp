/*
 * Counts milliseconds from a replaceable function, or steady_clock when none is set.
 */
#include "Clock.h"

#include <chrono>

namespace {
std::function<uint32_t()>& Source() {
  static std::function<uint32_t()> source;
  return source;
}
}  // namespace

uint32_t Clock::Milliseconds() {
  if (Source()) return Source()();
  using namespace std::chrono;
  // Keeps the low 32 bits, wrapping after about 49.7 days.
  return static_cast<uint32_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void Clock::SetSource(std::function<uint32_t()> source) { Source() = std::move(source); }
