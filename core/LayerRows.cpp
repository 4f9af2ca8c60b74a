/*
 * Owns one zeroed block per layer, mapped when it is large and taken from calloc when it is small
 * or the mapping gives nothing. mapped_ records which of the two it was, and Free reads it to
 * release the block the same way. Copies allocate through the sizing constructor, while moves take
 * the block over and leave the source empty.
 */
#include "LayerRows.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "HugePages.h"

LayerRows::LayerRows(size_t rows, size_t rowBytes) {
  const size_t length = rows * rowBytes;
  if (length == 0) return;
  // Small layers (tests, thumbnails) are not worth a mapping of their own.
  bytes_ = length >= huge_pages::Size ? huge_pages::MapZeroed(length, mapped_) : nullptr;
  if (bytes_ == nullptr) {
    // Must be 0 here, or Free would hand a calloc block to Unmap.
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
  // The copy is complete before the move assignment frees the old block, so a failed allocation
  // leaves this layer as it was.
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
      huge_pages::Unmap(bytes_, mapped_);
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
