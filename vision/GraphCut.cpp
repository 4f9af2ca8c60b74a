#include "GraphCut.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <opencv2/imgproc.hpp>
#include <opencv2/imgproc/detail/gcgraph.hpp>
#include <vector>

namespace vision::cut {
namespace {

bool Raised(const std::atomic<bool>* cancel) {
  return cancel && cancel->load(std::memory_order_relaxed);
}

// A mixture of full-covariance Gaussians over feature vectors of `dims` numbers.
class Mixture {
 public:
  Mixture(int dims, int count) : dims_(dims), parts_(size_t(count)) {}

  // Refits every Gaussian on the samples (rows of `samples`) given to it in `part`. A part
  // left without samples drops out of the mixture.
  void Fit(const cv::Mat& samples, const std::vector<int>& part) {
    const int n = dims_;
    std::vector<double> sums(parts_.size() * size_t(n), 0),
        products(parts_.size() * size_t(n * n), 0);
    std::vector<int> counts(parts_.size(), 0);
    for (int r = 0; r < samples.rows; ++r) {
      const int k = part[size_t(r)];
      const float* x = samples.ptr<float>(r);
      double* sum = &sums[size_t(k * n)];
      double* product = &products[size_t(k * n * n)];
      for (int i = 0; i < n; ++i) {
        sum[i] += x[i];
        for (int j = i; j < n; ++j) product[i * n + j] += double(x[i]) * x[j];
      }
      ++counts[size_t(k)];
    }
    for (size_t k = 0; k < parts_.size(); ++k) {
      Gaussian& g = parts_[k];
      g.weight = samples.rows ? double(counts[k]) / samples.rows : 0;
      if (counts[k] == 0) continue;
      g.mean.assign(size_t(n), 0);
      cv::Mat covariance(n, n, CV_64F);
      for (int i = 0; i < n; ++i) g.mean[size_t(i)] = sums[k * size_t(n) + size_t(i)] / counts[k];
      for (int i = 0; i < n; ++i)
        for (int j = i; j < n; ++j) {
          const double c = products[k * size_t(n * n) + size_t(i * n + j)] / counts[k] -
                           g.mean[size_t(i)] * g.mean[size_t(j)];
          covariance.at<double>(i, j) = covariance.at<double>(j, i) = c;
        }
      // A part fitted on a flat patch (or on a handful of samples) has no spread in some
      // direction; a floor under the variances keeps its density finite.
      for (int i = 0; i < n; ++i) covariance.at<double>(i, i) += kLeastVariance;
      cv::Mat inverse;
      const double determinant = cv::determinant(covariance);
      cv::invert(covariance, inverse, cv::DECOMP_CHOLESKY);
      g.inverse.assign(inverse.begin<double>(), inverse.end<double>());
      g.logScale = std::log(g.weight) - 0.5 * std::log(std::max(determinant, 1e-300));
    }
  }

  // log of weight * density of each part at x, up to a constant shared by all mixtures.
  double PartLog(size_t k, const float* x) const {
    const Gaussian& g = parts_[k];
    if (g.weight <= 0) return -std::numeric_limits<double>::infinity();
    const int n = dims_;
    double d[kMostDims];
    for (int i = 0; i < n; ++i) d[i] = x[i] - g.mean[size_t(i)];
    double q = 0;
    for (int i = 0; i < n; ++i) {
      const double* row = &g.inverse[size_t(i * n)];
      double s = 0;
      for (int j = 0; j < n; ++j) s += row[j] * d[j];
      q += d[i] * s;
    }
    return g.logScale - 0.5 * q;
  }

  // The part whose Gaussian lies highest at x, whatever its weight: a small part keeps
  // the samples that fit it best instead of losing them to a broad, heavy one.
  int Likeliest(const float* x) const {
    int best = 0;
    double most = -std::numeric_limits<double>::infinity();
    for (size_t k = 0; k < parts_.size(); ++k)
      if (parts_[k].weight > 0)
        if (const double l = PartLog(k, x) - std::log(parts_[k].weight); l > most)
          most = l, best = int(k);
    return best;
  }

  // -log of the mixture's density at x (same constant left out).
  double Cost(const float* x) const {
    double logs[kMostParts];
    double most = -std::numeric_limits<double>::infinity();
    for (size_t k = 0; k < parts_.size(); ++k) most = std::max(most, logs[k] = PartLog(k, x));
    double sum = 0;
    for (size_t k = 0; k < parts_.size(); ++k) sum += std::exp(logs[k] - most);
    return -(most + std::log(sum));
  }

