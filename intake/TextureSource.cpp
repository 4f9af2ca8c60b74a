#include "TextureSource.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "SplitWork.h"

namespace {

// One sampling of the flaw's ring: where its pixels lie and how each strays from the
// ring's mean colour.
struct RingSamples {
  std::vector<ptrdiff_t> At;   // byte offsets from the spot's centre pixel
  // Byte offsets from each pixel to the neighbours its grain is read from: beside it and
  // above or below it, on the side away from the flaw.
  std::vector<ptrdiff_t> Across, Down;
  std::vector<float> Dev;      // three per pixel
  std::array<double, 3> Mean{};
  double Variance = 0;         // per channel value
  double GreyDeviation = 0;    // of the pixels' mean of their channels
  double Grain = 0;            // FineContrast's mean
  // How unevenly eighths of the ring, taken round it, are shaded: structure larger than
  // the grain.
  double SectorSpread = 0;
};

// The inside of a source, thinned, in blocks of a four by four grid over the spot's
// square: a stain or a shadow's edge inside shows as blocks of unequal shade.
struct InsideSamples {
  static constexpr int Blocks = 16;
  std::vector<ptrdiff_t> At;  // byte offsets from the spot's centre pixel
  std::vector<uint8_t> Block;
  std::array<int32_t, Blocks> Count{};
};

// How unevenly groups of pixels are shaded beyond an even slope of shade across them (the
// blend carries a slope over from the flaw's surroundings; a stain or a shadow's edge it
// copies as it is): the root mean square of the group means about the plane that fits
// them best. Groups at (u, v) with fewer than a few members are left out.
template <size_t N>
double UnevenShade(const std::array<double, N>& sums, const std::array<int32_t, N>& counts,
                   const std::array<std::array<double, 2>, N>& at) {
  // Normal equations of mean = a + b u + c v.
  double m[3][4] = {};
  std::array<double, N> means{};
  int32_t groups = 0;
  for (size_t g = 0; g < N; ++g) {
    if (counts[g] < 4) continue;
    means[g] = sums[g] / counts[g];
    const double row[3] = {1, at[g][0], at[g][1]};
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) m[i][j] += row[i] * row[j];
      m[i][3] += row[i] * means[g];
    }
    ++groups;
  }
  if (groups < 4) return 0;
  for (int i = 0; i < 3; ++i) {
    int pivot = i;
    for (int r = i + 1; r < 3; ++r)
      if (std::fabs(m[r][i]) > std::fabs(m[pivot][i])) pivot = r;
    std::swap(m[i], m[pivot]);
    if (std::fabs(m[i][i]) < 1e-9) return 0;
    for (int r = 0; r < 3; ++r) {
      if (r == i) continue;
      const double f = m[r][i] / m[i][i];
      for (int c = i; c < 4; ++c) m[r][c] -= f * m[i][c];
    }
  }
  const double a = m[0][3] / m[0][0], b = m[1][3] / m[1][1], c = m[2][3] / m[2][2];
  double squares = 0;
  for (size_t g = 0; g < N; ++g) {
    if (counts[g] < 4) continue;
    const double off = means[g] - (a + b * at[g][0] + c * at[g][1]);
    squares += off * off;
  }
  return std::sqrt(squares / groups);
}

// Where the sixteen blocks of the inside and the eight sectors of the ring lie.
const std::array<std::array<double, 2>, 16> BlockCentres = [] {
  std::array<std::array<double, 2>, 16> at{};
  for (int b = 0; b < 16; ++b) at[b] = {b % 4 - 1.5, b / 4 - 1.5};
  return at;
}();
const std::array<std::array<double, 2>, 8> SectorCentres = [] {
  std::array<std::array<double, 2>, 8> at{};
  for (int k = 0; k < 8; ++k) at[k] = {std::cos((k + 0.5) * M_PI / 4 - M_PI), std::sin((k + 0.5) * M_PI / 4 - M_PI)};
  return at;
}();

struct Sums {
  std::array<double, 3> S{};
  double Squares = 0, Cross = 0, Grain = 0;
};

