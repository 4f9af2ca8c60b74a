// Whether the render tick's next frame can differ from the one on screen. The tick draws
// only then, so an editor with nothing going on costs no more than its timer.
//
// The rule reads the inputs themselves instead of trusting every handler to report its
// changes: a handler that forgets to say what it changed cannot leave a stale picture.
// Layer pixels are seen through the layer's Revision, which the layer bumps whenever its
// textures change: the composition draws textures, not Rows, so a pixel write shows only
// once it is uploaded, and every upload goes through the layer.
#pragma once

#include <cstdint>
#include <optional>

#include "zmienne.h"

// A fingerprint of everything the composition reads apart from the clock: the view and
// scroll, the pointer, the groups and modes, the placed elements, the outline, the
// opacities and lowering amount, the backdrop, and each layer's textures (revision,
// names, dirty tiles: the tick itself uploads the paint layer's dirty tiles). It also
// covers what drawing writes (centring offsets, hover selection), so a capture or a
// handler that changed those brings the next frame back.
uint64_t FrameKey(const EditorState& state);

// True while something on screen changes with time alone: the pulsing selection or paint
// area, the blinking outline, the blinking corner handles, the breathing body of the
// lowering mask view.
bool FrameAnimates(const EditorState& state);

// The key of the frame last drawn, and the rule built on it.
class FrameChange {
 public:
  // After a frame was drawn and shown.
  void Drawn(const EditorState& state) { drawn_ = FrameKey(state); }
  // The picture on screen can no longer be trusted (a new surface, a lost context).
  void Forget() { drawn_.reset(); }
  bool CanDiffer(const EditorState& state) const {
    return !drawn_ || FrameAnimates(state) || FrameKey(state) != *drawn_;
  }

 private:
  std::optional<uint64_t> drawn_;
};
