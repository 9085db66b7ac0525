#pragma once
// The procedural art of the play scene's objects: one dresser per kind, called by the template
// that makes the object once its shapes are in place. Each adds mesh renderers (children named
// "Model...") fitted to those shapes; headless runs get the same objects, drawn by no one.
namespace engine {
class GameObject;
}

namespace gulliver::art {

// Runners (RunnerModel.cpp)
void DressPlayer(engine::GameObject& go);
void DressBot(engine::GameObject& go);
void DressSmallBot(engine::GameObject& go);
// The road (RoadModels.cpp)
void DressRoadTile(engine::GameObject& go);
void DressBridge(engine::GameObject& go);
void DressWater(engine::GameObject& go);
void DressCurve(engine::GameObject& go);
void DressStair(engine::GameObject& go);
// Obstacles (ObstacleModels.cpp)
void DressWall(engine::GameObject& go);
void DressWallPiece(engine::GameObject& go);
void DressBarrier(engine::GameObject& go);
void DressCircleSpinner(engine::GameObject& go);
void DressTripleSpinner(engine::GameObject& go);
void DressJumpZone(engine::GameObject& go);
void DressSpeedBoost(engine::GameObject& go);
// Cars (CarModels.cpp)
void DressBigCar(engine::GameObject& go);
void DressMiniCar(engine::GameObject& go);
// Pickups and the chest (PickupModels.cpp)
void DressGem(engine::GameObject& go);
void DressCoin(engine::GameObject& go);
void DressKey(engine::GameObject& go);
void DressChest(engine::GameObject& go);

}  // namespace gulliver::art