// The grain at a pixel, apart from any shading: how much its grey differs from two
// neighbours', one beside it and one above or below.
double FineContrast(const uint8_t* p, ptrdiff_t across, ptrdiff_t down) {
  const int grey = p[0] + p[1] + p[2];
  const uint8_t *a = p + across, *d = p + down;
  return (std::abs(a[0] + a[1] + a[2] - grey) + std::abs(d[0] + d[1] + d[2] - grey)) / 3.0;
}

struct RingPixel {
  int32_t Dx, Dy, Across, Down;  // the neighbours as steps of -1 or 1
};

class Search {
 public:
  Search(const RgbView& picture, const HealArea& area) : picture_(picture), area_(area) {
    const HealSpot& spot = area.Spot;
    const int32_t reach = area.OuterReach();
    // The grid is judged on every thin-th pixel of the ring; refining, which must tell
    // neighbours a pixel apart, on every other pixel of those rows and columns at most.
    const int32_t thin = std::max(1, spot.Radius / 20), close = std::max(1, thin / 2);
    std::vector<RingPixel> closely, thinned;
    const ptrdiff_t stride = picture.Stride;
    for (int32_t dy = -reach; dy <= reach; ++dy)
      for (int32_t dx = -reach; dx <= reach; ++dx) {
        const int32_t x = spot.Cx + dx, y = spot.Cy + dy;
        if (x < 0 || y < 0 || x >= picture.Width || y >= picture.Height) continue;
        const bool inside = area.Inside(dx, dy), ring = area.InRing(dx, dy);
        if (!inside && !ring) continue;
        // The source must cover what the heal rewrites and the ring it is judged by, with
        // the neighbours that the grain is read from.
        Cover(dx, dy);
        if (!ring) {
          // Sixteen blocks need no more than a few dozen samples each.
          if (dx % (2 * thin) == 0 && dy % (2 * thin) == 0 && x + 1 < picture.Width && y + 1 < picture.Height) {
            Cover(dx + 1, dy + 1);
            const int32_t side = 2 * spot.Radius + 1;
            const int32_t bx = (dx + spot.Radius) * 4 / side, by = (dy + spot.Radius) * 4 / side;
            const uint8_t block = static_cast<uint8_t>(std::clamp(by, 0, 3) * 4 + std::clamp(bx, 0, 3));
            inside_.At.push_back(dy * stride + dx * 3);
            inside_.Block.push_back(block);
            ++inside_.Count[block];
          }
          continue;
        }
        // Round the flaw, the grain's neighbours must lie in the picture and outside the
        // flaw, whose pixels are never read.
        const auto away = [&](int32_t at, int32_t size, bool forwardInside, bool backInside) {
          if (at + 1 < size && !forwardInside) return 1;
          if (at > 0 && !backInside) return -1;
          return 0;
        };
        const int32_t across = away(x, picture.Width, area.Inside(dx + 1, dy), area.Inside(dx - 1, dy));
        const int32_t down = away(y, picture.Height, area.Inside(dx, dy + 1), area.Inside(dx, dy - 1));
        if (across == 0 || down == 0) continue;
        Cover(dx + across, dy + down);
        if (dx % close == 0 && dy % close == 0) closely.push_back({dx, dy, across, down});
        if (dx % thin == 0 && dy % thin == 0) thinned.push_back({dx, dy, across, down});
      }
    close_ = Sampled(closely);
    thinned_ = Sampled(thinned);
    close_.SectorSpread = SectorSpread(closely);
  }

  bool Empty() const { return close_.At.empty(); }

  bool Fits(const HealOffset& o) const {
    const HealSpot& spot = area_.Spot;
    const int32_t reach = TextureSourceReach(area_);
    const int32_t x = spot.Cx + o.Dx, y = spot.Cy + o.Dy;
    return area_.ClearOf(o) && std::abs(o.Dx) <= reach && std::abs(o.Dy) <= reach && x + minDx_ >= 0 &&
           y + minDy_ >= 0 && x + maxDx_ < picture_.Width && y + maxDy_ < picture_.Height;
  }

