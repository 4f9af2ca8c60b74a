// Finds the object the user framed with a box (the car, or the dark glass of its
// glasshouse) and returns its silhouette as a mask the size of the photo. Plain buffers
// in and out, so callers never see the image library underneath.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "RgbaPicture.h"

namespace vision {

// Picture pixels; the box may reach past the picture, it is clipped.
struct Box {
  int32_t x = 0, y = 0, width = 0, height = 0;
};

struct SilhouetteOptions {
  // The long side of the reduced copy the colour models are fitted on.
  int32_t workingSide = 640;
  // Rounds of colour fitting and cutting on the reduced copy.
  int32_t iterations = 5;
  // A car has no holes and is one piece; glass comes in several panes with body between.
  bool onePiece = true;
  // Full-resolution refinement is confined to this many reduced-copy pixels either side
  // of the reduced result's edge. The reduced copy blurs a thin trim, a tyre's foot or a
  // pillar's edge into its neighbours, so the edge it gives can be several of its pixels
  // out; a narrower band leaves such a stretch where the reduced cut put it.
  double bandInWorkingPixels = 8;
  // What cutting across an even stretch of picture costs against the colour models' pull:
  // higher gives a smoother, shorter outline that cuts thin trim short.
  double smoothness = 50;
};

enum class SilhouetteOutcome {
  Found,
  Cancelled,  // the flag was raised; nothing was produced
  Nothing,    // the box is too small, lies outside the picture, or nothing stood out
};

struct Silhouette {
  SilhouetteOutcome outcome = SilhouetteOutcome::Nothing;
  // width * height bytes of the whole picture, 255 inside the object and 0 outside; empty
  // unless Found.
  std::vector<uint8_t> mask;
  int32_t width = 0, height = 0;
};

// Separates what the box frames from what lies around it: the colours just outside the box
// are background, the object is what inside differs from them. Slow on large photos
// (a second or so): meant for a worker thread. `cancel`, when given, is checked between
// rounds; once it reads true the search stops and reports Cancelled.
Silhouette FindSilhouette(const RgbaPicture& photo, const Box& box,
                          const SilhouetteOptions& options = {},
                          const std::atomic<bool>* cancel = nullptr);

}  // namespace vision
