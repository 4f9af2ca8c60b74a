/*
 * Folds the state a frame is drawn from into one 64-bit number, and separately answers whether the
 * clock alone would change the picture. FrameKey feeds view, tools, live elements, outline and
 * layers into a Fingerprint in a fixed order; FrameChange keeps the result after a frame and
 * compares it with a fresh one. Both functions only read the editor state and share
 * LiveElementCount, so they agree on which elements exist.
 */
#include "FrameKey.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <type_traits>

#include "RenderTickRules.h"

namespace {

// 64-bit FNV-1a over the values fed one by one (never over whole records, whose padding
// bytes are undefined).
class Fingerprint {
 public:
  template <typename T>
    requires std::is_arithmetic_v<T>
  Fingerprint& operator<<(T value) {
    // Hashes the value's bytes, so a float counts as changed when its bits do: 0.0 and -0.0 give
    // different keys, which costs only an extra frame.
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (unsigned char byte : bytes) Mix(byte);
    return *this;
  }
  // The length goes in first, so neighbouring texts cannot run together: "ab" then "c" feeds other
  // bytes than "a" then "bc".
  Fingerprint& operator<<(const std::string& text) {
    *this << text.size();
    for (char c : text) Mix(static_cast<unsigned char>(c));
    return *this;
  }
  template <typename T, size_t N>
  Fingerprint& operator<<(const std::array<T, N>& values) {
    for (const T& value : values) *this << value;
    return *this;
  }
  uint64_t Value() const { return hash_; }

 private:
  void Mix(unsigned char byte) {
    hash_ ^= byte;
    hash_ *= 0x100000001B3ull;
  }
  uint64_t hash_ = 0xCBF29CE484222325ull;
};

Fingerprint& operator<<(Fingerprint& f, const ElementCorner& corner) {
  return f << corner.X << corner.Y << corner.U << corner.V;
}

Fingerprint& operator<<(Fingerprint& f, const TBuffor_Rysowania& layer) {
  return f << layer.Revision << layer.Width << layer.Height << layer.PaddedWidth
           << layer.PaddedHeight << layer.Textures << layer.Dirty;
}

bool Lowering(const EditorState& state) {
  return state.Tools.CurrentGroup == "OBNI" || state.Tools.CurrentGroup == "KONIEC";
}

// PlacedLast is an index, so -1 gives 0 elements; the upper clamp keeps loops inside the vector,
// as 4 with three records gives 3.
int32_t LiveElementCount(const EditorState& state) {
  return std::clamp(state.Doc.PlacedLast + 1, 0, static_cast<int32_t>(state.Doc.PlacedElements.size()));
}

}  // namespace

uint64_t FrameKey(const EditorState& state) {
  Fingerprint f;
  f << state.Doc.DocWidth << state.Doc.DocHeight << state.View.Zoom << state.View.ScrollX
    << state.View.ScrollY << state.View.ScrollRangeX << state.View.ScrollRangeY << state.View.ViewOffsetX
    << state.View.ViewOffsetY << state.View.ViewWidth << state.View.ViewHeight << state.Tools.MouseX
    << state.Tools.MouseY << state.Tools.MouseIsDown << model::CodeOf(state.Tools.ToolMode)
    << state.Tools.CurrentGroup << state.Tools.ActiveElementGroup << state.Tools.SelectedElement
    << state.Tools.SelectedCorner << state.View.Capturing << state.View.ShowingBefore
    << state.Doc.PaintOpacity << state.Doc.TintOpacity << state.Doc.LowerAmount
    << state.View.BackdropTextures << static_cast<uint8_t>(state.Doc.Finish) << state.Doc.TintGraded;

  const int32_t live = LiveElementCount(state);
  f << live;
  for (int32_t i = 0; i < live; ++i) {
    const PlacedElement& element = state.Doc.PlacedElements[i];
    f << element.InUse << element.Texture << element.Alpha << element.Group
      << element.Colour.Colour << element.MatchLight;
    for (const ElementCorner& corner : element.Corners) f << corner;
  }

  f << state.Tools.OutlineCount << state.Tools.OutlineClosed;
  // Points are read from index 1 up to one past the count: with OutlineCount 3 and ten slots,
  // indexes 1 to 4. The clamp keeps the last index inside the array.
  const int32_t lastPoint =
      std::clamp(state.Tools.OutlineCount + 1, 0, static_cast<int32_t>(state.Tools.OutlinePoints.size()) - 1);
  for (int32_t i = 1; i <= lastPoint; ++i) f << state.Tools.OutlinePoints[i].x << state.Tools.OutlinePoints[i].y;

  for (const TBuffor_Rysowania* layer :
       {&state.Doc.PhotoLayer, &state.Doc.SelectionMask, &state.Doc.TintLayer, &state.Doc.PaintMask,
        &state.Doc.PaintLayer, &state.Doc.SnapshotLayer, &state.Doc.SurroundLayer, &state.Doc.CleanPlate,
        &state.Doc.Finished.Picture})
    f << *layer;
  f << state.Doc.CleanPlateSource;
  return f.Value();
}

bool FrameAnimates(const EditorState& state) {
  if (Lowering(state)) return !ShowsLoweredPicture(state.Tools.ToolMode);
  // Tested before Capturing, so these two groups animate even during a capture, while the outline
  // and corner handles below do not.
  if (state.Tools.CurrentGroup == "ZAZNACZANIE" || state.Tools.CurrentGroup == "LAKIEROWANIE") return true;
  if (state.View.Capturing) return false;
  if (!state.Tools.OutlineClosed && state.Tools.OutlineCount > 0) return true;
  if (state.Tools.ToolMode != model::ToolMode::ModeElementCorner) return false;
  const int32_t live = LiveElementCount(state);
  for (int32_t i = 0; i < live; ++i) {
    const PlacedElement& element = state.Doc.PlacedElements[i];
    if (element.InUse != 0 && element.Group == state.Tools.ActiveElementGroup) return true;
  }
  return false;
}