  // The whole judgement, and the ring's part of it alone.
  struct Judged {
    double Whole, Ring;
  };

  double Mismatch(const HealOffset& o, bool thinned) const { return Judge(o, thinned).Whole; }

  Judged Judge(const HealOffset& o, bool thinned) const {
    const RingSamples& ring = thinned ? thinned_ : close_;
    const uint8_t* base = picture_.Pixel(area_.Spot.Cx + o.Dx, area_.Spot.Cy + o.Dy);
    Sums sums;
    const size_t n = ring.At.size();
    for (size_t k = 0; k < n; ++k) {
      const uint8_t* p = base + ring.At[k];
      const float* dev = &ring.Dev[3 * k];
      for (int c = 0; c < 3; ++c) {
        const double s = p[c];
        sums.S[c] += s;
        sums.Squares += s * s;
        sums.Cross += dev[c] * s;
      }
      sums.Grain += FineContrast(p, ring.Across[k], ring.Down[k]);
    }
    const RingScore score = Score(ring, sums);
    // Where the ring's pattern lines up closely, its inside is taken on trust as the
    // pattern's continuation; where it lines up with nothing (fine random grain), the
    // inside's looks decide more.
    const double trust = std::clamp(2 * score.Correlation - 1, 0.0, 1.0);
    return {score.Mismatch + (1 - trust) * InsideStrays(base, sums, ring.At.size()), score.Mismatch};
  }

 private:
  void Cover(int32_t dx, int32_t dy) {
    minDx_ = std::min(minDx_, dx), maxDx_ = std::max(maxDx_, dx);
    minDy_ = std::min(minDy_, dy), maxDy_ = std::max(maxDy_, dy);
  }

  RingSamples Sampled(const std::vector<RingPixel>& pixels) const {
    RingSamples ring;
    const uint8_t* centre = picture_.Pixel(area_.Spot.Cx, area_.Spot.Cy);
    for (const RingPixel& pixel : pixels) {
      const ptrdiff_t at = static_cast<ptrdiff_t>(pixel.Dy) * picture_.Stride + pixel.Dx * 3;
      ring.At.push_back(at);
      ring.Across.push_back(pixel.Across * 3);
      ring.Down.push_back(pixel.Down * picture_.Stride);
      for (int c = 0; c < 3; ++c) {
        ring.Dev.push_back(centre[at + c]);
        ring.Mean[c] += centre[at + c];
      }
    }
    const size_t n = ring.At.size();
    if (n == 0) return ring;
    for (double& m : ring.Mean) m /= n;
    double squares = 0;
    for (size_t k = 0; k < n; ++k)
      for (int c = 0; c < 3; ++c) {
        float& d = ring.Dev[3 * k + c];
        d = static_cast<float>(d - ring.Mean[c]);
        squares += static_cast<double>(d) * d;
      }
    ring.Variance = squares / (3.0 * n);
    double grey = 0;
    for (size_t k = 0; k < n; ++k) {
      const double g = (ring.Dev[3 * k] + ring.Dev[3 * k + 1] + ring.Dev[3 * k + 2]) / 3.0;
      grey += g * g;
    }
    ring.GreyDeviation = std::sqrt(grey / n);
    for (size_t k = 0; k < n; ++k) ring.Grain += FineContrast(centre + ring.At[k], ring.Across[k], ring.Down[k]);
    ring.Grain /= n;
    return ring;
  }

  double SectorSpread(const std::vector<RingPixel>& pixels) const {
    std::array<double, 8> sums{};
    std::array<int32_t, 8> counts{};
    const uint8_t* centre = picture_.Pixel(area_.Spot.Cx, area_.Spot.Cy);
    for (const auto& [dx, dy, across, down] : pixels) {
      const int sector = std::clamp(static_cast<int>((std::atan2(dy, dx) / M_PI + 1) * 4), 0, 7);
      const uint8_t* p = centre + static_cast<ptrdiff_t>(dy) * picture_.Stride + dx * 3;
      sums[sector] += (p[0] + p[1] + p[2]) / 3.0;
      ++counts[sector];
    }
    return UnevenShade(sums, counts, SectorCentres);
  }