  static constexpr int kMostDims = 16, kMostParts = 16;

 private:
  static constexpr double kLeastVariance = 0.01;
  struct Gaussian {
    double weight = 0, logScale = 0;
    std::vector<double> mean, inverse;
  };
  int dims_;
  std::vector<Gaussian> parts_;
};

// The samples' first division among the parts: k-means, drawn from the thread's
// generator, which the caller seeds.
std::vector<int> FirstParts(const cv::Mat& samples, int parts) {
  cv::Mat labels;
  cv::kmeans(samples, parts, labels, cv::TermCriteria(cv::TermCriteria::MAX_ITER, 10, 0), 1,
             cv::KMEANS_PP_CENTERS);
  return std::vector<int>(labels.begin<int>(), labels.end<int>());
}

// The cost of cutting between each pixel and its neighbours to the left, up-left, up and
// up-right: high across an even stretch, low across a step in the picture.
struct Links {
  cv::Mat left, upLeft, up, upRight;  // CV_64F
};

Links LinksOf(const cv::Mat& edges, double gamma) {
  cv::Mat picture;
  edges.convertTo(picture, CV_32F);
  const int channels = picture.channels();
  const auto distance = [&](int y0, int x0, int y1, int x1) {
    const float* a = picture.ptr<float>(y0) + x0 * channels;
    const float* b = picture.ptr<float>(y1) + x1 * channels;
    double d = 0;
    for (int c = 0; c < channels; ++c) d += double(a[c] - b[c]) * (a[c] - b[c]);
    return d;
  };
  const int rows = picture.rows, cols = picture.cols;
  Links links{cv::Mat::zeros(rows, cols, CV_64F), cv::Mat::zeros(rows, cols, CV_64F),
              cv::Mat::zeros(rows, cols, CV_64F), cv::Mat::zeros(rows, cols, CV_64F)};
  double total = 0;
  long pairs = 0;
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < cols; ++x) {
      if (x > 0) links.left.at<double>(y, x) = distance(y, x, y, x - 1), ++pairs;
      if (y > 0) {
        links.up.at<double>(y, x) = distance(y, x, y - 1, x), ++pairs;
        if (x > 0) links.upLeft.at<double>(y, x) = distance(y, x, y - 1, x - 1), ++pairs;
        if (x + 1 < cols) links.upRight.at<double>(y, x) = distance(y, x, y - 1, x + 1), ++pairs;
      }
      total += links.left.at<double>(y, x) + links.up.at<double>(y, x) +
               links.upLeft.at<double>(y, x) + links.upRight.at<double>(y, x);
    }
  // Differences are measured against the picture's typical one, so the same smoothness
  // suits a contrasty photo and a flat one.
  const double beta = total > 0 ? pairs / (2 * total) : 0;
  const double diagonal = gamma / std::sqrt(2.0);
  for (cv::Mat* m : {&links.left, &links.up}) {
    cv::Mat scaled = -beta * *m;
    cv::exp(scaled, *m);
    *m *= gamma;
  }
  for (cv::Mat* m : {&links.upLeft, &links.upRight}) {
    cv::Mat scaled = -beta * *m;
    cv::exp(scaled, *m);
    *m *= diagonal;
  }
  // Pixels on the picture's border have no neighbour beyond it.
  links.left.col(0).setTo(0);
  links.upLeft.col(0).setTo(0);
  links.upRight.col(cols - 1).setTo(0);
  links.up.row(0).setTo(0);
  links.upLeft.row(0).setTo(0);
  links.upRight.row(0).setTo(0);
  return links;
}

}  // namespace

