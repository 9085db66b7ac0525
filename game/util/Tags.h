#pragma once
// The tags by which contacts are classified: set on the templates, compared by the characters
// and the obstacles. Plain C strings, so they go straight into CompareTag and GameObject::tag.

namespace gulliver::tags {

inline constexpr const char* Untagged = "Untagged";  // the engine's default: no reaction
inline constexpr const char* Player = "Player";
inline constexpr const char* Bot = "Bot";
inline constexpr const char* Car = "Car";
inline constexpr const char* Ground = "Ground";
inline constexpr const char* Box = "Box";
inline constexpr const char* Water = "Water";
inline constexpr const char* Barrier = "Barrier";
inline constexpr const char* Bridge = "Bridge";
inline constexpr const char* Stair = "Stair";
inline constexpr const char* FrontCar = "FrontCar";
inline constexpr const char* UpperCar = "UpperCar";
inline constexpr const char* Wall = "Wall";
inline constexpr const char* JumpZone = "JumpZone";
inline constexpr const char* Gem = "Gem";
inline constexpr const char* SpeedBoost = "SpeedBoost";
inline constexpr const char* Treasure = "Treasure";

}  // namespace gulliver::tags
