/*
 * Maps large zeroed blocks aligned for huge pages and wraps them in QImages that unmap them when
 * the last user lets go. Small pictures, and large ones whose mapping fails, use ordinary cleared
 * memory.
 */
#include "HugePages.h"

#include <sys/mman.h>

#include <cstring>
#include <limits>

namespace huge_pages {

uint8_t* MapZeroed(size_t length, size_t& mapped) {
  const size_t rounded = (length + Size - 1) / Size * Size;
  // Asks for one Size extra so an aligned start always fits. For 5 MB, rounded is 6 MB and 8 MB
  // are mapped; starting 1 MB past a boundary, 1 MB is cut from each end.
  void* area = mmap(nullptr, rounded + Size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (area == MAP_FAILED) return nullptr;
  // Trim to the aligned part, so the whole block can be backed by huge pages.
  const auto start = reinterpret_cast<uintptr_t>(area);
  const uintptr_t aligned = (start + Size - 1) / Size * Size;
  if (aligned > start) munmap(area, aligned - start);
  const size_t tail = start + rounded + Size - (aligned + rounded);
  if (tail > 0) munmap(reinterpret_cast<void*>(aligned + rounded), tail);
#ifdef MADV_HUGEPAGE
  // Only a hint: the result is ignored, and the block works with normal pages too.
  madvise(reinterpret_cast<void*>(aligned), rounded, MADV_HUGEPAGE);
#endif
  mapped = rounded;
  return reinterpret_cast<uint8_t*>(aligned);
}

void Unmap(uint8_t* block, size_t mapped) {
  if (block != nullptr && mapped != 0) munmap(block, mapped);
}

namespace {

struct Mapping {
  uint8_t* Block;
  size_t Mapped;
};

void ReleaseMapping(void* info) {
  auto* mapping = static_cast<Mapping*>(info);
  Unmap(mapping->Block, mapping->Mapped);
  delete mapping;
}

}  // namespace

QImage Picture(int width, int height, QImage::Format format) {
  if (width <= 0 || height <= 0) return {};
  const int depth = QImage::toPixelFormat(format).bitsPerPixel();
  // QImage's own rule: rows padded to 32 bits.
  const size_t bytesPerLine = (static_cast<size_t>(width) * depth + 31) / 32 * 4;
  const size_t length = bytesPerLine * static_cast<size_t>(height);
  size_t mapped = 0;
  uint8_t* block = length >= Size && bytesPerLine <= static_cast<size_t>(std::numeric_limits<int>::max())
                       ? MapZeroed(length, mapped)
                       : nullptr;
  if (block == nullptr) {
    QImage ordinary(width, height, format);
    // QImage leaves new pixels uninitialised, so they are cleared to match a mapped block.
    if (!ordinary.isNull()) std::memset(ordinary.bits(), 0, static_cast<size_t>(ordinary.sizeInBytes()));
    return ordinary;
  }
  auto* mapping = new Mapping{block, mapped};
  QImage picture(block, width, height, static_cast<qsizetype>(bytesPerLine), format, ReleaseMapping, mapping);
  // A null picture never took the block over, so it is released here.
  if (picture.isNull()) ReleaseMapping(mapping);
  return picture;
}

}  // namespace huge_pages
