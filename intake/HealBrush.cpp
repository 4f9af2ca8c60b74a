/*
 * Replaces a spot of a picture by a blend of colours taken from its boundary, and keeps the old
 * pixels for undo. Heal runs the whole sequence: read the samples, save the square, fill. The fill
 * works from the samples alone and never reads the picture back, so the order in which pixels are
 * written does not matter. HealFill turns the spot into columns, divides them among threads and
 * lets FillRuns choose a vector kernel. Threads share the picture without locks because each
 * column belongs to one run.
 */
#include "HealBrush.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <thread>

// The wider kernels need x86 target attributes and the processor check; any other
// target, or a build configured with the portable heal, has only the two-lane kernel.
#if (defined(__x86_64__) || defined(__i386__)) && !defined(RESTYLER_PORTABLE_HEAL)
#define RESTYLER_HEAL_X86_KERNELS 1
#else
#define RESTYLER_HEAL_X86_KERNELS 0
#endif

namespace {

// In the default rounding mode ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int32_t Nearest(double x) { return static_cast<int32_t>(std::nearbyint(x)); }

// Colour of a finished sum: the weighted mean scaled back to a byte.
uint8_t ChannelOf(double sum, double weights) {
  // Samples hold channel / 256, so a mean of 0.78125 gives 200. The cast cuts the fraction off
  // instead of rounding: 199.9 becomes 199.
  return static_cast<uint8_t>(static_cast<int64_t>(sum / weights * 256.0) % 256);
}

void WritePixel(const RgbView& picture, int32_t x, int32_t y, double sW, double sR, double sG,
                double sB) {
  uint8_t* p = picture.Pixel(x, y);
  p[0] = ChannelOf(sR, sW);
  p[1] = ChannelOf(sG, sW);
  p[2] = ChannelOf(sB, sW);
}

// The fill changes, per column px, one unbroken run of rows.
struct FillColumn {
  // Both row ends are inclusive, and a stored column has at least one row.
  int32_t Px, FirstY, LastY;
};

// Clips the spot to the picture once, so the kernels need no bounds test against it. Starting at 1
// keeps row 0 and column 0 unchanged. Columns come out in ascending order, each px once, which is
// what lets HealFill hand out separate ranges to threads.
std::vector<FillColumn> FillColumns(const RgbView& picture, const HealSpot& spot) {
  const int32_t r = spot.Radius;
  std::vector<FillColumn> columns;
  for (int32_t px = std::max(spot.Cx - r, 1); px <= std::min(spot.Cx + r, picture.Width - 1); ++px) {
    int32_t reach = r;
    if (spot.Shape == HealShape::Circle) {
      // Largest dy with dx² + dy² < R².
      const int64_t room = static_cast<int64_t>(r) * r - static_cast<int64_t>(px - spot.Cx) * (px - spot.Cx);
      // At dx = ±R no row satisfies the strict inequality, so the outermost columns of a circle
      // are skipped, and a circle of radius 0 changes nothing.
      if (room <= 0) continue;
      // The square root is only a first guess; the two loops settle it in exact integers. With R =
      // 5 and dx = 3, room is 16 and the guess 4 drops to 3, since 9 + 16 is not below 25.
      int64_t dy = static_cast<int64_t>(std::sqrt(static_cast<double>(room)));
      while (dy * dy >= room) --dy;
      while ((dy + 1) * (dy + 1) < room) ++dy;
      reach = static_cast<int32_t>(dy);
    }
    const int32_t first = std::max(spot.Cy - reach, 1);
    const int32_t last = std::min(spot.Cy + reach, picture.Height - 1);
    if (first <= last) columns.push_back({px, first, last});
  }
  return columns;
}

// Several pixels of a column side by side in the lanes of a vector: each lane follows
// exactly the direct evaluation (the integer distance is exact in a double, then + 0.1,
// the division, the products and the sums in the order of the samples), so vector and
// scalar give the same bits. Two vectors of rows at a time keep the dividers busy.
typedef double Lanes2 __attribute__((vector_size(16)));
#if RESTYLER_HEAL_X86_KERNELS
typedef double Lanes4 __attribute__((vector_size(32)));
typedef double Lanes8 __attribute__((vector_size(64)));
#endif

// One array per field, all of equal length and in the order of the samples. That order must be
// kept, because floating-point sums depend on it.
struct PreparedSamples {
  std::vector<double> X, Y, Red, Green, Blue;
};

PreparedSamples Prepare(const std::vector<HealSample>& samples) {
  PreparedSamples p;
  for (const HealSample& s : samples) {
    p.X.push_back(s.X);
    p.Y.push_back(s.Y);
    p.Red.push_back(s.Red);
    p.Green.push_back(s.Green);
    p.Blue.push_back(s.Blue);
  }
  return p;
}

// Must be inlined into its caller: only then is the body compiled with that caller's target
// attribute and so with its vector instructions. Width has to equal the number of doubles in V.
template <typename V, int Width>
__attribute__((always_inline)) inline void FillRunsIn(const RgbView& picture, const FillColumn* first,
                                                      const FillColumn* last, const PreparedSamples& s) {
  constexpr int Groups = 2, Rows = Width * Groups;
  V rowOffset[Groups];
  // With four lanes the first vector holds offsets 0 to 3 and the second 4 to 7.
  for (int g = 0; g < Groups; ++g)
    for (int i = 0; i < Width; ++i) rowOffset[g][i] = g * Width + i;
  const size_t n = s.X.size();
  for (const FillColumn* c = first; c != last; ++c) {
    const double px = c->Px;
    // Takes Rows rows per step. A run of rows 10 to 20 with four lanes needs two steps, at 10 and
    // 18; the second computes rows 18 to 25, but only 18 to 20 are written.
    for (int32_t y = c->FirstY; y <= c->LastY; y += Rows) {
      V sW[Groups] = {}, sR[Groups] = {}, sG[Groups] = {}, sB[Groups] = {};
      for (size_t k = 0; k < n; ++k) {
        const double dx = px - s.X[k];
        const double dx2 = dx * dx;
        const double dy0 = y - s.Y[k];
        for (int g = 0; g < Groups; ++g) {
          const V dy = dy0 + rowOffset[g];
          // The 0.1 keeps the division finite where a pixel lies on a sample: the weight there is
          // 10, and one pixel away 1 / 1.1, about 0.91.
          const V w = 1 / ((dx2 + dy * dy) + 0.1);
          sW[g] += w;
          sR[g] += w * s.Red[k];
          sG[g] += w * s.Green[k];
          sB[g] += w * s.Blue[k];
        }
      }
      // Lanes past the run's end were computed for nothing.
      for (int g = 0; g < Groups; ++g)
        for (int i = 0; i < Width; ++i)
          if (y + g * Width + i <= c->LastY)
            WritePixel(picture, c->Px, y + g * Width + i, sW[g][i], sR[g][i], sG[g][i], sB[g][i]);
    }
  }
}

// Two lanes in the compiler's generic vectors: SSE2 on x86-64, NEON on arm64, plain
// scalar code where the target has no vectors. Every build has it.
void FillRunsPortable(const RgbView& picture, const FillColumn* first, const FillColumn* last,
                      const PreparedSamples& s) {
  FillRunsIn<Lanes2, 2>(picture, first, last, s);
}

#if RESTYLER_HEAL_X86_KERNELS
// May run only on a processor with AVX-512, otherwise its instructions are illegal. FillRuns
// ensures this by asking HealKernelUsed first; the AVX2 variant depends on the same check.
__attribute__((target("avx512f"))) void FillRunsAvx512(const RgbView& picture, const FillColumn* first,
                                                       const FillColumn* last, const PreparedSamples& s) {
  FillRunsIn<Lanes8, 8>(picture, first, last, s);
}

__attribute__((target("avx2"))) void FillRunsAvx2(const RgbView& picture, const FillColumn* first,
                                                  const FillColumn* last, const PreparedSamples& s) {
  FillRunsIn<Lanes4, 4>(picture, first, last, s);
}
#endif

// Fills the columns from `first` up to but not including `last`; an empty range does nothing.
void FillRuns(const RgbView& picture, const FillColumn* first, const FillColumn* last,
              const PreparedSamples& s, HealKernel kernel) {
  switch (HealKernelUsed(kernel)) {
#if RESTYLER_HEAL_X86_KERNELS
    case HealKernel::Fastest:
      return FillRunsAvx512(picture, first, last, s);
    case HealKernel::Avx2:
      return FillRunsAvx2(picture, first, last, s);
#endif
    default:
      return FillRunsPortable(picture, first, last, s);
  }
}

}  // namespace

