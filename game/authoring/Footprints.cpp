#include "game/authoring/Footprints.h"

#include <cmath>

#include "game/data/Tuning.h"

namespace gulliver {

Footprints FootprintsFromTuning() {
    using K = ObstacleKind;
    Footprints f;
    auto set = [&](K k, float from, float to) { f.of[static_cast<int>(k)] = {from, to}; };
    auto num = [](const char* path) { return Tuning::Float(path); };

    set(K::Wall, 0, Tuning::Vec3("characters.wall.piece").z + 0.1f);  // the blocking shape is a little proud
    const glm::vec3 car = Tuning::Vec3("characters.bigCar.body");
    set(K::BigCar, 0, num("characters.bigCar.rampLength") + car.z);
    set(K::MiniCar, 0, Tuning::Vec3("characters.miniCar.size").z);
    // The crowd waits in rows of three just past the zone.
    const float zone = Tuning::Vec3("characters.botHolder.zone").z;
    const float rows = std::ceil(num("characters.smallBot.count") / 3.f);
    set(K::BotHolder, 0, zone + 1.f + 1.8f * (rows - 1) + num("characters.smallBot.size") * num("characters.player.capsuleRadius"));
    set(K::JumpZone, 0, Tuning::Vec3("play.jumpZone.size").z);
    set(K::CircleSpin, -num("play.circleSpin.armLength") / 2, num("play.circleSpin.armLength") / 2);
    set(K::TripleSpin, -num("play.trippleSpin.armLength"), num("play.trippleSpin.armLength"));
    const float bar = Tuning::Vec3("play.barrier.barSize").z / 2 + 0.25f;  // the posts are half a unit thick
    set(K::Barrier, -bar, bar);
    set(K::Stair, 0, num("play.stair.steps") * num("play.stair.run") + num("play.stair.top"));
    const float boost = Tuning::Vec3("play.speedBoost.size").z / 2;
    set(K::SpeedBoost, -boost, boost);
    // Five coins three apart, or five one above the other. Groups may meet end to end.
    set(K::CoinRow, 0, 12);
    set(K::CoinRise, 0, 12);
    set(K::CoinColumn, 0, 0);
    set(K::Chest, -Tuning::Vec3("play.chest.triggerSize").z, Tuning::Vec3("play.chest.size").z);
    return f;
}

}  // namespace gulliver
