// The readers of outside bytes, each behind one entry that takes a whole input as bytes.
// libFuzzer drives them from fuzz/ (one executable per reader), and the normal test suite
// replays every input kept in tests/fuzz_regressions/<name>/ through the same entries.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

using Entry = int (*)(const uint8_t* data, size_t size);

struct Target {
  const char* Name;  // the executable is fuzz_<Name>, its findings tests/fuzz_regressions/<Name>/
  Entry Run;
};

int Jpeg(const uint8_t* data, size_t size);       // JPEG decoding, EXIF orientation, turning upright
int Png(const uint8_t* data, size_t size);        // PNG decoding, with and without transparency
int Bmp(const uint8_t* data, size_t size);        // the bitmap structure checks and Qt's reader
int Sticker(const uint8_t* data, size_t size);    // a dropped picture becoming a sticker texture
int Project(const uint8_t* data, size_t size);    // a whole project file: zip, XML records, layers
int ProjectXml(const uint8_t* data, size_t size); // stack.xml and the editor's own record
int LayerPng(const uint8_t* data, size_t size);   // a project's layer picture
int Ini(const uint8_t* data, size_t size);        // ini and language files
int Music(const uint8_t* data, size_t size);      // a music file checked before it plays

inline constexpr Target Targets[] = {
    {"jpeg", Jpeg},       {"png", Png},          {"bmp", Bmp},
    {"sticker", Sticker}, {"project", Project},  {"project_xml", ProjectXml},
    {"layer_png", LayerPng}, {"ini", Ini},       {"music", Music},
};

}  // namespace fuzz
