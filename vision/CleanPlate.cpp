#include "CleanPlate.h"

#include <opencv2/core/utility.hpp>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <vector>

namespace vision {

namespace {

enum Kind : uint8_t {
  Known = 0,    // the scene: a source, never written
  Target = 1,   // to invent
  Ignored = 2,  // inside the hole but never uncovered: neither read nor written
};

// Patches are 7 x 7: small enough for the window grid of a wall, large enough to tell
// bricks from tarmac.
constexpr int32_t PatchRadius = 3, PatchSide = 2 * PatchRadius + 1;

// Rows of one level handled by one task. Fixed, so that the bands, and with them every
// result, do not depend on how many threads there are.
constexpr int32_t BandRows = 8;

// Runs `work(band, first, last)` over bands of rows, on as many threads as there are when
// the rows hold enough pixels to be worth it.
template <typename Work>
void ForBands(int32_t rows, int32_t width, const Work& work) {
  const int32_t bands = (rows + BandRows - 1) / BandRows;
  const auto run = [&](const cv::Range& range) {
    for (int32_t band = range.start; band < range.end; ++band)
      work(band, band * BandRows, std::min(rows, (band + 1) * BandRows));
  };
  if (static_cast<int64_t>(rows) * width < 128 * 128) run(cv::Range(0, bands));
  else cv::parallel_for_(cv::Range(0, bands), run);
}

uint64_t Mix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// Draws for one pixel in one pass, the same whichever thread makes them.
class Draws {
 public:
  Draws(uint64_t level, uint64_t pass, uint64_t pixel) : state_(Mix((level << 56) ^ (pass << 40) ^ pixel)) {}
  // Uniform in -radius .. radius.
  int32_t Within(int32_t radius) {
    return static_cast<int32_t>(Next() % static_cast<uint64_t>(2 * radius + 1)) - radius;
  }
  uint64_t Next() { return state_ = Mix(state_); }

 private:
  uint64_t state_;
};

// The sum of squared differences of the bytes of one patch row (seven pixels, 28 bytes).
// Vectors of eight: the differences are squared in 16 bits, where 255 squared still fits.
// Reads the four bytes after the row too, and leaves them out.
inline int32_t RowSquares(const uint8_t* a, const uint8_t* b) {
  typedef uint8_t Bytes __attribute__((vector_size(8)));
  typedef uint16_t Words __attribute__((vector_size(16)));
  typedef uint32_t Sums __attribute__((vector_size(32)));
  static_assert(PatchSide * 4 == 28, "a patch row is three and a half vectors");
  Sums total = {};
  for (int32_t k = 0; k < 32; k += 8) {
    Bytes x, y;
    std::memcpy(&x, a + k, 8);
    std::memcpy(&y, b + k, 8);
    const Words p = __builtin_convertvector(x, Words), q = __builtin_convertvector(y, Words);
    const Words larger = reinterpret_cast<Words>(p > q);
    Words d = ((p - q) & larger) | ((q - p) & ~larger);
    if (k == 24) d &= Words{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0, 0, 0, 0};
    total += __builtin_convertvector(d * d, Sums);
  }
  return static_cast<int32_t>(total[0] + total[1] + total[2] + total[3] + total[4] + total[5] + total[6] + total[7]);
}

// One level of the pyramid. Every per-pixel map is padded by the patch radius on each
// side, so that a patch around any pixel of the picture can be read without bounds
// checks; padding is never a source and never counts in a distance.
struct Level {
  int32_t w = 0, h = 0, r = 0;
  int32_t pw = 0, ph = 0;
  std::vector<uint8_t> colour;  // 4 bytes a pixel: red, green, blue, 0
  std::vector<uint8_t> kind;    // Kind; padding is Ignored
  std::vector<uint8_t> care;    // 1 where a pixel counts in a patch distance
  std::vector<uint8_t> source;  // 1 where the patch around the pixel is all scene
  std::vector<uint8_t> centre;  // 1 where the patch around the pixel is matched
  std::vector<uint8_t> whole;   // 1 where every pixel of the patch around it counts
  std::vector<int32_t> match;   // for centres: the source pixel their patch copies
  std::vector<int32_t> sources;  // every source pixel, in order
  size_t targets = 0;
  double penaltyAcross = 0, penaltyUpDown = 0;  // per squared pixel of distance

