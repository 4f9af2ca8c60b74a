// The element chooser's arithmetic without its window: which pictures the six cells
// show, where the scroll thumb sits, which picture is chosen. Groups with six pictures
// or fewer never scroll: the thumb's formula divides by the count beyond six.
#pragma once

#include <array>
#include <cstdint>

struct CatalogueGroup;

namespace catalogue {

inline constexpr int32_t ChooserCells = 6;
inline constexpr int32_t CellSide = 96;

struct CellPlace {
  int32_t Left, Top;
};
// Cell k is column k mod 3, row k div 3.
inline constexpr std::array<CellPlace, ChooserCells> CellPlaces{
    {{8, 8}, {104, 8}, {200, 8}, {8, 108}, {104, 108}, {200, 108}}};
// A cell's number from where it lies.
constexpr int32_t CellNumberAt(int32_t left, int32_t top) {
  return left / CellSide + 3 * (top / CellSide);
}

// The track the thumb runs in, and the thumb.
inline constexpr int32_t TrackLeft = 322, TrackTop = 32, TrackWidth = 12, TrackHeight = 145;
inline constexpr int32_t ThumbLeft = 320, ThumbWidth = 17, ThumbHeight = 15;
// The thumb's centre stays this far inside the track's ends.
inline constexpr int32_t TrackMargin = 7;

// Top index for a pointer at row y of the track in a group of n pictures: the thumb's
// offset over the track height less the margin, times the pictures beyond six, rounded
// half to even and kept at or below n - 6.
int32_t TopIndexForTrackRow(int32_t y, int32_t n);
// The thumb's offset in the track for a top index reached by UP or DOWN.
int32_t ThumbOffsetForTopIndex(int32_t top, int32_t n);

class ChooserScroll {
 public:
  // Opening on a group (null: the catalogue has no such group): the top index is the
  // group's remembered FirstVisible. The thumb stays where the last use left it while it
  // stands for that row; otherwise it moves to where UP and DOWN put it for the row.
  void Open(const CatalogueGroup* group);
  // A drag over the track at row y; the only scroll the group remembers.
  void DragTrack(int32_t y, CatalogueGroup* group);
  void Up();
  void Down();
  void SelectCell(int32_t cell);

  int32_t TopIndex() const { return top_; }
  int32_t SelectedCell() const { return selected_; }
  int32_t ThumbOffset() const { return thumb_; }
  // Index in the group of the picture in the selected cell (may lie beyond the group).
  int32_t ChosenPicture() const { return top_ + selected_; }
  // The picture the selected cell would hold were the chooser opened on `group` now: what
  // OK would place from it.
  int32_t ChosenPictureIn(const CatalogueGroup* group) const;

 private:
  int32_t Last() const;  // the largest top index, 0 for six pictures or fewer

  int32_t count_ = 0;
  int32_t top_ = 0;
  int32_t selected_ = 0;
  int32_t thumb_ = 0;
};

}  // namespace catalogue