// Resolves a request to something this processor can execute, so its answer is what FillRuns must
// switch on, not the request itself.
HealKernel HealKernelUsed(HealKernel requested) {
#if RESTYLER_HEAL_X86_KERNELS
  // The processor is asked once, on the first call; initialisation of function-local statics is
  // thread-safe, so the helper threads may get here together.
  static const bool avx512 = __builtin_cpu_supports("avx512f");
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (avx512 && requested == HealKernel::Fastest) return HealKernel::Fastest;
  // Also catches a request for Fastest on a processor that has AVX2 but not AVX-512.
  if (avx2 && requested != HealKernel::Portable) return HealKernel::Avx2;
#else
  (void)requested;
#endif
  return HealKernel::Portable;
}

// Positions may lie outside the picture, and colours are still zero; ReadHealSamples deals with
// both.
std::vector<HealSample> HealSamplePositions(const HealSpot& spot) {
  const int32_t r = spot.Radius;
  std::vector<HealSample> samples;
  if (spot.Shape == HealShape::Circle) {
    samples.resize(180);
    for (int32_t k = 0; k < 180; ++k) {
      // Steps of two degrees: k = 0 gives (Cx, Cy + R) and k = 45 gives (Cx + R, Cy). On small
      // circles several steps round to the same pixel; the duplicates stay and each counts in the
      // blend.
      const double theta = k / 180.0 * std::numbers::pi * 2;
      samples[k].X = spot.Cx + Nearest(std::sin(theta) * r);
      samples[k].Y = spot.Cy + Nearest(std::cos(theta) * r);
    }
  } else {
    samples.resize(80);
    for (int32_t k = 0; k < 20; ++k) {
      // 21, not 20: each side is sampled up to 19/21 of its length.
      const int32_t t = Nearest(2.0 * r * k / 21.0);
      // The four blocks of twenty are top, bottom, left and right. The top-left corner starts both
      // the top and the left side, so it occurs twice.
      samples[k] = {spot.Cx - r + t, spot.Cy - r};
      samples[20 + k] = {spot.Cx - r + t, spot.Cy + r};
      samples[40 + k] = {spot.Cx - r, spot.Cy - r + t};
      samples[60 + k] = {spot.Cx + r, spot.Cy - r + t};
    }
  }
  return samples;
}

