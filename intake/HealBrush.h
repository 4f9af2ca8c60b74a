// The retouch window's heal brush: a click replaces a disc (or a square) of the photo by
// an inverse-square-distance blend of the colours sampled on its boundary, and each heal
// can be taken back, the last ten most recent first. Works on bare RGB bytes so it runs
// without any window.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// 8-bit red, green, blue per pixel, rows `Stride` bytes apart (a QImage of
// Format_RGB888 seen through its bits()).
struct RgbView {
  uint8_t* Bits = nullptr;
  int32_t Width = 0, Height = 0;
  int32_t Stride = 0;

  uint8_t* Pixel(int32_t x, int32_t y) const { return Bits + static_cast<std::ptrdiff_t>(y) * Stride + x * 3; }
};

enum class HealShape { Circle, Square };

struct HealSample {
  int32_t X = 0, Y = 0;
  float Red = 0, Green = 0, Blue = 0;  // channel / 256
};

// Where the brush was released, in photo pixels, and its radius.
struct HealSpot {
  int32_t Cx = 0, Cy = 0;
  int32_t Radius = 50;
  HealShape Shape = HealShape::Circle;
};

// Boundary positions before clamping: 180 round the circle starting straight below the
// centre, or twenty per side of the square, each side from its first corner.
std::vector<HealSample> HealSamplePositions(const HealSpot& spot);
// The positions clamped into the picture, with their colours read.
std::vector<HealSample> ReadHealSamples(const RgbView& picture, const HealSpot& spot);

// Rewrites the pixels of the spot from the samples. Row 0, column 0 and everything
// outside the picture stay; in circle mode only the open disc changes. Pixels are spread
// over the cores, but each pixel's sum runs over the samples in their order, so the
// result is bit for bit that of HealFillDirect.
// Fastest uses the widest vectors the processor has (8 lanes with AVX-512, 4 with AVX2);
// Avx2 stops at 4 lanes; Portable uses two lanes of the compiler's generic vectors and
// builds for any target. A kernel the processor lacks falls back to the next narrower
// one; builds for other processors than x86, or configured with RESTYLER_PORTABLE_HEAL,
// have only Portable. The tests run all three.
enum class HealKernel { Fastest, Avx2, Portable };
// The kernel that HealFill runs when asked for `requested` on this processor and build.
HealKernel HealKernelUsed(HealKernel requested);
void HealFill(RgbView picture, const HealSpot& spot, const std::vector<HealSample>& samples,
              HealKernel kernel = HealKernel::Fastest);
// The same, one pixel and one sample at a time, exactly as the blend is defined; kept
// as the reference the fast fill is checked and measured against.
void HealFillDirect(RgbView picture, const HealSpot& spot, const std::vector<HealSample>& samples);

// The undo of the last ten heals: entry 0 is the most recent.
class HealUndo {
 public:
  static constexpr int32_t Depth = 10;
  static constexpr int32_t EmptyLeft = -10000;

  struct Slot {
    int32_t Left = EmptyLeft, Top = 0;
    int32_t Side = 0;            // the patch is Side x Side pixels
    std::vector<uint8_t> Patch;  // RGB rows of Side * 3 bytes
  };

  // Marks every entry empty.
  void Clear();
  // Keeps the Side x Side square of the picture from (left, top) as the newest entry;
  // the oldest falls off. Parts outside the picture are kept as black and never drawn back.
  void Push(const RgbView& picture, int32_t left, int32_t top, int32_t side);
  // Draws the newest entry back into the picture and drops it; false when none is left.
  bool Pop(RgbView picture);
  const Slot& Entry(int32_t i) const { return slots_[i]; }

 private:
  std::array<Slot, Depth> slots_;
};

// One whole heal: samples, undo entry, fill.
void Heal(RgbView picture, const HealSpot& spot, HealUndo& undo);