  // A ring can match well round an area that holds something else inside (a stain, a
  // stone, the edge of a shadow): the source's inside must have the grain the flaw's ring
  // has, about the source ring's own shade, and no more large-scale shading than the
  // flaw's ring shows. The same surface's patchiness differs somewhat between a ring and
  // its inside by chance alone; only what strays farther counts.
  double InsideStrays(const uint8_t* base, const Sums& ringSums, size_t ringCount) const {
    if (inside_.At.empty()) return 0;
    double sum = 0, squares = 0, fine = 0;
    std::array<double, InsideSamples::Blocks> blocks{};
    for (size_t k = 0; k < inside_.At.size(); ++k) {
      const uint8_t* p = base + inside_.At[k];
      const double g = (p[0] + p[1] + p[2]) / 3.0;
      sum += g;
      squares += g * g;
      fine += FineContrast(p, 3, picture_.Stride);
      blocks[inside_.Block[k]] += g;
    }
    const double n = static_cast<double>(inside_.At.size());
    const double mean = sum / n, deviation = std::sqrt(std::max(0.0, squares / n - mean * mean));
    const double ringMean = (ringSums.S[0] + ringSums.S[1] + ringSums.S[2]) / (3.0 * ringCount);
    const double grain = close_.GreyDeviation;
    const double strength = std::log((deviation + 1) / (grain + 1));
    const double texture = std::log((fine / n + 1) / (close_.Grain + 1));
    // The blend keeps the inside's shade against its own ring, so that difference is what
    // the healed spot will differ by from its surroundings.
    const double shift = (mean - ringMean) / (grain / 2 + 1);
    // Block means of pure grain still stray by the grain over the root of a block's size.
    const double floor = grain / std::sqrt(std::max(1.0, n / InsideSamples::Blocks)) + 0.5;
    const double patchy = std::max(
        0.0, std::log((UnevenShade(blocks, inside_.Count, BlockCentres) + floor) / (close_.SectorSpread + floor)) - 0.15);
    // A patch of another shade shows at once, even where the grain matches.
    return strength * strength + 4 * texture * texture + shift * shift + 4 * patchy * patchy;
  }

  struct RingScore {
    double Mismatch, Correlation;
  };

  static RingScore Score(const RingSamples& ring, const Sums& sums) {
    const double n = static_cast<double>(ring.At.size());
    double meanSquares = 0, colourGap = 0;
    for (int c = 0; c < 3; ++c) {
      meanSquares += sums.S[c] * sums.S[c] / n;
      const double gap = sums.S[c] / n - ring.Mean[c];
      colourGap += gap * gap;
    }
    const double variance = std::max(0.0, (sums.Squares - meanSquares) / (3 * n));
    const double covariance = sums.Cross / (3 * n);
    // A flat ring correlates with nothing.
    const double spread = std::sqrt(ring.Variance * variance);
    const double correlation = spread > 1e-9 ? covariance / spread : 0.0;
    const double strength = std::log((std::sqrt(variance) + 1) / (std::sqrt(ring.Variance) + 1));
    const double texture = std::log((sums.Grain / n + 1) / (ring.Grain + 1));
    // A grain a fifth weaker or stronger weighs as much as a tenth of correlation lost:
    // the eye sees the grain's strength before it sees its pattern.
    return {2 * (1 - correlation) + strength * strength + 4 * texture * texture +
                0.25 * colourGap / (3 * (ring.Variance + 4)),
            correlation};
  }

  const RgbView& picture_;
  HealArea area_;
  int32_t minDx_ = std::numeric_limits<int32_t>::max(), maxDx_ = std::numeric_limits<int32_t>::min();
  int32_t minDy_ = std::numeric_limits<int32_t>::max(), maxDy_ = std::numeric_limits<int32_t>::min();
  RingSamples close_, thinned_;
  InsideSamples inside_;
};

struct Scored {
  HealOffset Offset;
  double Mismatch = std::numeric_limits<double>::infinity();
};