  void Size(int32_t width, int32_t height) {
    w = width, h = height, r = PatchRadius;
    pw = w + 2 * r, ph = h + 2 * r;
    // A patch row is read eight pixels at a time: one pixel to spare after the last row.
    colour.assign((static_cast<size_t>(pw) * ph + 1) * 4, 0);
    kind.assign(static_cast<size_t>(pw) * ph, Ignored);
  }
  int32_t Index(int32_t x, int32_t y) const { return (y + r) * pw + (x + r); }
  int32_t X(int32_t index) const { return index % pw - r; }
  int32_t Y(int32_t index) const { return index / pw - r; }
  uint8_t* Colour(int32_t index) { return colour.data() + static_cast<size_t>(index) * 4; }
  const uint8_t* Colour(int32_t index) const { return colour.data() + static_cast<size_t>(index) * 4; }
  uint8_t KindAt(int32_t x, int32_t y) const { return kind[Index(x, y)]; }
  const uint8_t* ColourAt(int32_t x, int32_t y) const { return Colour(Index(x, y)); }

  // From `kind`: what counts, which patches are sources and which are matched.
  void Classify() {
    care.assign(kind.size(), 0);
    source.assign(kind.size(), 0);
    centre.assign(kind.size(), 0);
    whole.assign(kind.size(), 0);
    targets = 0;
    for (size_t i = 0; i < kind.size(); ++i) {
      care[i] = kind[i] != Ignored;
      targets += kind[i] == Target;
    }
    // Sums over the picture of "not scene", of "to invent" and of "ignored", so that any
    // window's count is four reads.
    const int32_t sw = w + 1;
    std::vector<int32_t> notScene(static_cast<size_t>(sw) * (h + 1), 0), invent(notScene.size(), 0),
        ignored(notScene.size(), 0);
    for (int32_t y = 0; y < h; ++y) {
      int32_t rowNot = 0, rowInvent = 0, rowIgnored = 0;
      for (int32_t x = 0; x < w; ++x) {
        const uint8_t k = kind[Index(x, y)];
        rowNot += k != Known;
        rowInvent += k == Target;
        rowIgnored += k == Ignored;
        notScene[(y + 1) * sw + x + 1] = notScene[y * sw + x + 1] + rowNot;
        invent[(y + 1) * sw + x + 1] = invent[y * sw + x + 1] + rowInvent;
        ignored[(y + 1) * sw + x + 1] = ignored[y * sw + x + 1] + rowIgnored;
      }
    }
    const auto count = [&](const std::vector<int32_t>& sums, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
      x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, w), y1 = std::min(y1, h);
      return sums[y1 * sw + x1] - sums[y0 * sw + x1] - sums[y1 * sw + x0] + sums[y0 * sw + x0];
    };
    std::vector<std::vector<int32_t>> bandSources(static_cast<size_t>((h + BandRows - 1) / BandRows));
    ForBands(h, w, [&](int32_t band, int32_t first, int32_t last) {
      for (int32_t y = first; y < last; ++y)
        for (int32_t x = 0; x < w; ++x) {
          const int32_t i = Index(x, y);
          if (x >= r && y >= r && x < w - r && y < h - r &&
              count(notScene, x - r, y - r, x + r + 1, y + r + 1) == 0) {
            source[i] = 1;
            bandSources[band].push_back(i);
          }
          // Patches that overlap what is invented, centred on it or on the scene beside
          // it: the latter tie the invented pixels to the edge of the hole.
          if (kind[i] != Ignored && count(invent, x - r, y - r, x + r + 1, y + r + 1) > 0) centre[i] = 1;
          whole[i] = x >= r && y >= r && x < w - r && y < h - r &&
                     count(ignored, x - r, y - r, x + r + 1, y + r + 1) == 0;
        }
    });
    sources.clear();
    for (const std::vector<int32_t>& band : bandSources) sources.insert(sources.end(), band.begin(), band.end());
  }

