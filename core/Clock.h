// The millisecond counter behind animation pulses and the render tick's timing.
// Tests replace it to make pulsing alphas and frame times repeatable.
#pragma once

#include <cstdint>
#include <functional>

namespace Clock {
// Milliseconds from an arbitrary start, as a 32-bit counter that wraps.
uint32_t Milliseconds();
// Replace the source (nullptr restores the steady system clock).
void SetSource(std::function<uint32_t()> source);
}  // namespace Clock
