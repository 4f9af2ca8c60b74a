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
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (unsigned char byte : bytes) Mix(byte);
    return *this;
  }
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
  return state.CurrentGroup == "OBNI" || state.CurrentGroup == "KONIEC";
}

int32_t LiveElementCount(const EditorState& state) {
  return std::clamp(state.PlacedLast + 1, 0, static_cast<int32_t>(state.PlacedElements.size()));
}

}  // namespace

uint64_t FrameKey(const EditorState& state) {
  Fingerprint f;
  f << state.DocWidth << state.DocHeight << state.Zoom << state.ScrollX << state.ScrollY
    << state.ScrollRangeX << state.ScrollRangeY << state.ViewOffsetX << state.ViewOffsetY
    << state.ViewWidth << state.ViewHeight << state.MouseX << state.MouseY << state.MouseIsDown
    << model::CodeOf(state.ToolMode) << state.CurrentGroup << state.ActiveElementGroup << state.SelectedElement
    << state.SelectedCorner << state.Capturing << state.ShowingBefore << state.PaintOpacity << state.TintOpacity
    << state.LowerAmount << state.BackdropTextures << static_cast<uint8_t>(state.Finish) << state.TintGraded;

  const int32_t live = LiveElementCount(state);
  f << live;
  for (int32_t i = 0; i < live; ++i) {
    const PlacedElement& element = state.PlacedElements[i];
    f << element.InUse << element.Texture << element.Alpha << element.Group
      << element.Colour.Colour;
    for (const ElementCorner& corner : element.Corners) f << corner;
  }

  f << state.OutlineCount << state.OutlineClosed;
  const int32_t lastPoint =
      std::clamp(state.OutlineCount + 1, 0, static_cast<int32_t>(state.OutlinePoints.size()) - 1);
  for (int32_t i = 1; i <= lastPoint; ++i) f << state.OutlinePoints[i].x << state.OutlinePoints[i].y;

  for (const TBuffor_Rysowania* layer :
       {&state.PhotoLayer, &state.SelectionMask, &state.TintLayer, &state.PaintMask,
        &state.PaintLayer, &state.SnapshotLayer, &state.SurroundLayer, &state.Finished.Picture})
    f << *layer;
  return f.Value();
}

bool FrameAnimates(const EditorState& state) {
  if (Lowering(state)) return !ShowsLoweredPicture(state.ToolMode);
  if (state.CurrentGroup == "ZAZNACZANIE" || state.CurrentGroup == "LAKIEROWANIE") return true;
  if (state.Capturing) return false;
  if (!state.OutlineClosed && state.OutlineCount > 0) return true;
  if (state.ToolMode != model::ToolMode::ModeElementCorner) return false;
  const int32_t live = LiveElementCount(state);
  for (int32_t i = 0; i < live; ++i) {
    const PlacedElement& element = state.PlacedElements[i];
    if (element.InUse != 0 && element.Group == state.ActiveElementGroup) return true;
  }
  return false;
}