  void SetPenalty(const PlateOptions& options) {
    // 15 levels in each of three channels over every pixel of a patch.
    const double side = 2 * r + 1, atReach = 3.0 * 15 * 15 * side * side;
    const double across = options.reachAcross * std::max(w, h), upDown = options.reachUpDown * std::max(w, h);
    penaltyAcross = across > 0 ? atReach / (across * across) : 0;
    penaltyUpDown = upDown > 0 ? atReach / (upDown * upDown) : 0;
  }
  int32_t Penalty(int32_t at, int32_t from) const {
    const double dx = X(at) - X(from), dy = Y(at) - Y(from);
    return static_cast<int32_t>(std::min(penaltyAcross * dx * dx + penaltyUpDown * dy * dy, double{INT_MAX / 2}));
  }

  // The far-source penalty plus the sum of squared colour differences between the patch
  // around `at` and the one around the source `from`, over the pixels `counts` marks;
  // stops once it reaches `bound`.
  int32_t Distance(const uint8_t* counts, int32_t at, int32_t from, int32_t bound) const {
    const int32_t topLeft = PatchRadius * pw + PatchRadius;
    const uint8_t* a = Colour(at - topLeft);
    const uint8_t* b = Colour(from - topLeft);
    const uint8_t* c = counts + (at - topLeft);
    const size_t rowBytes = static_cast<size_t>(pw) * 4;
    int32_t sum = Penalty(at, from);
    for (int32_t dy = 0; dy < PatchSide; ++dy) {
      for (int32_t dx = 0; dx < PatchSide; ++dx) {
        const int32_t d0 = a[4 * dx] - b[4 * dx], d1 = a[4 * dx + 1] - b[4 * dx + 1], d2 = a[4 * dx + 2] - b[4 * dx + 2];
        sum += c[dx] * (d0 * d0 + d1 * d1 + d2 * d2);
      }
      if (sum >= bound) return sum;
      a += rowBytes, b += rowBytes, c += pw;
    }
    return sum;
  }
  // The same where every pixel of the patch counts: whole rows of bytes (the fourth byte
  // of every pixel is 0 on both sides), eight at a time.
  int32_t WholeDistance(int32_t at, int32_t from, int32_t bound) const {
    const int32_t topLeft = PatchRadius * pw + PatchRadius;
    const uint8_t* a = Colour(at - topLeft);
    const uint8_t* b = Colour(from - topLeft);
    const size_t rowBytes = static_cast<size_t>(pw) * 4;
    int32_t sum = Penalty(at, from);
    for (int32_t dy = 0; dy < PatchSide; ++dy) {
      sum += RowSquares(a, b);
      if (sum >= bound) return sum;
      a += rowBytes, b += rowBytes;
    }
    return sum;
  }
  int32_t SearchDistance(int32_t at, int32_t from, int32_t bound) const {
    return whole[at] ? WholeDistance(at, from, bound) : Distance(care.data(), at, from, bound);
  }

  int32_t ClampSourceX(int32_t x) const { return std::clamp(x, r, w - r - 1); }
  int32_t ClampSourceY(int32_t y) const { return std::clamp(y, r, h - r - 1); }
  // A source near `around`, at most `radius` away in each direction.
  int32_t SourceNear(int32_t around, int32_t radius, Draws& draws) const {
    const int32_t x = ClampSourceX(X(around) + draws.Within(radius));
    return Index(x, ClampSourceY(Y(around) + draws.Within(radius)));
  }
  int32_t RandomSource(Draws& draws) const { return sources[static_cast<size_t>(draws.Next() % sources.size())]; }
};

// The picture itself, at full size: its colours are read where they are, only which
// pixels are invented or ignored is kept.
struct Finest {
  RgbaPicture picture;
  std::vector<uint8_t> kind;  // width * height, row-major, unpadded
  size_t targets = 0;

