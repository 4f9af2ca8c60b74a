// How much texture a band of rows holds: the spread of lightness over it and the mean
// change of lightness from each row to the next. A smear that repeats one row down a band
// keeps the spread across it but has almost no change down it.
#pragma once

#include <QImage>
#include <cmath>
#include <utility>
#include <vector>

struct BandTexture {
  double Spread = 0, RowChange = 0;
};

// Over the rows [first, end) of every column x given in rows[x]; empty ranges are skipped.
inline BandTexture MeasureBand(const QImage& picture, const std::vector<std::pair<int, int>>& rows) {
  const auto lightness = [&picture](int x, int y) {
    const QRgb p = picture.pixel(x, y);
    return 0.299 * qRed(p) + 0.587 * qGreen(p) + 0.114 * qBlue(p);
  };
  double sum = 0, squares = 0, change = 0;
  long n = 0, pairs = 0;
  for (int x = 0; x < static_cast<int>(rows.size()); ++x)
    for (int y = rows[x].first; y < rows[x].second; ++y) {
      const double v = lightness(x, y);
      sum += v, squares += v * v, ++n;
      if (y + 1 < rows[x].second) change += std::abs(lightness(x, y + 1) - v), ++pairs;
    }
  if (n == 0 || pairs == 0) return {};
  const double mean = sum / n;
  return {std::sqrt(std::max(squares / n - mean * mean, 0.0)), change / pairs};
}
