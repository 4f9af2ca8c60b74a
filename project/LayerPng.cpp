#include "LayerPng.h"

#include "HugePages.h"

#include <isa-l/igzip_lib.h>
#include <libdeflate.h>
#include <png.h>
#include <sys/mman.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace project {

namespace {

struct ArrayReader {
  const QByteArray* Bytes;
  qsizetype At = 0;
};

void ReadFromArray(png_structp png, png_bytep data, png_size_t length) {
  auto* reader = static_cast<ArrayReader*>(png_get_io_ptr(png));
  if (reader->At + static_cast<qsizetype>(length) > reader->Bytes->size())
    png_error(png, "truncated");
  std::memcpy(data, reader->Bytes->constData() + reader->At, length);
  reader->At += static_cast<qsizetype>(length);
}

// Every chunk must lie wholly inside the bytes and the chunks must end with IEND:
// libpng allocates a chunk's stated length before it finds the data too short, so a
// damaged length field would cost a gigabyte.
bool ChunksInside(const QByteArray& bytes) {
  const auto* data = reinterpret_cast<png_const_bytep>(bytes.constData());
  const qsizetype size = bytes.size();
  for (qsizetype at = 8; at + 12 <= size;) {
    const png_uint_32 length = png_get_uint_32(data + at);
    if (length > PNG_UINT_31_MAX || length > static_cast<png_uint_32>(size - at - 12)) return false;
    if (std::memcmp(data + at + 4, "IEND", 4) == 0) return true;
    at += 12 + static_cast<qsizetype>(length);
  }
  return false;
}

// libpng reports through longjmp; warnings are of no use to the user.
void Silent(png_structp, png_const_charp) {}
[[noreturn]] void Fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }

struct FreeDecompressor {
  void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};
using Decompressor = std::unique_ptr<libdeflate_decompressor, FreeDecompressor>;

void PutWord(uint8_t* to, uint32_t value) {
  to[0] = static_cast<uint8_t>(value >> 24);
  to[1] = static_cast<uint8_t>(value >> 16);
  to[2] = static_cast<uint8_t>(value >> 8);
  to[3] = static_cast<uint8_t>(value);
}

uint32_t Word(const uint8_t* from) {
  return uint32_t{from[0]} << 24 | uint32_t{from[1]} << 16 | uint32_t{from[2]} << 8 | from[3];
}

// A chunk at `at`: its length, type, the data (copied from `data` unless it is already
// in place) and checksum. Returns where the next chunk starts.
size_t PutChunk(uint8_t* png, size_t at, const char* type, const uint8_t* data, size_t length) {
  PutWord(png + at, static_cast<uint32_t>(length));
  std::memcpy(png + at + 4, type, 4);
  if (data) std::memcpy(png + at + 8, data, length);
  PutWord(png + at + 8 + length, static_cast<uint32_t>(libdeflate_crc32(0, png + at + 4, length + 4)));
  return at + 12 + length;
}

// A picture's block is fresh memory, which costs a fault for every 4 KB page the first
// time it is written; asked for huge pages before it is touched, it costs a few. The
// block is not ours to map, so only its whole huge pages inside are asked for.
void PreferHugePages(uint8_t* data, size_t size) {
#ifdef MADV_HUGEPAGE
  const auto start = reinterpret_cast<uintptr_t>(data);
  const uintptr_t first = (start + huge_pages::Size - 1) / huge_pages::Size * huge_pages::Size;
  const uintptr_t last = (start + size) / huge_pages::Size * huge_pages::Size;
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
}