  int32_t w() const { return picture.width; }
  int32_t h() const { return picture.height; }
  uint8_t KindAt(int32_t x, int32_t y) const { return kind[static_cast<size_t>(y) * picture.width + x]; }
  const uint8_t* ColourAt(int32_t x, int32_t y) const { return picture.pixels + y * picture.stride + 4 * x; }
};

void ClassifyFinest(const PlateRequest& request, Finest& finest) {
  const RgbaPicture& picture = request.picture;
  finest.picture = picture;
  finest.kind.assign(static_cast<size_t>(picture.width) * picture.height, Known);
  // Columns are independent: stripes of them side by side, each counting down its rows
  // the rows from the last scene pixel above.
  constexpr int32_t Stripe = 64;
  std::vector<size_t> targets(static_cast<size_t>((picture.width + Stripe - 1) / Stripe), 0);
  cv::parallel_for_(cv::Range(0, static_cast<int>(targets.size())), [&](const cv::Range& range) {
    std::vector<int32_t> rowsSinceScene(Stripe);
    for (int32_t stripe = range.start; stripe < range.end; ++stripe) {
      const int32_t x0 = stripe * Stripe, x1 = std::min(picture.width, x0 + Stripe);
      std::fill(rowsSinceScene.begin(), rowsSinceScene.end(), 0);
      for (int32_t y = 0; y < picture.height; ++y) {
        const uint8_t* hole = request.hole + static_cast<size_t>(y) * picture.width;
        uint8_t* kind = finest.kind.data() + static_cast<size_t>(y) * picture.width;
        for (int32_t x = x0; x < x1; ++x) {
          int32_t& since = rowsSinceScene[x - x0];
          if (hole[x] == 0) {
            since = 0;
            continue;
          }
          // Counting stops once past reach, so it cannot overflow down a tall hole.
          if (since <= request.reach) ++since;
          const bool reached = request.reach < 0 || since <= request.reach;
          kind[x] = reached ? Target : Ignored;
          targets[stripe] += reached;
        }
      }
    }
  });
  for (size_t count : targets) finest.targets += count;
}

// The finest level as one to search, when it is the only one.
void Pad(const Finest& finest, Level& level) {
  level.Size(finest.w(), finest.h());
  for (int32_t y = 0; y < finest.h(); ++y)
    for (int32_t x = 0; x < finest.w(); ++x) {
      const int32_t i = level.Index(x, y);
      level.kind[i] = finest.KindAt(x, y);
      if (level.kind[i] == Known) std::memcpy(level.Colour(i), finest.ColourAt(x, y), 3);
    }
}

// Half the size: a pixel is scene only if all it covers is, then with their mean colour.
template <typename Fine>
void Halve(const Fine& fine, int32_t fineW, int32_t fineH, Level& coarse) {
  coarse.Size((fineW + 1) / 2, (fineH + 1) / 2);
  ForBands(coarse.h, coarse.w, [&](int32_t, int32_t first, int32_t last) {
    for (int32_t y = first; y < last; ++y)
      for (int32_t x = 0; x < coarse.w; ++x) {
        int32_t sum[3] = {0, 0, 0}, n = 0;
        bool scene = true, invent = false;
        for (int32_t j = 0; j < 2; ++j)
          for (int32_t i = 0; i < 2; ++i) {
            const int32_t fx = 2 * x + i, fy = 2 * y + j;
            if (fx >= fineW || fy >= fineH) continue;
            const uint8_t k = fine.KindAt(fx, fy);
            scene = scene && k == Known;
            invent = invent || k == Target;
            const uint8_t* c = fine.ColourAt(fx, fy);
            sum[0] += c[0], sum[1] += c[1], sum[2] += c[2];
            ++n;
          }
        const int32_t at = coarse.Index(x, y);
        coarse.kind[at] = scene ? Known : invent ? Target : Ignored;
        if (scene)
          for (int c = 0; c < 3; ++c) coarse.Colour(at)[c] = static_cast<uint8_t>((sum[c] + n / 2) / n);
      }
  });
}

// The coarsest level's first guess, grown into the hole ring by ring from its edge: each
// pixel takes the centre of the source patch that best fits what is already there (the
// scene and the rings before), so the scene beside each part of the hole decides what
// continues into it. Centres on the scene are matched first, against the scene alone.
void GrowInward(Level& level, uint64_t levelNumber) {
  std::vector<uint8_t> done(level.kind.size(), 0);
  for (size_t i = 0; i < done.size(); ++i) done[i] = level.kind[i] == Known;
  level.match.assign(level.kind.size(), -1);
  const auto matchOne = [&](int32_t i, uint64_t pass) {
    int32_t best = -1, bestCost = INT_MAX;
    const auto consider = [&](int32_t candidate) {
      if (candidate == best || !level.source[candidate]) return;
      const int32_t cost = level.Distance(done.data(), i, candidate, bestCost);
      if (cost < bestCost) best = candidate, bestCost = cost;
    };
    // What the pixels around found, shifted to this one: grown pieces stay whole.
    for (int32_t dy = -1; dy <= 1; ++dy)
      for (int32_t dx = -1; dx <= 1; ++dx) {
        const int32_t delta = dy * level.pw + dx;
        if (delta != 0 && level.match[i + delta] >= 0) consider(level.match[i + delta] - delta);
      }
    Draws draws(levelNumber, pass, static_cast<uint64_t>(i));
    for (int32_t k = 0; k < 48; ++k) consider(level.RandomSource(draws));
    for (int32_t radius = 4; radius >= 1; radius /= 2)
      for (int32_t k = 0; k < 2; ++k) consider(level.SourceNear(best, radius, draws));
    level.match[i] = best;
  };
  for (int32_t i = 0; i < static_cast<int32_t>(level.kind.size()); ++i)
    if (level.centre[i] && level.kind[i] == Known) matchOne(i, 1);
  std::vector<int32_t> ring;
  for (uint64_t pass = 2;; ++pass) {
    ring.clear();
    for (int32_t y = 0; y < level.h; ++y)
      for (int32_t x = 0; x < level.w; ++x) {
        const int32_t i = level.Index(x, y);
        if (done[i] || level.kind[i] != Target) continue;
        bool edge = false;
        for (int32_t dy = -1; dy <= 1 && !edge; ++dy)
          for (int32_t dx = -1; dx <= 1 && !edge; ++dx) edge = done[i + dy * level.pw + dx] != 0;
        if (edge) ring.push_back(i);
      }
    if (ring.empty()) break;
    for (int32_t i : ring) {
      matchOne(i, pass);
      std::memcpy(level.Colour(i), level.Colour(level.match[i]), 3);
    }
    for (int32_t i : ring) done[i] = 1;
  }
  // What no ring reached (cut off by ignored pixels) starts from anywhere.
  for (int32_t i = 0; i < static_cast<int32_t>(level.kind.size()); ++i)
    if (level.centre[i] && level.match[i] < 0) {
      Draws draws(levelNumber, 0, static_cast<uint64_t>(i));
      level.match[i] = level.RandomSource(draws);
      if (level.kind[i] == Target) std::memcpy(level.Colour(i), level.Colour(level.match[i]), 3);
    }
}

// Each centre keeps the coarse match of the pixel it lies in (or of one beside it),
// scaled up.
void MatchesFromCoarser(const Level& coarse, Level& fine, uint64_t levelNumber) {
  fine.match.assign(fine.kind.size(), -1);
  ForBands(fine.h, fine.w, [&](int32_t, int32_t first, int32_t last) {
    for (int32_t y = first; y < last; ++y)
      for (int32_t x = 0; x < fine.w; ++x) {
        const int32_t i = fine.Index(x, y);
        if (!fine.centre[i]) continue;
        int32_t found = -1;
        const int32_t cx = std::min(x / 2, coarse.w - 1), cy = std::min(y / 2, coarse.h - 1);
        for (int32_t ring = 0; ring <= 1 && found < 0; ++ring)
          for (int32_t dy = -ring; dy <= ring && found < 0; ++dy)
            for (int32_t dx = -ring; dx <= ring && found < 0; ++dx) {
              const int32_t nx = cx + dx, ny = cy + dy;
              if (nx < 0 || ny < 0 || nx >= coarse.w || ny >= coarse.h) continue;
              const int32_t c = coarse.Index(nx, ny);
              if (!coarse.centre[c]) continue;
              // Where the coarse pixel's match lies at this level, shifted as this pixel
              // lies from the coarse pixel's corner.
              const int32_t sx = 2 * coarse.X(coarse.match[c]) + (x - 2 * nx);
              const int32_t sy = 2 * coarse.Y(coarse.match[c]) + (y - 2 * ny);
              const int32_t s = fine.Index(fine.ClampSourceX(sx), fine.ClampSourceY(sy));
              if (fine.source[s]) found = s;
            }
        if (found < 0) {
          Draws draws(levelNumber, 0, static_cast<uint64_t>(i));
          found = fine.RandomSource(draws);
        }
        fine.match[i] = found;
      }
  });
}

// One sweep of PatchMatch: every centre tries what its neighbours found (shifted by one)
// and random places ever closer around its own best. Neighbours in another band are read
// as they were before the sweep.
void Search(Level& level, uint64_t levelNumber, uint64_t pass, bool forward, int32_t widest) {
  const std::vector<int32_t> before = level.match;
  const int32_t step = forward ? 1 : -1;
  ForBands(level.h, level.w, [&](int32_t, int32_t first, int32_t last) {
    const int32_t ownBegin = level.Index(0, first) - level.r, ownEnd = level.Index(0, last) - level.r;
    const auto neighbour = [&](int32_t j) { return j >= ownBegin && j < ownEnd ? level.match[j] : before[j]; };
    for (int32_t row = 0; row < last - first; ++row) {
      const int32_t y = forward ? first + row : last - 1 - row;
      for (int32_t col = 0; col < level.w; ++col) {
        const int32_t i = level.Index(forward ? col : level.w - 1 - col, y);
        if (!level.centre[i]) continue;
        int32_t best = level.match[i];
        int32_t bestCost = level.SearchDistance(i, best, INT_MAX);
        const auto consider = [&](int32_t candidate) {
          if (candidate == best || !level.source[candidate]) return;
          const int32_t cost = level.SearchDistance(i, candidate, bestCost);
          if (cost < bestCost) best = candidate, bestCost = cost;
        };
        for (const int32_t delta : {step, step * level.pw}) {
          const int32_t j = i - delta;
          if (level.centre[j]) consider(neighbour(j) + delta);
        }
        Draws draws(levelNumber, pass, static_cast<uint64_t>(i));
        for (int32_t radius = widest; radius >= 1; radius /= 2) consider(level.SourceNear(best, radius, draws));
        level.match[i] = best;
      }
    }
  });
}

// Every invented pixel takes, of the colours the patches over it copy there, the one
// nearest their mean: a plain mean would blur the texture, and blurred patches would
// then match only the smoothest parts of the scene. Only scene pixels are read, so the
// pixels can be written in place.
void Rebuild(Level& level) {
  const int32_t r = level.r;
  ForBands(level.h, level.w, [&](int32_t, int32_t first, int32_t last) {
    const uint8_t* votes[PatchSide * PatchSide];
    for (int32_t y = first; y < last; ++y)
      for (int32_t x = 0; x < level.w; ++x) {
        const int32_t q = level.Index(x, y);
        if (level.kind[q] != Target) continue;
        int32_t sum[3] = {0, 0, 0}, n = 0;
        for (int32_t dy = -r; dy <= r; ++dy)
          for (int32_t dx = -r; dx <= r; ++dx) {
            const int32_t p = q - dy * level.pw - dx;
            if (!level.centre[p]) continue;
            const uint8_t* c = level.Colour(level.match[p] + dy * level.pw + dx);
            sum[0] += c[0], sum[1] += c[1], sum[2] += c[2];
            votes[n++] = c;
          }
        if (n == 0) continue;
        const uint8_t* pick = votes[0];
        int32_t nearest = INT_MAX;
        for (int32_t k = 0; k < n; ++k) {
          // n times the difference from the mean, so that no division is needed.
          const uint8_t* c = votes[k];
          const int32_t e0 = c[0] * n - sum[0], e1 = c[1] * n - sum[1], e2 = c[2] * n - sum[2];
          const int32_t d = e0 * e0 + e1 * e1 + e2 * e2;
          if (d < nearest) nearest = d, pick = c;
        }
        std::memcpy(level.Colour(q), pick, 3);
      }
  });
}

// Rounds of search, each followed by a rebuild for the next, unless it is the last of the
// finest level: the picture is copied from its matches, not from its colours.
void Refine(Level& level, uint64_t levelNumber, int32_t rounds, int32_t widest, bool rebuildAfterLast) {
  for (int32_t round = 0; round < rounds; ++round) {
    Search(level, levelNumber, static_cast<uint64_t>(round) + 1, round % 2 == 0, widest);
    if (round + 1 < rounds || rebuildAfterLast) Rebuild(level);
  }
}

// The picture's invented pixels, each copied from where the matches of the pixels around
// it point (the offsets of `matched`, the finest level searched, at 1 << `shift` times its
// size): crisp where they agree, a mean of few where two patches meet.
void Copy(const Finest& full, const Level& matched, int32_t shift, const RgbaCanvas& plate) {
  // Each matched pixel's offset, scaled to the picture; None where it has no match.
  constexpr int32_t None = INT32_MIN;
  const int32_t w = full.w(), h = full.h();
  std::vector<int32_t> offsetX(static_cast<size_t>(matched.w) * matched.h, None), offsetY(offsetX.size(), 0);
  ForBands(matched.h, matched.w, [&](int32_t, int32_t first, int32_t last) {
    for (int32_t y = first; y < last; ++y)
      for (int32_t x = 0; x < matched.w; ++x) {
        const int32_t m = matched.Index(x, y);
        if (!matched.centre[m]) continue;
        offsetX[static_cast<size_t>(y) * matched.w + x] = (matched.X(matched.match[m]) - x) << shift;
        offsetY[static_cast<size_t>(y) * matched.w + x] = (matched.Y(matched.match[m]) - y) << shift;
      }
  });
  // Where a matched pixel and the eight around it agree, every picture pixel it covers
  // copies one pixel nine times over: a single read gives the same.
  std::vector<uint8_t> agreed(offsetX.size(), 0);
  ForBands(matched.h, matched.w, [&](int32_t, int32_t first, int32_t last) {
    for (int32_t y = std::max(first, 1); y < std::min(last, matched.h - 1); ++y)
      for (int32_t x = 1; x < matched.w - 1; ++x) {
        const size_t m = static_cast<size_t>(y) * matched.w + x;
        if (offsetX[m] == None) continue;
        bool same = true;
        for (int32_t dy = -1; dy <= 1 && same; ++dy)
          for (int32_t dx = -1; dx <= 1 && same; ++dx) {
            const size_t n = m + static_cast<ptrdiff_t>(dy) * matched.w + dx;
            same = offsetX[n] == offsetX[m] && offsetY[n] == offsetY[m];
          }
        agreed[m] = same;
      }
  });
  ForBands(h, w, [&](int32_t, int32_t first, int32_t last) {
    for (int32_t y = first; y < last; ++y) {
      uint8_t* out = plate.pixels + y * plate.stride;
      for (int32_t x = 0; x < w; ++x) {
        if (full.KindAt(x, y) != Target) continue;
        uint8_t* p = out + 4 * x;
        p[3] = 255;
        const size_t own = static_cast<size_t>(std::min(y >> shift, matched.h - 1)) * matched.w +
                           std::min(x >> shift, matched.w - 1);
        if (agreed[own]) {
          const int32_t sx = x + offsetX[own], sy = y + offsetY[own];
          if (sx >= 0 && sy >= 0 && sx < w && sy < h && full.KindAt(sx, sy) == Known) {
            std::memcpy(p, full.ColourAt(sx, sy), 3);
            continue;
          }
        }
        int32_t sum[3] = {0, 0, 0}, n = 0;
        for (int32_t ny = std::max(y - 1, 0); ny <= std::min(y + 1, h - 1); ++ny)
          for (int32_t nx = std::max(x - 1, 0); nx <= std::min(x + 1, w - 1); ++nx) {
            const size_t m = static_cast<size_t>(std::min(ny >> shift, matched.h - 1)) * matched.w +
                             std::min(nx >> shift, matched.w - 1);
            if (offsetX[m] == None) continue;
            const int32_t sx = x + offsetX[m], sy = y + offsetY[m];
            if (sx < 0 || sy < 0 || sx >= w || sy >= h || full.KindAt(sx, sy) != Known) continue;
            const uint8_t* c = full.ColourAt(sx, sy);
            sum[0] += c[0], sum[1] += c[1], sum[2] += c[2];
            ++n;
          }
        if (n == 0) {
          // Nothing around points at the scene: the matched level's own guess.
          std::memcpy(p, matched.ColourAt(std::min(x >> shift, matched.w - 1), std::min(y >> shift, matched.h - 1)), 3);
        } else {
          for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>((sum[c] + n / 2) / n);
        }
      }
    }
  });
}

void Clear(const RgbaCanvas& plate) {
  for (int32_t y = 0; y < plate.height; ++y)
    std::memset(plate.pixels + y * plate.stride, 0, static_cast<size_t>(plate.width) * 4);
}

// A level worth searching has enough scene to copy from and something to invent.
bool WorthSearching(const Level& level) { return level.sources.size() >= 16 && level.targets > 0; }

}  // namespace

