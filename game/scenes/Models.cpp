/*
 * Finds a kind's dressing function in one fixed table and calls it on the object. A new kind needs
 * a row here and a function of its own in models/Dress.h.
 */
#include "game/scenes/Models.h"

#include <utility>

#include "game/scenes/models/Dress.h"

namespace gulliver {

void DressModel(engine::GameObject& go, std::string_view kind) {
    using Dresser = void (*)(engine::GameObject&);
    // Constant from names to function pointers, so nothing is built when the function is called.
    static constexpr std::pair<std::string_view, Dresser> kKinds[] = {
        {"Player", models::DressPlayer},
        {"Bot", models::DressBot},
        {"SmallBot", models::DressSmallBot},
        {"RoadTile", models::DressRoadTile},
        {"Bridge", models::DressBridge},
        {"Water", models::DressWater},
        {"Curve", models::DressCurve},
        {"Wall", models::DressWall},
        {"WallPiece", models::DressWallPiece},
        {"BigCar", models::DressBigCar},
        {"MiniCar", models::DressMiniCar},
        {"Chest", models::DressChest},
        {"Key", models::DressKey},
        {"JumpZone", models::DressJumpZone},
        {"Barrier", models::DressBarrier},
        {"CircleSpinner", models::DressCircleSpinner},
        {"TripleSpinner", models::DressTripleSpinner},
        {"Stair", models::DressStair},
        {"SpeedBoost", models::DressSpeedBoost},
        {"Gem", models::DressGem},
        {"Coin", models::DressCoin},
    };
    // The match is exact, case included: "Gem" finds its row, while "gem" runs off the end and
    // leaves the object without a model, with no error raised.
    for (const auto& [name, dress] : kKinds)
        if (name == kind) {
            dress(go);
            return;
        }
}

}  // namespace gulliver
