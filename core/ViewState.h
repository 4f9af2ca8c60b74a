// What the picture panel shows of the document: zoom, centring and scroll, the panel's
// size, and the two moments it shows something else (the photo as accepted while a key
// is held, a capture running). The view's arithmetic is model::ViewTransform's.
#pragma once

#include <array>
#include <cstdint>

struct ViewState {
  float Zoom = 1.0f;       // panel pixels per document pixel
  float FitZoom = 0.0f;    // the zoom that fits the whole document, at most 1
  float ZoomStep = 0.0f;   // step factor of the zoom drag
  int32_t ScrollX = 0, ScrollY = 0;  // equal to the hidden scroll bars' positions
  // max(0, document size x Zoom truncated - panel size); 0: the picture fits that way.
  int32_t ScrollRangeX = 0, ScrollRangeY = 0;
  float ViewOffsetX = 0.0f, ViewOffsetY = 0.0f;  // centring, recomputed by every tick
  int32_t ViewWidth = 895, ViewHeight = 581;     // the picture panel's size
  bool ShowingBefore = false;  // the accepted photo alone is shown while a key is held
  bool Capturing = false;      // an offscreen capture is drawing
  // The window backdrop behind the panel: top left, top right, bottom left, bottom right.
  std::array<int32_t, 4> BackdropTextures{-1, -1, -1, -1};
};

// Panel pixel <-> document point, with the view's zoom, offsets and scroll.
struct PointF {
  float x = 0, y = 0;
};
PointF DocumentToPanel(const ViewState& view, float docX, float docY);
PointF PanelToDocument(const ViewState& view, float panelX, float panelY);
