/*
 * Builds the one CharacterTuning record that holds the tuning of runners, small bots and
 * obstacles, and inverts the size model for callers that know a size and need a slider position.
 * Each value is fetched through Tuning under a common prefix, so loading is a single pass that
 * either fills the whole record or throws part way.
 */
#include "game/characters/CharacterTuning.h"

#include "game/data/Tuning.h"

namespace gulliver {

// The three helpers differ only in the type they ask Tuning for; each joins the prefix and the
// short path, so "player.speed" is looked up as "characters.player.speed".
CharacterTuning LoadCharacterTuning() {
    const std::string root = "characters.";
    auto f = [&](const char* path) { return Tuning::Float(root + path); };
    auto n = [&](const char* path) { return Tuning::Int(root + path); };
    auto v = [&](const char* path) { return Tuning::Vec3(root + path); };
    CharacterTuning t;
    t.scaleValue = f("sizeModel.scaleValue");

    t.playerStartSize = f("player.startSize");
    t.playerSpeed = f("player.speed");
    t.playerOffsetSpeed = f("player.offsetSpeed");
    t.playerSpeedAnimValue = f("player.SpeedAnimValue");
    t.playerJumpingPower = f("player.jumpingPower");
    t.playerSmoothStep = f("player.smoothStep");
    t.playerMass = f("player.mass");
    t.capsuleRadius = f("player.capsuleRadius");
    t.capsuleHeight = f("player.capsuleHeight");
    t.bodyColorCount = n("player.bodyColorCount");
    t.headCount = n("player.headCount");

    t.botStartSize = f("bot.startSize");
    t.botSpeed = f("bot.speed");
    t.botOffsetSpeed = f("bot.offsetSpeed");
    t.botSpeedAnimValue = f("bot.SpeedAnimValue");
    t.botJumpingPower = f("bot.jumpingPower");
    t.botSmoothStep = f("bot.smoothStep");
    t.botMass = f("bot.mass");

    t.smallBotCount = n("smallBot.count");
    t.smallBotSize = f("smallBot.size");
    t.smallBotMass = f("smallBot.mass");
    t.botHolderZone = v("botHolder.zone");

    t.wallColumns = n("wall.columns");
    t.wallRows = n("wall.rows");
    t.wallPiece = v("wall.piece");
    t.wallPieceMass = f("wall.pieceMass");
    t.bigCarBody = v("bigCar.body");
    t.bigCarRampLength = f("bigCar.rampLength");
    t.bigCarMass = f("bigCar.mass");
    // The names arrive as raw JSON, so their shape is checked here: a non-list or a non-text entry
    // throws, while an empty list passes and leaves no constraints.
    const auto& cons = Tuning::At(root + "bigCar.pushConstraints");
    const char* notNames = "tuning: tuning_characters.json: \"bigCar.pushConstraints\" is not a list of names";
    if (!cons.is_array()) throw TuningError(notNames);
    for (const auto& c : cons) {
        if (!c.is_string()) throw TuningError(notNames);
        t.bigCarPushConstraints.push_back(c.get<std::string>());
    }
    t.miniCar = v("miniCar.size");
    t.miniCarMass = f("miniCar.mass");
    t.waterWidth = f("water.width");
    t.waterLength = f("water.length");
    t.waterDepth = f("water.depth");
    t.fallDepth = f("fall.depth");
    t.fallOutside = f("fall.outside");
    return t;
}

// Undoes the 1.3 factor first, then the division by scaleValue: size 2.6 gives twice scaleValue.
float SliderValueForSize(const CharacterTuning& t, float size) { return size / 1.3f * t.scaleValue; }

}  // namespace gulliver
