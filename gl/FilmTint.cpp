/*
 * Lays the tint layer over the finished picture as window film. DrawFilmTint copies the viewport
 * into a temporary texture, then draws the layer through a fragment program that reads the copy,
 * works out the light passing the film and writes the result opaquely. The picture under the tint
 * must therefore be complete before the call. Programs are cached per context by ProgramOf.
 */
#include "FilmTint.h"

#include <GL/gl.h>

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <algorithm>
#include <map>
#include <memory>

#include "CompositionParts.h"

namespace {

// The film's transmission per pixel follows colour::FilmTransmission: the layer's colour
// with a luminance of one, scaled to the grade, taken towards neutral as far as a channel
// above one needs.
constexpr const char* FilmProgram = R"(
#version 120
uniform sampler2D tile;
uniform sampler2D under;
uniform vec2 origin;
uniform vec2 size;
uniform float grade;
vec3 decode(vec3 v) { return mix(v / 12.92, pow((v + 0.055) / 1.055, vec3(2.4)), step(vec3(0.04045), v)); }
vec3 encode(vec3 v) {
  v = clamp(v, 0.0, 1.0);
  return mix(v * 12.92, 1.055 * pow(v, vec3(1.0 / 2.4)) - 0.055, step(vec3(0.0031308), v));
}
void main() {
  vec4 film = texture2D(tile, gl_TexCoord[0].st);
  vec3 tint = decode(film.rgb);
  float luminance = dot(tint, vec3(0.2126, 0.7152, 0.0722));
  vec3 passes = vec3(grade);
  if (luminance > 1e-6) {
    vec3 shape = tint / luminance;
    float s = 1.0;
    for (int c = 0; c < 3; ++c)
      if (grade * shape[c] > 1.0) s = min(s, (1.0 / grade - 1.0) / (shape[c] - 1.0));
    passes = clamp(grade * (1.0 + s * (shape - 1.0)), 0.0, 1.0);
  }
  vec3 glass = texture2D(under, (gl_FragCoord.xy - origin) / size).rgb;
  gl_FragColor = vec4(encode(decode(glass) * mix(vec3(1.0), passes, film.a)), 1.0);
}
)";

// One program per context, made on first use and let go with the context.
QOpenGLShaderProgram* ProgramOf(QOpenGLContext* context) {
  static std::map<QOpenGLContext*, std::unique_ptr<QOpenGLShaderProgram>> programs;
  auto found = programs.find(context);
  if (found != programs.end()) return found->second.get();
  auto program = std::make_unique<QOpenGLShaderProgram>();
  // A program that fails to build is stored as null, so later calls find the entry and return null
  // without compiling again.
  if (!program->addShaderFromSourceCode(QOpenGLShader::Fragment, FilmProgram) || !program->link()) program.reset();
  // Erasing the entry also keeps a later context at the same address from finding a program that
  // is not its own.
  QObject::connect(context, &QOpenGLContext::aboutToBeDestroyed, [context] { programs.erase(context); });
  return (programs[context] = std::move(program)).get();
}

}  // namespace

bool DrawFilmTint(const model::ViewTransform& view, const EditorState& state) {
  QOpenGLContext* context = QOpenGLContext::currentContext();
  if (context == nullptr || state.Doc.TintLayer.IsEmpty()) return false;
  QOpenGLShaderProgram* program = ProgramOf(context);
  if (program == nullptr) return false;
  QOpenGLFunctions* gl = context->functions();

  // What has been drawn so far, the glass among it, as a texture on the second unit.
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  if (viewport[2] <= 0 || viewport[3] <= 0) return false;
  GLuint under = 0;
  gl->glActiveTexture(GL_TEXTURE1);
  glGenTextures(1, &under);
  glBindTexture(GL_TEXTURE_2D, under);
  // The copy has one texel per target pixel, so nothing needs filtering. With the viewport at x 10
  // and 200 wide, the fragment at 110.5 reads (110.5 - 10) / 200, the centre of texel 100.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, viewport[0], viewport[1], viewport[2], viewport[3], 0);
  gl->glActiveTexture(GL_TEXTURE0);

  // The program has already mixed film and glass by the film's alpha, so its output replaces the
  // pixel.
  glDisable(GL_BLEND);
  program->bind();
  program->setUniformValue("tile", 0);
  program->setUniformValue("under", 1);
  program->setUniformValue("origin", static_cast<GLfloat>(viewport[0]), static_cast<GLfloat>(viewport[1]));
  program->setUniformValue("size", static_cast<GLfloat>(viewport[2]), static_cast<GLfloat>(viewport[3]));
  // At grade 0.5 a pure red film would need 2.35 in red. The program draws it towards neutral by s
  // = 0.27, giving red 1.0 and green and blue 0.365, whose luminance is still 0.5.
  program->setUniformValue("grade", std::clamp(1.0f - state.Doc.TintOpacity, 0.0f, 1.0f));
  DrawLayer(view, state.Doc.TintLayer, 255, 1, 0);
  program->release();

  // No return lies between making the copy and this point, so it is deleted on every path; unit 0
  // is left active for the drawing that follows.
  gl->glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, 0);
  glDeleteTextures(1, &under);
  gl->glActiveTexture(GL_TEXTURE0);
  return true;
}