// The common case read without libpng: a picture this editor wrote, or any other
// 8-bit RGBA or RGB picture without interlacing, its chunks whole and their checksums
// right. RGB (the opaque photo) comes back with an opaque alpha.
// Anything else (nullopt) goes to libpng, which knows every kind of PNG.
std::optional<PngDecode> DecodeRgbaQuickly(const QByteArray& bytes, int32_t width, int32_t height,
                                           std::vector<uint8_t>& rgba) {
  const auto* png = reinterpret_cast<const uint8_t*>(bytes.constData());
  const size_t size = static_cast<size_t>(bytes.size());
  // The header, right after the signature: RGBA, 8 bits, deflate, filters, no interlace.
  if (size < 8 + 25 || Word(png + 8) != 13 || std::memcmp(png + 12, "IHDR", 4) != 0) return std::nullopt;
  if (Word(png + 16) != static_cast<uint32_t>(width) || Word(png + 20) != static_cast<uint32_t>(height))
    return PngDecode::WrongSize;
  if (png[24] != 8 || (png[25] != 6 && png[25] != 2) || png[26] != 0 || png[27] != 0 || png[28] != 0 ||
      Word(png + 29) != libdeflate_crc32(0, png + 12, 17))
    return std::nullopt;
  // The IDAT chunks, one after the other; one is used where it lies.
  std::vector<std::pair<const uint8_t*, size_t>> parts;
  bool ended = false, afterData = false;
  for (size_t at = 8 + 25; at + 12 <= size && !ended;) {
    const size_t length = Word(png + at);
    if (length > size - at - 12) return std::nullopt;
    const uint8_t* type = png + at + 4;
    const bool critical = (type[0] & 0x20) == 0;
    if (critical && Word(png + at + 8 + length) != libdeflate_crc32(0, type, length + 4)) return std::nullopt;
    if (std::memcmp(type, "IDAT", 4) == 0) {
      if (afterData) return std::nullopt;  // data split by other chunks
      parts.emplace_back(png + at + 8, length);
    } else if (!parts.empty()) {
      afterData = true;
    }
    if (std::memcmp(type, "IEND", 4) == 0) ended = true;
    else if (critical && std::memcmp(type, "IDAT", 4) != 0 && std::memcmp(type, "PLTE", 4) != 0)
      return std::nullopt;
    at += 12 + length;
  }
  if (!ended || parts.empty()) return std::nullopt;
  std::vector<uint8_t> joined;
  const uint8_t* stream = parts[0].first;
  size_t streamSize = parts[0].second;
  if (parts.size() > 1) {
    for (const auto& [data, length] : parts) joined.insert(joined.end(), data, data + length);
    stream = joined.data();
    streamSize = joined.size();
  }

  // Unpacked into the picture's own memory, one filter byte more per row, then put in
  // place row by row: every row moves only towards the start, past bytes already read,
  // so no second picture-sized block is needed.
  const size_t channels = png[25] == 6 ? 4 : 3;
  const size_t rowBytes = static_cast<size_t>(width) * channels;
  const size_t filteredSize = (rowBytes + 1) * static_cast<size_t>(height);
  const size_t rgbaSize = static_cast<size_t>(width) * 4 * static_cast<size_t>(height);
  Decompressor decompressor(libdeflate_alloc_decompressor());
  if (!decompressor) return std::nullopt;
  rgba.clear();
  rgba.reserve(std::max(filteredSize, rgbaSize));
  PreferHugePages(rgba.data(), rgba.capacity());
  rgba.resize(filteredSize);
  uint8_t* bytesOut = rgba.data();
  size_t unpacked = 0;
  if (libdeflate_zlib_decompress(decompressor.get(), stream, streamSize, bytesOut, filteredSize,
                                 &unpacked) != LIBDEFLATE_SUCCESS ||
      unpacked != filteredSize)
    return std::nullopt;
  for (int32_t y = 0; y < height; ++y)
    if (bytesOut[(rowBytes + 1) * static_cast<size_t>(y)] > 4) return std::nullopt;

  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* from = bytesOut + (rowBytes + 1) * static_cast<size_t>(y);
    uint8_t* to = bytesOut + rowBytes * static_cast<size_t>(y);
    const uint8_t* above = y > 0 ? to - rowBytes : nullptr;
    const uint8_t filter = *from++;
    switch (filter) {
      case 0: std::memmove(to, from, rowBytes); break;
      case 1:
        for (size_t i = 0; i < rowBytes; ++i) to[i] = static_cast<uint8_t>(from[i] + (i >= channels ? to[i - channels] : 0));
        break;
      case 2:
        if (above) {
          for (size_t i = 0; i < rowBytes; ++i) to[i] = static_cast<uint8_t>(from[i] + above[i]);
        } else {
          std::memmove(to, from, rowBytes);
        }
        break;
      case 3:
        for (size_t i = 0; i < rowBytes; ++i) {
          const unsigned left = i >= channels ? to[i - channels] : 0, up = above ? above[i] : 0;
          to[i] = static_cast<uint8_t>(from[i] + (left + up) / 2);
        }
        break;
      default:
        for (size_t i = 0; i < rowBytes; ++i) {
          const int a = i >= channels ? to[i - channels] : 0, b = above ? above[i] : 0;
          const int c = above && i >= channels ? above[i - channels] : 0;
          const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
          const int predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
          to[i] = static_cast<uint8_t>(from[i] + predicted);
        }
        break;
    }
  }
  if (channels == 3) {
    // Spread to four bytes a pixel from the last pixel back, so none is overwritten
    // before it is read.
    rgba.resize(rgbaSize);
    uint8_t* pixels = rgba.data();
    for (size_t i = static_cast<size_t>(width) * static_cast<size_t>(height); i-- > 0;) {
      const uint8_t r = pixels[i * 3], g = pixels[i * 3 + 1], b = pixels[i * 3 + 2];
      pixels[i * 4] = r, pixels[i * 4 + 1] = g, pixels[i * 4 + 2] = b, pixels[i * 4 + 3] = 255;
    }
    return PngDecode::Ok;
  }
  rgba.resize(rgbaSize);
  return PngDecode::Ok;
}

}  // namespace

