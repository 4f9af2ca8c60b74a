// The paint finishes: how the painted body is composed. CLASSIC is the paint layer as the
// brush wrote it; the others recolour the photo under the paint in a perceptual space,
// each with the sheen of its kind. The order is the order the key cycles them in.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

enum class PaintFinish : uint8_t { Classic, Gloss, Metallic, Satin, Matte };

inline constexpr std::array<PaintFinish, 5> PaintFinishes{PaintFinish::Classic, PaintFinish::Gloss,
                                                          PaintFinish::Metallic, PaintFinish::Satin,
                                                          PaintFinish::Matte};

// "CLASSIC", "GLOSS", ...: the name the project file, the settings and the language
// file's keys use.
constexpr std::string_view FinishName(PaintFinish finish) {
  switch (finish) {
    case PaintFinish::Classic: return "CLASSIC";
    case PaintFinish::Gloss: return "GLOSS";
    case PaintFinish::Metallic: return "METALLIC";
    case PaintFinish::Satin: return "SATIN";
    case PaintFinish::Matte: return "MATTE";
  }
  return "CLASSIC";
}

constexpr std::optional<PaintFinish> FinishFromName(std::string_view name) {
  for (PaintFinish finish : PaintFinishes)
    if (FinishName(finish) == name) return finish;
  return std::nullopt;
}

// The one after `finish`, CLASSIC after the last.
constexpr PaintFinish NextFinish(PaintFinish finish) {
  const size_t at = static_cast<size_t>(finish) + 1;
  return at < PaintFinishes.size() ? PaintFinishes[at] : PaintFinishes[0];
}
