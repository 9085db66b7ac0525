#pragma once
// The road pieces, obstacles and pickups of a long level stand mostly out of the camera's view:
// their copies carry a culled renderer over all their renderers, so the play scene's occlusion
// culler switches off the ones it cannot see.
#include "engine/core/Template.h"
#include "game/scenes/characters/CharacterTemplates.h"
#include "game/scenes/templates/PlayTemplates.h"

namespace gulliver {

// The same template whose copies also carry an OcclusionCulledRenderer (every renderer of the
// copy and its children).
engine::TemplateRef Culled(const engine::TemplateRef& t);

// Every template the level builder places, culled; the runners are not among them.
void CullLevelPieces(PlayTemplates& pt, CharacterTemplates& cht);

}  // namespace gulliver
