/*
 * Draws placed elements, either with the fixed pipeline or through a GLSL program that multiplies
 * each pixel by the photo's light at its place in the document. UploadPhotoLight builds that light
 * and leaves its textures in the document state, where a painter reads them, so the upload has to
 * come before the elements are drawn. For each element Draw picks a pipeline, and bound_ remembers
 * the one in force, so a run of like elements switches it once.
 */
#include "ElementPainter.h"

#include <GL/gl.h>

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>

#include "LightMap.h"

namespace {

// Texture units of the light: the element's picture stays on unit 0, where the
// primitives bind it.
constexpr int CellsUnit = 1, LightnessUnit = 2;

// documentPoint undoes the placing DrawElementQuad does on the CPU. With zoom 2 and origin 30,
// document x 100 arrives as vertex 230, and (230 - 30) / 2 gives 100 again.
const char* const VertexShader = R"(#version 120
uniform vec2 origin;
uniform float zoom;
varying vec2 documentPoint;
void main() {
  gl_Position = ftransform();
  gl_TexCoord[0] = gl_MultiTexCoord0;
  gl_FrontColor = gl_Color;
  documentPoint = (gl_Vertex.xy - origin) / zoom;
}
)";

// The fixed pipeline's modulation, times the light.
const char* const FragmentShader = R"(#version 120
uniform sampler2D picture;
uniform sampler2D cells;
uniform sampler2D lightness;
uniform vec2 cellsScale;
uniform vec2 lightnessScale;
uniform bool printed;
uniform float darkestDetail;
uniform float brightestDetail;
uniform float detailFloor;
varying vec2 documentPoint;
void main() {
  vec4 texel = texture2D(picture, gl_TexCoord[0].st);
  vec4 cell = texture2D(cells, documentPoint * cellsScale);
  vec3 light = cell.rgb;
  if (printed) {
    float here = texture2D(lightness, documentPoint * lightnessScale).r;
    light *= clamp((here + detailFloor) / (cell.a + detailFloor), darkestDetail, brightestDetail);
  }
  gl_FragColor = vec4(texel.rgb * gl_Color.rgb * light, texel.a * gl_Color.a);
}
)";

// The program of one context, made on its first use there and gone with the context.
class LightProgram : public QObject {
 public:
  explicit LightProgram(QOpenGLContext* context) : QObject(context) {
    usable_ = program_.addShaderFromSourceCode(QOpenGLShader::Vertex, VertexShader) &&
              program_.addShaderFromSourceCode(QOpenGLShader::Fragment, FragmentShader) && program_.link();
    // After a failed build usable_ stays false, so Current answers null and elements fall back to
    // the fixed pipeline.
    if (!usable_) return;
    program_.bind();
    program_.setUniformValue("picture", 0);
    program_.setUniformValue("cells", CellsUnit);
    program_.setUniformValue("lightness", LightnessUnit);
    program_.setUniformValue("darkestDetail", model::LightMap::DarkestDetail);
    program_.setUniformValue("brightestDetail", model::LightMap::BrightestDetail);
    // The lightness texture is GL_R8 and samples as 0 to 1, so the floor, counted in byte steps,
    // is brought to the same scale.
    program_.setUniformValue("detailFloor", model::LightMap::DetailFloor / 255.0f);
    program_.release();
  }

  // The current context's program; null without a context or GLSL.
  static LightProgram* Current() {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (context == nullptr) return nullptr;
    auto* program = context->findChild<LightProgram*>(QString(), Qt::FindDirectChildrenOnly);
    if (program == nullptr) program = new LightProgram(context);
    return program->usable_ ? program : nullptr;
  }

  QOpenGLShaderProgram& Program() { return program_; }

 private:
  QOpenGLShaderProgram program_;
  bool usable_ = false;
};

QOpenGLFunctions* Functions() {
  QOpenGLContext* context = QOpenGLContext::currentContext();
  return context != nullptr ? context->functions() : nullptr;
}

// A linear, edge-clamped texture of the current context, bound; `name` is made first.
void BindLightTexture(int32_t& name) {
  if (name < 0) {
    GLuint made = 0;
    glGenTextures(1, &made);
    name = static_cast<int32_t>(made);
    glBindTexture(GL_TEXTURE_2D, made);
    // Only level 0 is ever uploaded. GL's default minifying filter expects mipmaps, and without
    // this line the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return;
  }
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(name));
}

}  // namespace

