#include "ChooserScroll.h"

#include <algorithm>
#include <cmath>

#include "CatalogueRecords.h"

namespace catalogue {

namespace {
// Pictures beyond the six shown; 0 for a group that does not scroll.
int32_t Beyond(int32_t n) { return std::max(n - ChooserCells, 0); }
}  // namespace

int32_t TopIndexForTrackRow(int32_t y, int32_t n) {
  if (Beyond(n) == 0) return 0;
  const int32_t offset = std::clamp(y, TrackMargin, TrackHeight - TrackMargin) - TrackMargin;
  // The divisor is the track less one margin, so dragging alone stops short of the last
  // pictures; DOWN reaches them.
  const long double share = static_cast<long double>(offset) / (TrackHeight - TrackMargin);
  const auto top = static_cast<int32_t>(std::nearbyint(share * Beyond(n)));
  return std::min(top, Beyond(n));
}

int32_t ThumbOffsetForTopIndex(int32_t top, int32_t n) {
  if (Beyond(n) == 0) return 0;
  const long double share = static_cast<long double>(top) / Beyond(n);
  return static_cast<int32_t>(std::nearbyint(share * (TrackHeight - 10)));
}

int32_t ChooserScroll::Last() const { return Beyond(count_); }

void ChooserScroll::Open(const CatalogueGroup* group) {
  count_ = group ? std::max(group->PictureCount, 0) : 0;
  top_ = group ? std::clamp(group->FirstVisible, 0, Last()) : 0;
  // The thumb stays where the last use left it only while it still stands for the row
  // shown: placed by a drag to it, or by UP and DOWN. Another group's thumb, or one that
  // DOWN moved past the remembered row, would contradict the pictures.
  const bool dragged = TopIndexForTrackRow(thumb_ + TrackMargin, count_) == top_;
  const bool stepped = ThumbOffsetForTopIndex(top_, count_) == thumb_;
  if (Last() == 0 || !(dragged || stepped)) thumb_ = ThumbOffsetForTopIndex(top_, count_);
}

void ChooserScroll::DragTrack(int32_t y, CatalogueGroup* group) {
  if (Last() == 0) return;  // nothing to scroll: the thumb stays at the top
  thumb_ = std::clamp(y, TrackMargin, TrackHeight - TrackMargin) - TrackMargin;
  top_ = TopIndexForTrackRow(y, count_);
  if (group) group->FirstVisible = top_;
}

void ChooserScroll::Up() {
  top_ = std::max(top_ - 1, 0);
  thumb_ = ThumbOffsetForTopIndex(top_, count_);
}

void ChooserScroll::Down() {
  top_ = std::min(top_ + 1, Last());
  thumb_ = ThumbOffsetForTopIndex(top_, count_);
}

int32_t ChooserScroll::ChosenPictureIn(const CatalogueGroup* group) const {
  ChooserScroll opened = *this;
  opened.Open(group);
  return opened.ChosenPicture();
}

void ChooserScroll::SelectCell(int32_t cell) { selected_ = std::clamp(cell, 0, ChooserCells - 1); }

}  // namespace catalogue