QByteArray EncodePng(const std::function<const uint8_t*(int32_t)>& row, int32_t width,
                     int32_t height, int32_t channels) {
  if (width <= 0 || height <= 0 || (channels != 3 && channels != 4)) return {};
  // Every row as the difference from the row above ("up"): masks and paint become
  // runs of zero and a photo's smooth shading small numbers, which the quickest
  // deflate packs nearly as well as the slow ones. ISA-L's quickest level packs them
  // three times as fast as libdeflate's (runs of zero some ten times), for files a few
  // per cent larger.
  const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(channels);
  const size_t filteredSize = (rowBytes + 1) * static_cast<size_t>(height);
  // What the packed rows take at first: a little more than they do unpacked. Noise can
  // come out larger still (its codes are no shorter than its bytes, and each block
  // brings its tables); the room then grows.
  size_t room = filteredSize + filteredSize / 64 + (64 << 10);
  // One IDAT holds the whole stream, packed straight into its place in the file.
  constexpr size_t Head = 8 + 25 + 8, Tail = 4 + 12;
  const auto fits = [](size_t size) { return size <= static_cast<size_t>(INT32_MAX) - Head - Tail; };
  if (!fits(room)) return {};
  QByteArray png(static_cast<qsizetype>(Head + room + Tail), Qt::Uninitialized);
  auto* bytes = reinterpret_cast<uint8_t*>(png.data());
  std::memcpy(bytes, "\x89PNG\r\n\x1a\n", 8);
  uint8_t header[13];
  PutWord(header, static_cast<uint32_t>(width));
  PutWord(header + 4, static_cast<uint32_t>(height));
  header[8] = 8;                        // bits per channel
  header[9] = channels == 4 ? 6 : 2;    // RGBA or RGB
  header[10] = header[11] = header[12] = 0;  // deflate, adaptive filters, not interlaced
  size_t at = PutChunk(bytes, 8, "IHDR", header, sizeof header);

  // The rows go to the packer a few at a time, made the difference from the row before
  // in a small buffer that stays in the cache: no picture-sized copy is ever made. A row
  // given by `row` may live in a buffer the next call fills again, so the row before is
  // kept aside.
  const size_t batchRows = std::max<size_t>(1, (64 << 10) / (rowBytes + 1));
  std::vector<uint8_t> batch(batchRows * (rowBytes + 1)), before(rowBytes, 0);
  std::vector<uint8_t> level(ISAL_DEF_LVL1_DEFAULT);
  isal_zstream stream;
  isal_deflate_init(&stream);
  stream.level = 1;
  stream.level_buf = level.data();
  stream.level_buf_size = static_cast<uint32_t>(level.size());
  stream.gzip_flag = IGZIP_ZLIB;
  stream.flush = NO_FLUSH;
  stream.next_out = bytes + at + 8;
  stream.avail_out = static_cast<uint32_t>(room);
  // Runs the packer over what it has been given until it has taken all of it (and, at
  // the end, written all of it), growing the room whenever it fills up.
  const auto pack = [&]() {
    for (;;) {
      if (isal_deflate(&stream) != COMP_OK) return false;
      const bool done = stream.avail_in == 0 && (!stream.end_of_stream || stream.internal_state.state == ZSTATE_END);
      if (done) return true;
      if (stream.avail_out != 0) return false;  // neither finished nor out of room
      const size_t grown = room + room / 4;
      if (!fits(grown)) return false;
      png.resize(static_cast<qsizetype>(Head + grown + Tail));
      bytes = reinterpret_cast<uint8_t*>(png.data());
      stream.next_out = bytes + at + 8 + stream.total_out;
      stream.avail_out += static_cast<uint32_t>(grown - room);
      room = grown;
    }
  };
  for (int32_t y = 0; y < height;) {
    uint8_t* to = batch.data();
    for (size_t n = 0; n < batchRows && y < height; ++n, ++y, to += rowBytes + 1) {
      const uint8_t* from = row(y);
      to[0] = 2;
      for (size_t i = 0; i < rowBytes; ++i) to[1 + i] = static_cast<uint8_t>(from[i] - before[i]);
      std::memcpy(before.data(), from, rowBytes);
    }
    stream.next_in = batch.data();
    stream.avail_in = static_cast<uint32_t>(to - batch.data());
    stream.end_of_stream = y == height;
    if (!pack()) return {};
  }
  const size_t packed = stream.total_out;
  at = PutChunk(bytes, at, "IDAT", nullptr, packed);
  at = PutChunk(bytes, at, "IEND", nullptr, 0);
  png.resize(static_cast<qsizetype>(at));
  return png;
}