void UploadPhotoLight(EditorState& state) {
  DocumentState::PhotoLightTextures& light = state.Doc.PhotoLight;
  // The photo's revision and the document's size together are the key of the last build; while all
  // three match, the textures still hold and the frame pays nothing.
  if (light.PhotoRevision == state.Doc.PhotoLayer.Revision && light.DocWidth == state.Doc.DocWidth &&
      light.DocHeight == state.Doc.DocHeight)
    return;
  if (QOpenGLContext::currentContext() == nullptr) return;
  // The key is recorded only once a context is known to be current. Recorded earlier, a call
  // without one would mark the light as done and it would never be uploaded.
  light.PhotoRevision = state.Doc.PhotoLayer.Revision;
  light.DocWidth = state.Doc.DocWidth;
  light.DocHeight = state.Doc.DocHeight;
  const model::LightMap map = model::BuildLightMap(state.Doc.PhotoLayer, state.Doc.DocWidth, state.Doc.DocHeight);
  light.Width = map.Width;
  light.Height = map.Height;
  light.CellSize = map.CellSize;
  light.CellsAcross = map.CellsAcross;
  light.CellsDown = map.CellsDown;
  // The new sizes are already stored here, so UseLight refuses a zero width or height even when
  // texture names from an earlier photo remain.
  if (map.Empty()) return;

  GLint alignment = 4;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  // Lightness rows are one byte per pixel without padding. At alignment 4 a row 101 wide would be
  // read as 104 bytes and the picture would slant.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  BindLightTexture(light.Cells);
  // Float texels keep light above 1, which an 8-bit format would clamp.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, map.CellsAcross, map.CellsDown, 0, GL_RGBA, GL_FLOAT,
               map.Cells.data());
  BindLightTexture(light.PrintedCells);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, map.CellsAcross, map.CellsDown, 0, GL_RGBA, GL_FLOAT,
               map.PrintedCells.data());
  BindLightTexture(light.Lightness);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, map.Width, map.Height, 0, GL_RED, GL_UNSIGNED_BYTE,
               map.Lightness.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
  glBindTexture(GL_TEXTURE_2D, 0);
}

// The state is held by reference and must outlive the painter; the view is a copy, so a later
// change of zoom does not reach it.
ElementPainter::ElementPainter(const EditorState& state, const QuadView& view, float ox, float oy)
    : state_(state), view_(view), ox_(ox), oy_(oy) {}

// The context drawn with must still be current, because the program and the texture units are
// reset through it.
ElementPainter::~ElementPainter() { UseFixedPipeline(); }

bool ElementPainter::Draw(const PlacedElement& element, uint8_t alpha) {
  const bool printed = IsConfinedToBody(element.Group);
  // UseLight is asked only for an element that matches the light; when it cannot serve, the
  // element is still drawn, without light.
  if (!element.MatchLight || !UseLight(printed)) UseFixedPipeline();
  // Red is in the lowest byte: 0x204080 gives red 128, green 64, blue 32.
  const uint32_t colour = element.Colour.Colour;
  return DrawElementQuad(view_, element.Texture, element.Corners, colour & 0xFF, (colour >> 8) & 0xFF,
                         (colour >> 16) & 0xFF, alpha, ox_, oy_);
}

bool ElementPainter::UseLight(bool printed) {
  const Pipeline wanted = printed ? Pipeline::PrintedLight : Pipeline::Light;
  if (bound_ == wanted) return true;
  const DocumentState::PhotoLightTextures& light = state_.Doc.PhotoLight;
  // A negative name is a texture UploadPhotoLight has not made yet. All checks come before the
  // first GL call, so a refusal changes no state.
  if (light.Width <= 0 || light.Height <= 0 || light.Cells < 0 || light.PrintedCells < 0 || light.Lightness < 0)
    return false;
  LightProgram* program = LightProgram::Current();
  QOpenGLFunctions* gl = Functions();
  if (program == nullptr || gl == nullptr) return false;
  // Parts and decals read the light of their own cells.
  gl->glActiveTexture(GL_TEXTURE0 + CellsUnit);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(printed ? light.PrintedCells : light.Cells));
  // DrawElementQuad binds the picture to whichever unit is active, so unit 0 has to be active
  // again before returning.
  gl->glActiveTexture(GL_TEXTURE0);
  // Both lit pipelines share the program, the lightness and the scales. Going from one to the
  // other changes just the cells texture and `printed`.
  if (bound_ == Pipeline::Fixed) {
    gl->glActiveTexture(GL_TEXTURE0 + LightnessUnit);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(light.Lightness));
    gl->glActiveTexture(GL_TEXTURE0);
    QOpenGLShaderProgram& shader = program->Program();
    shader.bind();
    shader.setUniformValue("origin", ox_, oy_);
    shader.setUniformValue("zoom", view_.Zoom);
    const float covered = static_cast<float>(light.CellSize);
    // The divisor is the extent of the whole cell grid, which need not equal the photo's width.
    // Ten cells of 16 cover 160 pixels, so document x 80 samples at 0.5.
    shader.setUniformValue("cellsScale", 1.0f / (covered * static_cast<float>(light.CellsAcross)),
                           1.0f / (covered * static_cast<float>(light.CellsDown)));
    shader.setUniformValue("lightnessScale", 1.0f / static_cast<float>(light.Width),
                           1.0f / static_cast<float>(light.Height));
  }
  // Uniforms go to the bound program: it was bound just above, or is still bound from an earlier
  // lit element.
  program->Program().setUniformValue("printed", static_cast<GLint>(printed));
  bound_ = wanted;
  return true;
}

void ElementPainter::UseFixedPipeline() {
  if (bound_ == Pipeline::Fixed) return;
  if (LightProgram* program = LightProgram::Current()) program->Program().release();
  if (QOpenGLFunctions* gl = Functions()) {
    // The light's textures are unbound so that nothing of them is left for the fixed
    // pipeline's units, which stay disabled anyway.
    gl->glActiveTexture(GL_TEXTURE0 + LightnessUnit);
    glBindTexture(GL_TEXTURE_2D, 0);
    gl->glActiveTexture(GL_TEXTURE0 + CellsUnit);
    glBindTexture(GL_TEXTURE_2D, 0);
    gl->glActiveTexture(GL_TEXTURE0);
  }
  bound_ = Pipeline::Fixed;
}
