#include "LoweringComposition.h"

#include <algorithm>

#include "CompositionParts.h"

namespace {

// A plate made for another document, or none at all, is not drawn: the frozen picture
// then shows behind the body as it always did.
bool HasCleanPlate(const DocumentState& document) {
  return document.CleanPlateSource != 0 && document.CleanPlate.Width == document.DocWidth &&
         document.CleanPlate.Height == document.DocHeight;
}

}  // namespace

void DrawLoweringComposition(const EditorState& state, const model::ViewTransform& view, uint32_t t,
                             const tools::SceneDescription& scene) {
  // Before the first preparation there is no amount: the body stays where it is.
  const float amount = std::max(state.Doc.LowerAmount, 0.0f);
  const float lift = static_cast<float>(view.DocHeight) * amount / 5.0f;
  const float shift = lift * view.Zoom;
  TranslateToDocument(view);
  if (scene.Kind == tools::Composition::LoweredPicture) {
    // The frozen picture shifted down with its top gap filled, the scene invented behind
    // the body over it where the body moved away, the surroundings over those, and the
    // body alone shifted down once more over everything.
    glDisable(GL_BLEND);
    glTranslatef(0.0f, shift, 0.0f);
    DrawLayer(view, state.Doc.SnapshotLayer, 255, 1, lift);
    glTranslatef(0.0f, -shift, 0.0f);
    NormalBlending();
    if (HasCleanPlate(state.Doc)) DrawLayer(view, state.Doc.CleanPlate, 255, 1, 0);
    DrawLayer(view, state.Doc.SurroundLayer, 255, 1, 0);
    glTranslatef(0.0f, shift, 0.0f);
    DrawLayer(view, state.Doc.SnapshotLayer, 255, 1, lift);
    glDisable(GL_BLEND);
  } else {
    // Editing the body mask: the body brightens and dims additively.
    glDisable(GL_BLEND);
    DrawLayer(view, state.Doc.SnapshotLayer, 255, 1, 0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    DrawLayer(view, state.Doc.SnapshotLayer, RoundToByte((std::sin(t / 250.0) * 0.15 + 0.3) * 255.0), 1, 0);
    glDisable(GL_BLEND);
    DrawOverlay(view, scene.Overlay);
  }
}