std::vector<HealSample> ReadHealSamples(const RgbView& picture, const HealSpot& spot) {
  std::vector<HealSample> samples = HealSamplePositions(spot);
  // There is no pixel to read, and clamp would get an upper bound below its lower one.
  if (picture.Width <= 0 || picture.Height <= 0) return samples;
  for (HealSample& s : samples) {
    // Near an edge, several positions can collapse onto one edge pixel, which then weighs more in
    // the blend.
    s.X = std::clamp(s.X, 0, picture.Width - 1);
    s.Y = std::clamp(s.Y, 0, picture.Height - 1);
    const uint8_t* p = picture.Pixel(s.X, s.Y);
    // Dividing by a power of two is exact, so no precision is lost before the blend.
    s.Red = p[0] / 256.0f;
    s.Green = p[1] / 256.0f;
    s.Blue = p[2] / 256.0f;
  }
  return samples;
}

void HealFillDirect(RgbView picture, const HealSpot& spot, const std::vector<HealSample>& samples) {
  const int32_t r = spot.Radius, w = picture.Width, h = picture.Height;
  // Without samples the weights would sum to zero and the division in ChannelOf would have no
  // meaning.
  if (samples.empty()) return;
  for (int32_t px = spot.Cx - r; px <= spot.Cx + r; ++px) {
    for (int32_t py = spot.Cy - r; py <= spot.Cy + r; ++py) {
      if (!(0 < px && px < w && 0 < py && py < h)) continue;
      if (spot.Shape == HealShape::Circle &&
          !((px - spot.Cx) * (px - spot.Cx) + (py - spot.Cy) * (py - spot.Cy) < r * r))
        continue;
      double sW = 0, sR = 0, sG = 0, sB = 0;
      for (const HealSample& s : samples) {
        // The distance is summed in integers and becomes a double only when 0.1 is added.
        const int32_t d2 = (px - s.X) * (px - s.X) + (py - s.Y) * (py - s.Y);
        const double weight = 1 / (d2 + 0.1);
        sW += weight;
        sR += weight * s.Red;
        sG += weight * s.Green;
        sB += weight * s.Blue;
      }
      WritePixel(picture, px, py, sW, sR, sG, sB);
    }
  }
}

