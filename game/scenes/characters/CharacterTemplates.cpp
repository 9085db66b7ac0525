/*
 * Runs each family's maker once on the same tuning and gathers the templates into one struct,
 * returned by value.
 */
#include "game/scenes/characters/CharacterTemplates.h"

#include "game/scenes/characters/CharacterTemplateFamilies.h"

namespace gulliver {

CharacterTemplates MakeCharacterTemplates(const CharacterTuning& t) {
    CharacterTemplates out;
    out.laid[ObstacleKind::Wall] = MakeWallTemplate(t);
    MakeCarTemplates(out, t);
    MakeCrowdTemplates(out, t);
    out.key = MakeKeyTemplate();
    out.water = MakeWaterTemplate(t);
    return out;
}

}  // namespace gulliver
