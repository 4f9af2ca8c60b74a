// The layer's tiles as GL textures. Kept apart from the pixel code so that everything
// except the upload itself runs without a context.
#include <GL/gl.h>

#include "dbuff.h"

namespace {

constexpr GLsizei Side = TBuffor_Rysowania::TileSize;

class GLTiles : public TileTextures {
 public:
  int32_t Create(const uint8_t* scratch) override {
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
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, Side, Side, 0, GL_RGBA, GL_UNSIGNED_BYTE, scratch);
    return static_cast<int32_t>(name);
  }

  void Upload(int32_t texture, const uint8_t* scratch) override {
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Same size and format as created: replacing the contents keeps the storage.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, Side, Side, GL_RGBA, GL_UNSIGNED_BYTE, scratch);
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