void HealFill(RgbView picture, const HealSpot& spot, const std::vector<HealSample>& samples,
              HealKernel kernel) {
  if (samples.empty() || spot.Radius < 0) return;
  const std::vector<FillColumn> columns = FillColumns(picture, spot);
  if (columns.empty()) return;
  const PreparedSamples prepared = Prepare(samples);

  // Split the columns into runs of about equal pixel counts, one per core.
  size_t pixels = 0;
  for (const FillColumn& c : columns) pixels += static_cast<size_t>(c.LastY - c.FirstY + 1);
  // hardware_concurrency may return 0 when the count is unknown, so the clamp gives at least 1,
  // and at most 8.
  const size_t cores = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
  // Below 4096 pixels everything stays on the calling thread. There are never more parts than
  // columns, since a column is not split.
  const size_t parts = pixels < 4096 ? 1 : std::min(cores, columns.size());
  std::vector<const FillColumn*> bounds{columns.data()};
  size_t done = 0;
  for (const FillColumn& c : columns) {
    done += static_cast<size_t>(c.LastY - c.FirstY + 1);
    // Cuts after the column where the running count reaches the next share. With 9000 pixels and 3
    // parts the cuts fall once 3000 and 6000 are reached; multiplying instead of dividing avoids
    // rounding the shares.
    if (bounds.size() < parts && done * parts >= pixels * bounds.size()) bounds.push_back(&c + 1);
  }
  bounds.push_back(columns.data() + columns.size());

  std::vector<std::thread> helpers;
  // Run 0 is left for the calling thread, so a single part starts no helper.
  for (size_t part = 1; part + 1 < bounds.size(); ++part) {
    try {
      // std::thread copies its arguments, hence the cref wrappers. The referenced objects and the
      // column array outlive the helpers because of the joins below.
      helpers.emplace_back(FillRuns, std::cref(picture), bounds[part], bounds[part + 1],
                           std::cref(prepared), kernel);
    } catch (const std::system_error&) {
      // If no thread can be started, the same run is filled here, so no columns are left out.
      FillRuns(picture, bounds[part], bounds[part + 1], prepared, kernel);
    }
  }
  FillRuns(picture, bounds[0], bounds[1], prepared, kernel);
  for (std::thread& t : helpers) t.join();
}

void HealUndo::Clear() {
  for (Slot& slot : slots_) slot = Slot{};
}

void HealUndo::Push(const RgbView& picture, int32_t left, int32_t top, int32_t side) {
  // Moves each entry one place back and brings the oldest to the front, where it is overwritten.
  std::rotate(slots_.rbegin(), slots_.rbegin() + 1, slots_.rend());
  Slot& slot = slots_[0];
  slot.Left = left;
  slot.Top = top;
  slot.Side = std::max(side, 0);
  // Zeroes the whole patch first, so parts the copy skips do not keep bytes of the discarded
  // entry.
  slot.Patch.assign(static_cast<size_t>(slot.Side) * slot.Side * 3, 0);
  for (int32_t y = 0; y < slot.Side; ++y) {
    const int32_t py = top + y;
    if (py < 0 || py >= picture.Height) continue;
    // Clips the row to the picture. With Side 11 and Width 100, left = -3 copies columns 3 to 10
    // of the patch, and left = 95 copies 0 to 4.
    const int32_t x0 = std::max(0, -left), x1 = std::min(slot.Side, picture.Width - left);
    if (x0 >= x1) continue;
    // Copies row by row because patch rows are packed at Side * 3 bytes, while picture rows are
    // Stride apart.
    std::memcpy(slot.Patch.data() + (static_cast<size_t>(y) * slot.Side + x0) * 3,
                picture.Pixel(left + x0, py), static_cast<size_t>(x1 - x0) * 3);
  }
}

bool HealUndo::Pop(RgbView picture) {
  Slot& slot = slots_[0];
  if (slot.Left == EmptyLeft) return false;
  for (int32_t y = 0; y < slot.Side; ++y) {
    const int32_t py = slot.Top + y;
    if (py < 0 || py >= picture.Height) continue;
    // The same clipping as in Push, but against the picture passed in now; undo therefore expects
    // the picture the entry was taken from.
    const int32_t x0 = std::max(0, -slot.Left), x1 = std::min(slot.Side, picture.Width - slot.Left);
    if (x0 >= x1) continue;
    std::memcpy(picture.Pixel(slot.Left + x0, py),
                slot.Patch.data() + (static_cast<size_t>(y) * slot.Side + x0) * 3,
                static_cast<size_t>(x1 - x0) * 3);
  }
  // Brings the next older entry to the front and the used one to the end, where it must be cleared
  // or it would come up again later.
  std::rotate(slots_.begin(), slots_.begin() + 1, slots_.end());
  slots_[Depth - 1] = Slot{};
  return true;
}

void Heal(RgbView picture, const HealSpot& spot, HealUndo& undo) {
  if (picture.Width <= 0 || picture.Height <= 0) return;
  // Has to precede the fill: clamped samples can lie inside the spot, and would otherwise pick up
  // blended colours.
  const std::vector<HealSample> samples = ReadHealSamples(picture, spot);
  // Saves the full square even for a circle, before any pixel changes. Radius 50 gives a side of
  // 101, from Cx - 50 to Cx + 50 inclusive.
  undo.Push(picture, spot.Cx - spot.Radius, spot.Cy - spot.Radius, 2 * spot.Radius + 1);
  HealFill(picture, spot, samples);
}
