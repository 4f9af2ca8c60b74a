// The PNG pictures inside a project: layers as 8-bit RGBA exactly as they are in memory
// (never premultiplied, so every byte comes back), the merged picture and thumbnail as RGB.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace project {

// row(y): width x channels bytes of row y; channels 3 or 4.
// Quick compression (ISA-L's quickest level over "up" differences): a project is
// saved often and its layers are mostly flat. Empty when the memory is not there.
QByteArray EncodePng(const std::function<const uint8_t*(int32_t y)>& row, int32_t width,
                     int32_t height, int32_t channels);

// Width and height as the PNG's header states them; nullopt when it is no PNG.
std::optional<std::pair<uint32_t, uint32_t>> PngSize(const QByteArray& png);

enum class PngDecode { Ok, Damaged, WrongSize };
// Decodes into width x height x 4 bytes of RGBA; any PNG colour type is accepted (an
// editor may have saved the layer again), but its size must be the expected one, which
// is checked before any pixel is unpacked. 8-bit RGBA and RGB, what we write, are unpacked by
// libdeflate, the rest by libpng.
PngDecode DecodeRgbaPng(const QByteArray& png, int32_t width, int32_t height,
                        std::vector<uint8_t>& rgba);

}  // namespace project
