// The iterated graph cut behind the silhouette finder: two Gaussian mixtures, one for the
// object and one for what lies around it, fitted on per-pixel features of any length
// (colour, grain, height in the picture...), and a minimum cut between them that prefers
// to run along the picture's edges. Internal to the vision library; OpenCV types are fine.
#pragma once

#include <atomic>
#include <opencv2/core.hpp>

namespace vision::cut {

struct Settings {
  // Gaussians in each mixture.
  int components = 5;
  // Rounds of fitting the mixtures and cutting.
  int iterations = 5;
  // How much a cut across an even stretch of picture costs against the features' pull;
  // higher gives smoother, shorter outlines.
  double smoothness = 50;
  // Of the background's own samples, the share its mixture explains best sets how well
  // explained an object sample may be and still teach the object's first mixture; 0 lets
  // every one teach.
  double doubtfulShare = 0;
};

// `features`: CV_32FC(n), one feature vector per pixel. `edges`: an 8-bit picture of the
// same size whose differences between neighbours make cutting cheap. `labels`: CV_8U of
// the same size holding cv::GC_BGD / GC_FGD (fixed) and GC_PR_BGD / GC_PR_FGD (open); the
// open ones are rewritten. `moreBackground`: extra background feature vectors (rows of a
// CV_32F matrix with n columns, or empty) that teach the background's mixture without
// joining the graph. False when a mixture has too few samples to be fitted, or when
// `cancel` was raised (labels are then as the last finished round left them).
bool IteratedCut(const cv::Mat& features, const cv::Mat& edges, const cv::Mat& moreBackground,
                 cv::Mat& labels, const Settings& settings,
                 const std::atomic<bool>* cancel = nullptr);

}  // namespace vision::cut