std::optional<std::pair<uint32_t, uint32_t>> PngSize(const QByteArray& bytes) {
  // The signature, then the header chunk: its length (13), "IHDR", width and height.
  const auto* b = reinterpret_cast<const uint8_t*>(bytes.constData());
  if (bytes.size() < 24 || png_sig_cmp(b, 0, 8) || std::memcmp(b + 8, "\0\0\0\x0dIHDR", 8) != 0)
    return std::nullopt;
  const auto word = [b](int at) {
    return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 | b[at + 3];
  };
  if (word(16) == 0 || word(20) == 0) return std::nullopt;
  return std::pair{word(16), word(20)};
}

PngDecode DecodeRgbaPng(const QByteArray& bytes, int32_t width, int32_t height,
                        std::vector<uint8_t>& rgba) {
  if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.constData()), 0, 8) ||
      !ChunksInside(bytes))
    return PngDecode::Damaged;
  if (const std::optional<PngDecode> quick = DecodeRgbaQuickly(bytes, width, height, rgba)) return *quick;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Silent);
  if (!png) return PngDecode::Damaged;
  png_infop info = png_create_info_struct(png);
  ArrayReader reader{&bytes};
  // Kept outside the setjmp frame: a longjmp must not leave locals in doubt.
  volatile PngDecode result = PngDecode::Damaged;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return result;
  }
  png_set_read_fn(png, &reader, ReadFromArray);
  png_read_info(png, info);
  if (png_get_image_width(png, info) != static_cast<png_uint_32>(width) ||
      png_get_image_height(png, info) != static_cast<png_uint_32>(height)) {
    result = PngDecode::WrongSize;
    png_longjmp(png, 1);
  }
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) png_longjmp(png, 1);
  rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  // Row by row straight into the layer: nothing made in this frame may need a destructor
  // when libpng jumps back out of damaged data.
  for (int pass = 0; pass < passes; ++pass)
    for (int32_t y = 0; y < height; ++y)
      png_read_row(png, rgba.data() + static_cast<size_t>(width) * 4 * static_cast<size_t>(y), nullptr);
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return PngDecode::Ok;
}

}  // namespace project