bool IteratedCut(const cv::Mat& features, const cv::Mat& edges, const cv::Mat& moreBackground,
                 cv::Mat& labels, const Settings& settings, const std::atomic<bool>* cancel) {
  CV_Assert(features.depth() == CV_32F && features.size() == labels.size() &&
            edges.size() == labels.size() && labels.type() == CV_8U);
  const int dims = features.channels();
  const int parts = std::clamp(settings.components, 1, Mixture::kMostParts);
  CV_Assert(dims <= Mixture::kMostDims &&
            (moreBackground.empty() || (moreBackground.type() == CV_32F &&
                                        moreBackground.cols == dims)));
  const cv::Mat flat = features.reshape(1, int(features.total()));  // one pixel a row
  const int pixels = int(features.total());
  const cv::Mat labelRow = labels.reshape(1, 1);

  // Which rows of `flat` (and of moreBackground, after them) teach which mixture.
  auto split = [&](cv::Mat& object, cv::Mat& around) {
    int objectCount = 0;
    for (int i = 0; i < pixels; ++i) objectCount += labelRow.at<uint8_t>(i) & 1;
    object.create(objectCount, dims, CV_32F);
    around.create(pixels - objectCount + moreBackground.rows, dims, CV_32F);
    int o = 0, a = 0;
    for (int i = 0; i < pixels; ++i)
      std::memcpy((labelRow.at<uint8_t>(i) & 1) ? object.ptr<float>(o++) : around.ptr<float>(a++),
                  flat.ptr<float>(i), sizeof(float) * size_t(dims));
    if (!moreBackground.empty())
      moreBackground.copyTo(around.rowRange(a, around.rows));
  };

  cv::Mat object, around;
  split(object, around);
  if (object.rows < parts || around.rows < parts) return false;
  Mixture objectModel(dims, parts), aroundModel(dims, parts);
  aroundModel.Fit(around, FirstParts(around, parts));
  if (settings.doubtfulShare > 0) {
    // What the background's mixture explains as well as the run of its own samples (the
    // sky or the verge inside the box) does not teach the object's first mixture: taught,
    // it would give both mixtures the same colours and let the cut take either side.
    std::vector<double> costs(size_t(around.rows));
    for (int r = 0; r < around.rows; ++r) costs[size_t(r)] = aroundModel.Cost(around.ptr<float>(r));
    const size_t at = size_t(settings.doubtfulShare * double(costs.size() - 1));
    std::nth_element(costs.begin(), costs.begin() + std::ptrdiff_t(at), costs.end());
    const double typical = costs[at];
    cv::Mat kept(0, dims, CV_32F);
    kept.reserve(size_t(object.rows));
    for (int r = 0; r < object.rows; ++r)
      if (aroundModel.Cost(object.ptr<float>(r)) > typical) kept.push_back(object.row(r));
    if (kept.rows >= std::max(parts, object.rows / 10)) object = kept;
  }
  objectModel.Fit(object, FirstParts(object, parts));

  const Links links = LinksOf(edges, settings.smoothness);
  const double fixed = 9 * settings.smoothness;  // more than any cut around one pixel
  const int rows = labels.rows, cols = labels.cols;
  for (int round = 0; round < std::max(1, settings.iterations); ++round) {
    if (Raised(cancel)) return false;
    if (round > 0) split(object, around);
    if (object.rows < parts || around.rows < parts) return false;
    // Each sample goes to the part of its mixture that explains it best, and the parts are
    // refitted on what they were given.
    for (auto [samples, model] : {std::pair{&object, &objectModel}, {&around, &aroundModel}}) {
      std::vector<int> part(size_t(samples->rows));
      for (int r = 0; r < samples->rows; ++r) part[size_t(r)] = model->Likeliest(samples->ptr<float>(r));
      model->Fit(*samples, part);
    }

    cv::detail::GCGraph<double> graph(unsigned(pixels), unsigned(2 * (4 * pixels)));
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < cols; ++x) {
        const int v = graph.addVtx();
        const uint8_t label = labels.at<uint8_t>(y, x);
        double source, sink;  // source side is the object
        if (label == cv::GC_PR_BGD || label == cv::GC_PR_FGD) {
          const float* f = flat.ptr<float>(v);
          source = aroundModel.Cost(f);
          sink = objectModel.Cost(f);
        } else if (label == cv::GC_BGD) {
          source = 0, sink = fixed;
        } else {
          source = fixed, sink = 0;
        }
        graph.addTermWeights(v, source, sink);
        if (x > 0) {
          const double w = links.left.at<double>(y, x);
          graph.addEdges(v, v - 1, w, w);
        }
        if (y > 0) {
          const double w = links.up.at<double>(y, x);
          graph.addEdges(v, v - cols, w, w);
          if (x > 0) {
            const double d = links.upLeft.at<double>(y, x);
            graph.addEdges(v, v - cols - 1, d, d);
          }
          if (x + 1 < cols) {
            const double d = links.upRight.at<double>(y, x);
            graph.addEdges(v, v - cols + 1, d, d);
          }
        }
      }
    graph.maxFlow();
    for (int y = 0, v = 0; y < rows; ++y)
      for (int x = 0; x < cols; ++x, ++v) {
        uint8_t& label = labels.at<uint8_t>(y, x);
        if (label == cv::GC_PR_BGD || label == cv::GC_PR_FGD)
          label = graph.inSourceSegment(v) ? cv::GC_PR_FGD : cv::GC_PR_BGD;
      }
  }
  return true;
}

}  // namespace vision::cut
