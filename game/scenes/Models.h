#pragma once
// The look of the play scene's objects: each template asks for its model by kind once its
// physics and behaviour are in place. Headless runs get the same objects, drawn by no one.
#include <string_view>

namespace engine {
class GameObject;
}

namespace gulliver {

// Adds the mesh renderers (children named "Model...") for a kind of object: "Player", "Bot",
// "SmallBot", "RoadTile", "Bridge", "Water", "Curve", "Wall", "WallPiece", "BigCar", "MiniCar",
// "Chest", "Key", "JumpZone", "Barrier", "CircleSpinner", "TripleSpinner", "Stair",
// "SpeedBoost", "Gem", "Coin". Unknown kinds get nothing.
void DressModel(engine::GameObject& go, std::string_view kind);

}  // namespace gulliver
