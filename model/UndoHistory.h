// The main editor's undo history. Every change to the document is one step: a gesture
// from press to release, or one action. A step keeps only what it changed: the first
// time it is about to write a layer tile it copies the tile, and the small document
// records are copied whole on request. Undo and redo exchange the copies with the
// current values, so the same copy serves both ways, and mark the tiles they restore
// dirty. The history holds at most a byte budget: the oldest steps go first, the latest
// always stays.
//
// A change that is its own inverse over the layers (the document mirror) need not copy
// them: the step keeps the change and applies it again on undo and on redo.
//
// Layer sizes are not part of a step. A new document must Clear() the history; a step
// that finds a layer resized since it was taken clears the history rather than undo.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DocumentRecords.h"
#include "zmienne.h"

namespace model {

class UndoHistory {
 public:
  static constexpr size_t DefaultByteLimit = size_t{512} << 20;

  explicit UndoHistory(EditorState& state, size_t byteLimit = DefaultByteLimit);
  UndoHistory(const UndoHistory&) = delete;
  UndoHistory& operator=(const UndoHistory&) = delete;

  // Opens a step; an open step is closed first, and the redo tail is dropped.
  void BeginStep(std::string_view name);
  // Called before writing; outside a step, or on an empty layer, they do nothing.
  void TouchTile(LayerRole layer, int32_t tx, int32_t ty);
  // Pixel rectangle, both corners inclusive, in any order; clipped to the layer's rows.
  void TouchRect(LayerRole layer, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
  void TouchWholeLayer(LayerRole layer);
  // Copies the document records the first time in a step.
  void SaveRecords();
  // Registers `change`, about to be applied to the layers, as undoing itself: undo and
  // redo apply it again instead of restoring copies. It must come before any tile of the
  // step is touched (tiles written after it are restored first on undo); false, and
  // nothing registered, otherwise or outside a step.
  bool ReapplyOnUndo(std::function<void(EditorState&)> change);
  // Closes the step; a step that copied nothing is not kept.
  void EndStep();
  // Puts back everything the open step copied and drops it; nothing to redo appears.
  void CancelStep();

  // Each closes an open step first. False when there is nothing to do, or when a layer
  // no longer has the size the step was taken at (the history is then cleared).
  bool Undo();
  bool Redo();
  bool CanUndo() const;
  bool CanRedo() const;
  std::string_view UndoName() const;
  std::string_view RedoName() const;

  void Clear();
  bool InStep() const { return open_.has_value(); }
  // Names the document as the history has brought it: every kept step, and every Clear,
  // gives a new number, and undo and redo bring back the number of the state they reach.
  // Equal numbers mean the same document, so "saved at version v" survives undo and redo.
  // Never 0, which callers may keep for "no version".
  uint64_t Version() const;
  size_t BytesHeld() const;
  size_t ByteLimit() const { return limit_; }
  // Drops the oldest steps at once if the new limit asks for it.
  void SetByteLimit(size_t bytes);

 private:
  struct LayerSize {
    int32_t Width = -1, Height = -1, PaddedWidth = -1, PaddedHeight = -1;
    bool operator==(const LayerSize&) const = default;
  };
  struct TileCopy {
    LayerRole Layer;
    int32_t Tx, Ty;
    std::vector<uint8_t> Bytes;
  };
  static constexpr size_t LayerCount = LayerCreationOrder.size();
  static constexpr size_t TilesPerLayer = 64;
  struct Step {
    std::string Name;
    std::vector<TileCopy> Tiles;
    std::array<std::bitset<TilesPerLayer>, LayerCount> Touched{};
    std::array<std::optional<LayerSize>, LayerCount> Sizes{};
    std::optional<DocumentRecords> Records;
    std::function<void(EditorState&)> SelfInverse;
    size_t Bytes = 0;
    uint64_t Version = 0;  // of the document once the step is done
  };

  static LayerSize SizeOf(const TBuffor_Rysowania& layer);
  bool SizesStillMatch(const Step& step) const;
  // Exchanges the step's copies with the document, with no regard to sizes or bytes.
  void SwapIn(Step& step, bool undoing);
  // Exchanges the step's copies with the document; false (and a cleared history) when
  // the layers were resized meanwhile.
  bool Exchange(Step& step, bool undoing);
  static bool Keeps(const Step& step);
  void Trim();
  void CloseOpenStep();
  bool OpenStepKept() const;

  EditorState& state_;
  size_t limit_;
  std::deque<Step> steps_;
  size_t applied_ = 0;  // steps_[0 .. applied_) are done; the rest is the redo tail
  size_t bytes_ = 0;    // held by steps_, not counting the open step
  std::optional<Step> open_;
  uint64_t lastVersion_ = 1;
  uint64_t baseVersion_ = 1;  // of the document before steps_[0]
};

}  // namespace model