bool FillBehind(const PlateRequest& request, const RgbaCanvas& plate, const PlateOptions& options) {
  const RgbaPicture& picture = request.picture;
  if (plate.pixels == nullptr || plate.width <= 0 || plate.height <= 0) return false;
  Clear(plate);
  if (picture.width <= 0 || picture.height <= 0 || picture.pixels == nullptr || request.hole == nullptr ||
      plate.width != picture.width || plate.height != picture.height)
    return false;
  Finest full;
  ClassifyFinest(request, full);
  if (full.targets == 0) return false;
  // Halved again and again down to the coarsest size: pyramid[k] is halved k + 1 times.
  std::vector<std::unique_ptr<Level>> pyramid;
  for (int32_t side = std::max(full.w(), full.h()); side > options.coarsestSide;) {
    auto coarser = std::make_unique<Level>();
    if (pyramid.empty()) Halve(full, full.w(), full.h(), *coarser);
    else Halve(*pyramid.back(), pyramid.back()->w, pyramid.back()->h, *coarser);
    side = std::max(coarser->w, coarser->h);
    pyramid.push_back(std::move(coarser));
  }
  // The finest level searched is a quarter of the picture's size: the picture is copied
  // from its matches at full resolution anyway, and searching at half the size costs four
  // times as much for a picture no one tells apart. One with too little scene left to
  // copy from gives way to a finer one, the last resort being the picture itself.
  int32_t first = std::min<int32_t>(1, static_cast<int32_t>(pyramid.size()) - 1);
  while (first >= 0) {
    pyramid[first]->Classify();
    if (WorthSearching(*pyramid[first])) break;
    --first;
  }
  int32_t shift = first + 1;
  if (first < 0) {
    auto own = std::make_unique<Level>();
    Pad(full, *own);
    own->Classify();
    if (own->sources.empty()) return false;
    pyramid.clear();
    pyramid.push_back(std::move(own));
    first = 0, shift = 0;
  }
  // Coarser levels are searched first, as long as they have scene enough.
  int32_t last = first;
  while (last + 1 < static_cast<int32_t>(pyramid.size())) {
    pyramid[last + 1]->Classify();
    if (!WorthSearching(*pyramid[last + 1])) break;
    ++last;
  }
  pyramid.resize(static_cast<size_t>(last) + 1);
  for (int32_t l = first; l <= last; ++l) pyramid[l]->SetPenalty(options);

  Level& top = *pyramid[last];
  GrowInward(top, static_cast<uint64_t>(last));
  Refine(top, static_cast<uint64_t>(last), options.coarseRounds, std::max(top.w, top.h), last > first);
  for (int32_t l = last - 1; l >= first; --l) {
    Level& level = *pyramid[l];
    MatchesFromCoarser(*pyramid[l + 1], level, static_cast<uint64_t>(l));
    Rebuild(level);
    // The coarser match is close: only its neighbourhood is searched.
    Refine(level, static_cast<uint64_t>(l), l == first ? options.finestRounds : options.fineRounds, 8, l > first);
  }
  Copy(full, *pyramid[first], shift, plate);
  return true;
}

}  // namespace vision
