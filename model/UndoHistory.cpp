/*
 * Records document edits as steps and moves the document back and forth along them by swapping
 * saved data with live data. An edit runs from BeginStep, through the touch and save calls made
 * before each write, to EndStep, which moves the open step into the deque. Undo and Redo close an
 * open step, then exchange the one next to applied_, so a step's copies hold the old values while
 * it is done and the new ones while it is undone. The byte count and version numbers follow each
 * of these moves.
 */
#include "UndoHistory.h"

#include <algorithm>
#include <utility>

#include "LayerTiles.h"

namespace model {

namespace {

constexpr int32_t Tile = TBuffor_Rysowania::TileSize;
constexpr int32_t MaxTiles = TBuffor_Rysowania::MaxTiles;

// ReapplyOnUndo and SizesStillMatch cast the index back to a role, so role values must run from 0
// to LayerCount - 1.
size_t IndexOf(LayerRole layer) { return static_cast<size_t>(layer); }

}  // namespace

UndoHistory::UndoHistory(EditorState& state, size_t byteLimit) : state_(state), limit_(byteLimit) {}

UndoHistory::LayerSize UndoHistory::SizeOf(const TBuffor_Rysowania& layer) {
  return {layer.Width, layer.Height, layer.PaddedWidth, layer.PaddedHeight};
}

void UndoHistory::BeginStep(std::string_view name) {
  CloseOpenStep();
  // Closing a kept step has already put applied_ at the end; otherwise the redo tail goes here.
  // EndStep relies on this when it sets applied_ to the full size.
  while (steps_.size() > applied_) {
    bytes_ -= steps_.back().Bytes;
    steps_.pop_back();
  }
  open_.emplace();
  open_->Name = name;
}

void UndoHistory::TouchTile(LayerRole role, int32_t tx, int32_t ty) {
  if (!open_) return;
  TBuffor_Rysowania& layer = state_.Doc.Layer(role);
  if (layer.IsEmpty() || tx < 0 || ty < 0 || tx >= layer.TilesAcross || ty >= layer.TilesDown) return;
  Step& step = *open_;
  const size_t index = IndexOf(role);
  auto& touched = step.Touched[index];
  const size_t bit = static_cast<size_t>(ty) * MaxTiles + tx;
  // Only the first copy holds the pixels from before the step; a later one would save pixels
  // already changed. Tile (3, 2) in the 8-wide grid is bit 2 * 8 + 3 = 19.
  if (touched.test(bit)) return;
  if (!step.Sizes[index]) step.Sizes[index] = SizeOf(layer);
  touched.set(bit);
  const TileRegion region = RegionOfTile(layer, tx, ty);
  TileCopy copy{role, tx, ty, std::vector<uint8_t>(region.Bytes())};
  CopyRegionOut(layer, region, copy.Bytes.data());
  step.Bytes += copy.Bytes.size();
  step.Tiles.push_back(std::move(copy));
}

void UndoHistory::TouchRect(LayerRole role, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  const TBuffor_Rysowania& layer = state_.Doc.Layer(role);
  if (!open_ || layer.IsEmpty()) return;
  if (x1 < x0) std::swap(x0, x1);
  if (y1 < y0) std::swap(y0, y1);
  // The margin pixel at PaddedWidth / PaddedHeight belongs to the last tile.
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, layer.PaddedWidth);
  y1 = std::min(y1, layer.PaddedHeight);
  // A rectangle wholly outside ends up reversed by the clamping: x from -20 to -5 becomes 0 to -5.
  if (x0 > x1 || y0 > y1) return;
  // An edge equal to PaddedWidth can divide to one past the last tile: with 256-pixel tiles, 512 /
  // 256 = 2 where only tiles 0 and 1 exist, so the index is held at 1.
  const int32_t lastX = layer.TilesAcross - 1, lastY = layer.TilesDown - 1;
  for (int32_t ty = std::min(y0 / Tile, lastY); ty <= std::min(y1 / Tile, lastY); ++ty)
    for (int32_t tx = std::min(x0 / Tile, lastX); tx <= std::min(x1 / Tile, lastX); ++tx)
      TouchTile(role, tx, ty);
}

void UndoHistory::TouchWholeLayer(LayerRole role) {
  const TBuffor_Rysowania& layer = state_.Doc.Layer(role);
  for (int32_t ty = 0; ty < layer.TilesDown; ++ty)
    for (int32_t tx = 0; tx < layer.TilesAcross; ++tx) TouchTile(role, tx, ty);
}

// Must run before the records change; later calls in the step leave the first copy alone.
void UndoHistory::SaveRecords() {
  if (!open_ || open_->Records) return;
  open_->Records = TakeRecords(state_);
  open_->Bytes += BytesOf(*open_->Records);
}

bool UndoHistory::ReapplyOnUndo(std::function<void(EditorState&)> change) {
  if (!open_ || open_->SelfInverse || !open_->Tiles.empty() || !change) return false;
  // The change may write to any layer, so the size of each non-empty one is noted, not just of
  // those touched later.
  for (size_t i = 0; i < LayerCount; ++i) {
    const TBuffor_Rysowania& layer = state_.Doc.Layer(static_cast<LayerRole>(i));
    if (!layer.IsEmpty()) open_->Sizes[i] = SizeOf(layer);
  }
  open_->SelfInverse = std::move(change);
  return true;
}

