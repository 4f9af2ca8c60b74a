/*
 * Zeroes the outline buffer on first use only; later calls keep its contents.
 */
#include "ToolScratch.h"

std::vector<uint8_t>& ToolScratch::OutlineScratch() {
  if (outlineScratch_.empty()) outlineScratch_.assign(static_cast<size_t>(2048) * 2048, 0);
  return outlineScratch_;
}
