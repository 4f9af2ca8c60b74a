// One libFuzzer executable per reader: RESTYLER_FUZZ_ENTRY names its entry.
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::RESTYLER_FUZZ_ENTRY(data, size);
}