bool UndoHistory::Keeps(const Step& step) {
  return !step.Tiles.empty() || step.Records || step.SelfInverse;
}

void UndoHistory::EndStep() {
  if (!open_) return;
  Step step = std::move(*open_);
  open_.reset();
  if (!Keeps(step)) return;
  // Numbers only grow, so those of dropped redo steps are not reused. From a fresh history at 1,
  // two steps give 2 and 3; undoing both returns to 1, and the next kept step is 4.
  step.Version = ++lastVersion_;
  bytes_ += step.Bytes;
  steps_.push_back(std::move(step));
  applied_ = steps_.size();
  Trim();
}

// The redo tail went when the step began, so cancelling does not bring it back.
void UndoHistory::CancelStep() {
  if (!open_) return;
  Step step = std::move(*open_);
  open_.reset();
  // The copies are swapped in and dropped with the step; it never counted in bytes_.
  if (!SizesStillMatch(step)) return Clear();
  SwapIn(step, true);
}

uint64_t UndoHistory::Version() const {
  return applied_ > 0 ? steps_[applied_ - 1].Version : baseVersion_;
}

void UndoHistory::CloseOpenStep() {
  if (open_) EndStep();
}

bool UndoHistory::SizesStillMatch(const Step& step) const {
  for (size_t i = 0; i < LayerCount; ++i) {
    if (!step.Sizes[i]) continue;
    const TBuffor_Rysowania& layer = state_.Doc.Layer(static_cast<LayerRole>(i));
    if (layer.IsEmpty() || !(SizeOf(layer) == *step.Sizes[i])) return false;
  }
  return true;
}

// In both directions the self-inverse change runs while any saved records hold their values from
// before the step. A tile occurs at most once per step, so the order of the tile swaps does not
// matter.
void UndoHistory::SwapIn(Step& step, bool undoing) {
  // The self-inverse change came first in the step, so it is undone last.
  if (step.SelfInverse && !undoing) step.SelfInverse(state_);
  for (TileCopy& copy : step.Tiles) {
    TBuffor_Rysowania& layer = state_.Doc.Layer(copy.Layer);
    SwapRegion(layer, RegionOfTile(layer, copy.Tx, copy.Ty), copy.Bytes.data());
    layer.MarkTileDirty(copy.Tx, copy.Ty);
  }
  if (step.Records) SwapRecords(state_, *step.Records);
  if (step.SelfInverse && undoing) step.SelfInverse(state_);
}

bool UndoHistory::Exchange(Step& step, bool undoing) {
  if (!SizesStillMatch(step)) {
    // Clear destroys the deque element that step refers to, so step must not be used after it.
    Clear();
    return false;
  }
  // The element list may differ in length either way; keep the count honest.
  const size_t before = step.Records ? BytesOf(*step.Records) : 0;
  SwapIn(step, undoing);
  const size_t after = step.Records ? BytesOf(*step.Records) : 0;
  step.Bytes = step.Bytes - before + after;
  bytes_ = bytes_ - before + after;
  return true;
}

bool UndoHistory::Undo() {
  CloseOpenStep();
  // applied_ moves only after a successful exchange; a failed one has already reset it to 0, and
  // decrementing that would wrap.
  if (applied_ == 0 || !Exchange(steps_[applied_ - 1], true)) return false;
  --applied_;
  return true;
}

bool UndoHistory::Redo() {
  CloseOpenStep();
  if (applied_ == steps_.size() || !Exchange(steps_[applied_], false)) return false;
  ++applied_;
  return true;
}

// Lets the const queries answer as if the open step were already closed, without closing it.
bool UndoHistory::OpenStepKept() const { return open_ && Keeps(*open_); }

bool UndoHistory::CanUndo() const { return applied_ > 0 || OpenStepKept(); }

// A kept open step drops the redo tail when it closes.
bool UndoHistory::CanRedo() const { return !OpenStepKept() && applied_ < steps_.size(); }

// The view borrows the step's own string, so it must not outlive that step.
std::string_view UndoHistory::UndoName() const {
  if (OpenStepKept()) return open_->Name;
  return applied_ > 0 ? std::string_view(steps_[applied_ - 1].Name) : std::string_view{};
}

std::string_view UndoHistory::RedoName() const {
  return CanRedo() ? std::string_view(steps_[applied_].Name) : std::string_view{};
}

void UndoHistory::Clear() {
  steps_.clear();
  applied_ = 0;
  bytes_ = 0;
  open_.reset();
  // A fresh number keeps a version remembered before the clear from matching afterwards.
  baseVersion_ = ++lastVersion_;
}

size_t UndoHistory::BytesHeld() const { return bytes_ + (open_ ? open_->Bytes : 0); }

void UndoHistory::SetByteLimit(size_t bytes) {
  limit_ = bytes;
  Trim();
}

// Only done steps go: a redo step needs every step before it. The latest stays.
void UndoHistory::Trim() {
  while (bytes_ > limit_ && steps_.size() > 1 && applied_ > 0) {
    // The state the dropped step led to is now the oldest reachable one. With a limit of 100 and
    // done steps of 60, 50 and 40 bytes, only the first goes, leaving 90.
    baseVersion_ = steps_.front().Version;
    bytes_ -= steps_.front().Bytes;
    steps_.pop_front();
    --applied_;
  }
}

}  // namespace model
