// Large blocks straight from the system, already zero and, where the system offers them,
// in huge pages. On the machines we run on, every fresh 4 KB page costs a fault the first
// time it is touched, read or written; a photo of 12 megapixels and the seven layers of a
// document are tens of megabytes each, and faulting them in page by page was most of the
// wait for the first photo. With huge pages it is a few faults per block.
#pragma once

#include <QImage>
#include <cstddef>
#include <cstdint>

namespace huge_pages {

// Blocks below this size are not worth a mapping of their own.
inline constexpr size_t Size = size_t{2} << 20;

// At least `length` zero bytes starting on a huge-page boundary; the mapping's length in
// `mapped`. Null when the system refuses. Release with Unmap.
uint8_t* MapZeroed(size_t length, size_t& mapped);
void Unmap(uint8_t* block, size_t mapped);

// A picture whose pixels lie in such a block when it is large, an ordinary one otherwise;
// either way it behaves as any QImage (copies detach into ordinary memory). Pixels start
// at zero. Null when the size cannot be held.
QImage Picture(int width, int height, QImage::Format format);

}  // namespace huge_pages
