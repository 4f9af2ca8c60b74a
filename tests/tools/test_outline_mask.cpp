// The outline's scratch work: even-odd edges, the in-place softening and its fast form.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "FeatherScratchReference.h"
#include "OutlineMask.h"

namespace {

using outline::ScratchSide;

struct Scratch {
  std::vector<uint8_t> bytes = std::vector<uint8_t>(outline::ScratchBytes, 0);
  uint8_t* data() { return bytes.data(); }
  uint8_t& at(int32_t x, int32_t y) { return bytes[static_cast<size_t>(y) * ScratchSide + x]; }

  // The top-left width x height corner, '#' for 255, '.' for 0, '?' otherwise.
  std::vector<std::string> Picture(int32_t width, int32_t height) {
    std::vector<std::string> rows;
    for (int32_t y = 0; y < height; ++y) {
      std::string row;
      for (int32_t x = 0; x < width; ++x) row += at(x, y) == 255 ? '#' : at(x, y) == 0 ? '.' : '?';
      rows.push_back(row);
    }
    return rows;
  }
};

struct Point {
  int32_t x, y;
};

void Polygon(Scratch& scratch, const std::vector<Point>& points) {
  for (size_t i = 0; i < points.size(); ++i) {
    const Point a = points[i], b = points[(i + 1) % points.size()];
    outline::RasteriseEdge(scratch.data(), a.x, a.y, b.x, b.y);
  }
}

TEST(RasteriseEdge, FillsClosedPolygonsEvenOddAndHalfOpen) {
  struct Case {
    const char* name;
    std::vector<Point> points;
    std::vector<std::string> expected;  // 7 x 7
  };
  const std::vector<Case> cases = {
      {"right triangle: rows 1..4, the lower vertex row excluded",
       {{1, 1}, {5, 1}, {1, 5}},
       {".......", ".####..", ".###...", ".##....", ".#.....", ".......", "......."}},
      {"the same triangle listed the other way round",
       {{1, 5}, {5, 1}, {1, 1}},
       {".......", ".####..", ".###...", ".##....", ".#.....", ".......", "......."}},
      {"square: a shared vertex is counted once",
       {{2, 1}, {5, 1}, {5, 4}, {2, 4}},
       {".......", "..###..", "..###..", "..###..", ".......", ".......", "......."}},
      {"bow tie: the crossing parts are both inside, even-odd",
       {{0, 0}, {6, 6}, {6, 0}, {0, 6}},
       {".......", "#....#.", "##..##.", "######.", "##..##.", "#....#.", "......."}},
      {"two points: no area", {{1, 1}, {5, 4}}, {".......", ".......", ".......", ".......", ".......",
                                                 ".......", "......."}},
  };
  for (const Case& c : cases) {
    Scratch scratch;
    Polygon(scratch, c.points);
    EXPECT_EQ(scratch.Picture(7, 7), c.expected) << c.name;
    EXPECT_EQ(scratch.at(2047, 2), 0) << c.name << ": right of the polygon cancels out to the row's end";
  }
}

TEST(RasteriseEdge, OneEdgeComplementsFromTruncatedCrossingToTheRowEnd) {
  Scratch scratch;
  // x runs 0, 0.5, 1, 1.5 on rows 0..3; row 4 is the lower end and stays.
  outline::RasteriseEdge(scratch.data(), 2, 4, 0, 0);
  EXPECT_EQ(scratch.Picture(4, 5), (std::vector<std::string>{"####", "####", ".###", ".###", "...."}));
  EXPECT_EQ(scratch.at(2047, 3), 255);
  // A second pass over the same rows complements back.
  outline::RasteriseEdge(scratch.data(), 0, 0, 2, 4);
  EXPECT_EQ(scratch.Picture(4, 5), (std::vector<std::string>(5, "....")));

  outline::RasteriseEdge(scratch.data(), 0, 3, 5, 3);  // horizontal: nothing
  EXPECT_EQ(scratch.Picture(4, 5), (std::vector<std::string>(5, "....")));
}

TEST(RasteriseEdge, StaysInsideTheScratch) {
  Scratch scratch;
  // Column 2048 (a point on the right border of a 2048-wide document) complements nothing.
  outline::RasteriseEdge(scratch.data(), 2048, 0, 2048, 2048);
  EXPECT_EQ(scratch.at(2047, 0), 0);
  EXPECT_EQ(scratch.at(2047, 2047), 0);
  // Points off the scratch clip: rows outside are skipped, columns left of 0 start at 0.
  outline::RasteriseEdge(scratch.data(), -40, -3, -40, 2);
  EXPECT_EQ(scratch.Picture(3, 3), (std::vector<std::string>{"###", "###", "..."}));
  outline::RasteriseEdge(scratch.data(), 5, 2046, 5, 4000);
  EXPECT_EQ(scratch.at(5, 2047), 255);
  EXPECT_EQ(scratch.at(4, 2047), 0);
}

TEST(FeatherScratch, AveragesInPlaceFourTimesInScanOrder) {
  // Row 1 of a 4 x 3 document: (1, 1) softens to 29 from neighbours 234 (36, 30, 29, 29);
  // (2, 1) then reads the new 29 on its left: neighbours 83, from 180 to 29, 12, 10, 10.
  // Averaging once, or from the old values, gives other bytes.
  for (auto feather : {outline::FeatherScratch, feather_reference::FeatherScratch}) {
    Scratch scratch;
    const uint8_t rows[3][4] = {{9, 9, 9, 9}, {0, 90, 180, 0}, {9, 9, 9, 9}};
    for (int32_t y = 0; y < 3; ++y)
      for (int32_t x = 0; x < 4; ++x) scratch.at(x, y) = rows[y][x];
    feather(scratch.data(), 4, 3);
    EXPECT_EQ(scratch.at(1, 1), 29);
    EXPECT_EQ(scratch.at(2, 1), 10);
    for (int32_t x = 0; x < 4; ++x) {
      EXPECT_EQ(scratch.at(x, 0), 9) << "the top row stays";
      EXPECT_EQ(scratch.at(x, 2), 9) << "the bottom row stays";
    }
    EXPECT_EQ(scratch.at(0, 1), 0);
    EXPECT_EQ(scratch.at(3, 1), 0);
  }
}

TEST(FeatherScratch, LeavesTheDocumentBorderAndBeyond) {
  Scratch scratch;
  scratch.at(0, 4) = 255;  // left border column
  scratch.at(8, 5) = 200;  // right border column of a 9 x 9 document
  scratch.at(4, 8) = 100;  // bottom border row
  scratch.at(9, 9) = 255;  // outside the document
  outline::FeatherScratch(scratch.data(), 9, 9);
  EXPECT_EQ(scratch.at(0, 4), 255);
  EXPECT_EQ(scratch.at(8, 5), 200);
  EXPECT_EQ(scratch.at(4, 8), 100);
  EXPECT_EQ(scratch.at(9, 9), 255);
  EXPECT_GT(scratch.at(1, 4), 0) << "the border is read, though never written";
}

// The fast pass skips runs of equal bytes; it must give the direct pass's bytes on any
// content: noise (no runs), polygons (long runs of 0 and 255 with edges between) and
// documents narrower than a run or as wide as the scratch.
TEST(FeatherScratch, FastFormEqualsTheDirectForm) {
  struct Case {
    const char* name;
    int32_t width, height;
    bool noise;
  };
  const Case cases[] = {{"noise", 97, 61, true},           {"polygons", 300, 200, false},
                        {"narrower than a run", 9, 30, false}, {"narrow noise", 5, 7, true},
                        {"full width", 2048, 40, false},   {"full width noise", 2048, 12, true}};
  std::mt19937 random(7);
  for (const Case& c : cases) {
    Scratch fast;
    if (c.noise) {
      for (auto& byte : fast.bytes) byte = static_cast<uint8_t>(random());
    } else {
      const int32_t w = c.width, h = c.height;
      Polygon(fast, {{0, 0}, {w, h / 2}, {w / 3, h}, {w / 2, h / 3}});
      Polygon(fast, {{w / 5, 1}, {w - 2, 2}, {w - 3, h - 1}, {w / 5, h - 2}});
      fast.at(w / 2, h / 2) = 17;  // one odd value inside a run
    }
    Scratch direct = fast;
    outline::FeatherScratch(fast.data(), c.width, c.height);
    feather_reference::FeatherScratch(direct.data(), c.width, c.height);
    EXPECT_TRUE(fast.bytes == direct.bytes) << c.name;
  }
}

}  // namespace
