#pragma once
// The rate-us popup, shown by the play controller on the levels it names: a card that thanks
// the player and closes (the store page comes with the full popup). Layout: the "RateUsPanel"
// section of assets/layout.json.
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace gulliver {

// The popup's object, hidden.
engine::GameObject* BuildRateUsPanel(engine::Transform* root);

}  // namespace gulliver
