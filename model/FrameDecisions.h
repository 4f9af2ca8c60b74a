// What the render tick decides before anything is drawn: the view it draws with, the
// centring offsets, edge scrolling while outlining and the element under the pointer.
// The compositor then draws from the state and this view and decides nothing, so a
// drawing (the panel's, the capture's, a repaint after an expose) never changes the state.
#pragma once

#include <cstdint>

#include "ElementPicking.h"
#include "ViewTransform.h"
#include "zmienne.h"

namespace model {

struct FrameDecision {
  ViewTransform View;
  int32_t HoverOutlined = -1;  // the element that gets the hover outline, -1 none
};

// While outlining, and never during a capture, a pointer resting near an edge scrolls
// the view (within the ranges). Returns the change made to the view's positions.
ScrollChange TickEdgeScroll(const EditorState& state, ViewTransform& view);

// The view from the state, its centring offsets stored, and the hover choice stored in
// SelectedElement and SelectedCorner.
FrameDecision DecideFrame(EditorState& state);

}  // namespace model
