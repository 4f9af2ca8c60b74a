// A layer's rows: one zeroed block, row y starting y * RowBytes into it. The block comes
// straight from the system, already zero, so sizing a layer writes nothing, and a large
// block lies in huge pages where the system offers them. Accepting a photo sizes seven
// document-sized layers at once; filling their rows with zeros page by page was most of
// the wait for the first photo.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

class LayerRows {
 public:
  LayerRows() = default;
  // `rows` rows of `rowBytes` zero bytes.
  LayerRows(size_t rows, size_t rowBytes);
  LayerRows(const LayerRows& other);
  LayerRows& operator=(const LayerRows& other);
  LayerRows(LayerRows&& other) noexcept;
  LayerRows& operator=(LayerRows&& other) noexcept;
  ~LayerRows();

  size_t size() const { return rows_; }
  bool empty() const { return rows_ == 0; }
  std::span<uint8_t> operator[](size_t y) { return {bytes_ + y * rowBytes_, rowBytes_}; }
  std::span<const uint8_t> operator[](size_t y) const { return {bytes_ + y * rowBytes_, rowBytes_}; }

  // Rows in order, for range-for.
  template <typename Byte>
  class Iterator {
   public:
    Iterator(Byte* at, size_t rowBytes) : at_(at), rowBytes_(rowBytes) {}
    std::span<Byte> operator*() const { return {at_, rowBytes_}; }
    Iterator& operator++() {
      at_ += rowBytes_;
      return *this;
    }
    bool operator==(const Iterator&) const = default;

   private:
    Byte* at_;
    size_t rowBytes_;
  };
  Iterator<uint8_t> begin() { return {bytes_, rowBytes_}; }
  Iterator<uint8_t> end() { return {bytes_ + rows_ * rowBytes_, rowBytes_}; }
  Iterator<const uint8_t> begin() const { return {bytes_, rowBytes_}; }
  Iterator<const uint8_t> end() const { return {bytes_ + rows_ * rowBytes_, rowBytes_}; }

  // Same shape, same bytes.
  bool operator==(const LayerRows& other) const;

 private:
  void Free();

  uint8_t* bytes_ = nullptr;
  size_t rows_ = 0, rowBytes_ = 0;
  size_t mapped_ = 0;  // length of the mapping, 0 when the block came from calloc
};
