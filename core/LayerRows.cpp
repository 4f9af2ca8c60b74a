#include "LayerRows.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace {

constexpr size_t HugePage = size_t{2} << 20;

// A mapping of at least `length` zero bytes starting on a huge-page boundary, marked for
// huge pages; its length in `mapped`. Null when the system refuses.
uint8_t* MapZeroed(size_t length, size_t& mapped) {
  const size_t rounded = (length + HugePage - 1) / HugePage * HugePage;
  void* area = mmap(nullptr, rounded + HugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (area == MAP_FAILED) return nullptr;
  // Trim to the aligned part, so the whole block can be backed by huge pages.
  const auto start = reinterpret_cast<uintptr_t>(area);
  const uintptr_t aligned = (start + HugePage - 1) / HugePage * HugePage;
  if (aligned > start) munmap(area, aligned - start);
  const size_t tail = start + rounded + HugePage - (aligned + rounded);
  if (tail > 0) munmap(reinterpret_cast<void*>(aligned + rounded), tail);
#ifdef MADV_HUGEPAGE
  madvise(reinterpret_cast<void*>(aligned), rounded, MADV_HUGEPAGE);
#endif
  mapped = rounded;
  return reinterpret_cast<uint8_t*>(aligned);
}

}  // namespace

LayerRows::LayerRows(size_t rows, size_t rowBytes) {
  const size_t length = rows * rowBytes;
  if (length == 0) return;
  // Small layers (tests, thumbnails) are not worth a mapping of their own.
  bytes_ = length >= HugePage ? MapZeroed(length, mapped_) : nullptr;
  if (bytes_ == nullptr) {
    mapped_ = 0;
    bytes_ = static_cast<uint8_t*>(std::calloc(length, 1));
    if (bytes_ == nullptr) throw std::bad_alloc();
  }
  rows_ = rows;
  rowBytes_ = rowBytes;
}

LayerRows::LayerRows(const LayerRows& other) : LayerRows(other.rows_, other.rowBytes_) {
  if (rows_ != 0) std::memcpy(bytes_, other.bytes_, rows_ * rowBytes_);
}

LayerRows& LayerRows::operator=(const LayerRows& other) {
  if (this != &other) *this = LayerRows(other);
  return *this;
}

LayerRows::LayerRows(LayerRows&& other) noexcept
    : bytes_(std::exchange(other.bytes_, nullptr)),
      rows_(std::exchange(other.rows_, 0)),
      rowBytes_(std::exchange(other.rowBytes_, 0)),
      mapped_(std::exchange(other.mapped_, 0)) {}

LayerRows& LayerRows::operator=(LayerRows&& other) noexcept {
  if (this != &other) {
    Free();
    bytes_ = std::exchange(other.bytes_, nullptr);
    rows_ = std::exchange(other.rows_, 0);
    rowBytes_ = std::exchange(other.rowBytes_, 0);
    mapped_ = std::exchange(other.mapped_, 0);
  }
  return *this;
}

LayerRows::~LayerRows() { Free(); }

void LayerRows::Free() {
  if (bytes_ != nullptr) {
    if (mapped_ != 0)
      munmap(bytes_, mapped_);
    else
      std::free(bytes_);
  }
  bytes_ = nullptr;
  rows_ = rowBytes_ = mapped_ = 0;
}

bool LayerRows::operator==(const LayerRows& other) const {
  return rows_ == other.rows_ && rowBytes_ == other.rowBytes_ &&
         (rows_ == 0 || std::memcmp(bytes_, other.bytes_, rows_ * rowBytes_) == 0);
}
