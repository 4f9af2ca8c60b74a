// What the lowering and final-view groups show instead of the ordinary composition: the
// frozen picture with the body drawn lower by LowerAmount x DocHeight / 5 document
// pixels over its surroundings and the clean plate behind it, or, while an outline tool
// edits the body mask, the frozen picture with the body breathing brighter and darker.
#pragma once

#include <cstdint>

#include "SceneDescription.h"
#include "ViewTransform.h"
#include "zmienne.h"

void DrawLoweringComposition(const EditorState& state, const model::ViewTransform& view, uint32_t t,
                             const tools::SceneDescription& scene);
