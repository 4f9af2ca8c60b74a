// A photo as the image analysis reads it: rows of red, green, blue and alpha bytes in the
// caller's memory, never copied.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vision {

// RGBA rows, 4 bytes a pixel; `stride` is the distance between rows in bytes.
struct RgbaPicture {
  const uint8_t* pixels = nullptr;
  int32_t width = 0, height = 0;
  ptrdiff_t stride = 0;
};

}  // namespace vision
