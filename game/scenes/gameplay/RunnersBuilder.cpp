/*
 * Makes the player first and then the bot, at start positions read from the tuning; the slider and
 * run camera go to the player alone.
 */
#include "game/scenes/gameplay/RunnersBuilder.h"

#include "game/data/Tuning.h"
#include "game/scenes/characters/CharacterTemplates.h"

namespace gulliver {

Runners BuildRunners(const CharacterTuning& ct, engine::Slider* slider, engine::VirtualCamera* runCam) {
    Runners r;
    r.player = BuildPlayer(ct, Tuning::Vec3("play.start.player"), {slider, runCam});
    r.bot = BuildBot(ct, Tuning::Vec3("play.start.bot"));
    return r;
}

}  // namespace gulliver