// A pattern search from a grid point down to single pixels: the eight neighbours at one
// step's distance, moving to the best while it is better (a few moves at most), then at
// half the step.
Scored Refined(const Search& search, Scored start, int32_t step) {
  Scored best{start.Offset, search.Mismatch(start.Offset, false)};
  while (step > 1) {
    step = (step + 1) / 2;
    for (int32_t move = 0; move < 4; ++move) {
      const HealOffset from = best.Offset;
      for (int32_t ky = -1; ky <= 1; ++ky)
        for (int32_t kx = -1; kx <= 1; ++kx) {
          const HealOffset o{from.Dx + kx * step, from.Dy + ky * step};
          if ((kx == 0 && ky == 0) || !search.Fits(o)) continue;
          const double m = search.Mismatch(o, false);
          if (m < best.Mismatch) best = {o, m};
        }
      if (best.Offset == from) break;
    }
  }
  return best;
}

int32_t GridStep(const HealArea& area) { return std::max(1, area.Spot.Radius / 6); }

}  // namespace

int32_t TextureSourceReach(const HealArea& area) { return 4 * area.Spot.Radius + area.RingWidth; }

double RingMismatch(const RgbView& picture, const HealArea& area, const HealOffset& source) {
  const Search search(picture, area);
  if (search.Empty()) return std::numeric_limits<double>::infinity();
  return search.Mismatch(source, false);
}

std::optional<HealOffset> FindTextureSource(const RgbView& picture, const HealArea& area) {
  if (picture.Width <= 0 || picture.Height <= 0 || area.Spot.Radius < 1) return std::nullopt;
  const Search search(picture, area);
  if (search.Empty()) return std::nullopt;

  const int32_t step = GridStep(area), reach = TextureSourceReach(area) / step * step;
  std::vector<Scored> grid;
  for (int32_t dy = -reach; dy <= reach; dy += step)
    for (int32_t dx = -reach; dx <= reach; dx += step)
      if (search.Fits({dx, dy})) grid.push_back({{dx, dy}});
  if (grid.empty()) return std::nullopt;

  std::vector<double> ringOnly(grid.size());
  const size_t parts = CoreParts(8);
  RunInParts(parts, [&](size_t part) {
    for (size_t i = part; i < grid.size(); i += parts) {
      const Search::Judged judged = search.Judge(grid[i].Offset, true);
      grid[i].Mismatch = judged.Whole;
      ringOnly[i] = judged.Ring;
    }
  });

  // The best few by the whole judgement and the best few by the ring alone, none a
  // neighbour of a better one (a single good spot fills the first places of the grid with
  // its neighbours otherwise). A grid point a few pixels from a true continuation of the
  // flaw's surroundings shows it by its ring, while its inside, off by those pixels, may
  // look no better than a stranger's; refined to the pixel it wins on both.
  std::vector<Scored> leads;
  constexpr size_t Leads = 4;
  const auto pick = [&](const auto& by) {
    std::vector<size_t> order(grid.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return by(a) < by(b); });
    size_t taken = 0;
    for (const size_t i : order) {
      const Scored& s = grid[i];
      const bool near = std::any_of(leads.begin(), leads.end(), [&](const Scored& l) {
        return std::max(std::abs(l.Offset.Dx - s.Offset.Dx), std::abs(l.Offset.Dy - s.Offset.Dy)) <= 2 * step;
      });
      if (near) continue;
      leads.push_back(s);
      if (++taken == Leads) break;
    }
  };
  pick([&](size_t i) { return grid[i].Mismatch; });
  pick([&](size_t i) { return ringOnly[i]; });
  const size_t refining = std::min(leads.size(), CoreParts(2 * Leads));
  RunInParts(refining, [&](size_t part) {
    for (size_t i = part; i < leads.size(); i += refining) leads[i] = Refined(search, leads[i], step);
  });
  return std::min_element(leads.begin(), leads.end(),
                          [](const Scored& a, const Scored& b) { return a.Mismatch < b.Mismatch; })
      ->Offset;
}
