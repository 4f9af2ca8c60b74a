// The layer's tiles as GL textures. Kept apart from the pixel code so that everything
// except the upload itself runs without a context.
//
// A tile whose 256 x 256 pixels are all zero is held as one transparent texel: with
// nearest filtering and clamping it draws exactly as the full image would, and it costs
// the driver no memory. A new document leaves six of its seven layers empty, so this
// spares the driver most of the memory it would otherwise have to find (and the system
// to fault in) while the user waits for the photo to be accepted.
#include <GL/gl.h>

#include <cstring>

#include "GLFuncs.h"
#include "dbuff.h"

namespace {

constexpr GLsizei Side = TBuffor_Rysowania::TileSize;
constexpr size_t TileBytes = static_cast<size_t>(Side) * Side * 4;

bool AllZero(const uint8_t* scratch) {
  // Blocks of 64 bytes ORed together vectorise; a tile with content usually stops early.
  constexpr size_t Block = 64;
  for (size_t at = 0; at < TileBytes; at += Block) {
    uint64_t words[Block / 8];
    std::memcpy(words, scratch + at, Block);
    uint64_t any = 0;
    for (uint64_t w : words) any |= w;
    if (any != 0) return false;
  }
  return true;
}

// The bound texture holds a whole 256 x 256 image (not the single clear texel).
bool HoldsWholeTile() {
  GLint width = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  return width == Side;
}

void DefineClearTile() {
  static const uint8_t clear[4] = {0, 0, 0, 0};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear);
}

class GLTiles : public TileTextures {
 public:
  int32_t Create() override {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Rows of 1024 bytes are aligned for any unpack alignment; set it anyway so a
    // caller's setting cannot skew the tile.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    DefineClearTile();
    return static_cast<int32_t>(name);
  }

  void Upload(int32_t texture, const uint8_t* scratch) override {
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    const bool whole = HoldsWholeTile();
    if (AllZero(scratch)) {
      if (whole) DefineClearTile();  // gives the image's memory back
    } else if (whole) {
      // Same size and format: replacing the contents keeps the storage.
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, Side, Side, GL_RGBA, GL_UNSIGNED_BYTE, scratch);
    } else {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, Side, Side, 0, GL_RGBA, GL_UNSIGNED_BYTE, scratch);
    }
  }

  void Delete(int32_t texture) override {
    const GLuint name = static_cast<GLuint>(texture);
    glDeleteTextures(1, &name);
  }
};

}  // namespace

TileTextures& GLTileTextures() {
  static GLTiles tiles;
  return tiles;
}
